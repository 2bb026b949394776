#pragma once
// MD5 digests (RFC 1321) over OpenSSL's EVP interface, written as lowercase hexadecimal: the request hash
// that the game sends to its service is built from one. Window-free: the service links this too. Depends on
// the standard library; only Md5.cpp sees OpenSSL.

#include <string>
#include <string_view>

namespace wb {

/// The MD5 digest of the bytes of `text` as 32 lowercase hexadecimal characters, two per byte.
std::string md5Hex(std::string_view text);

} // namespace wb
