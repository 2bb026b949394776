/*
 * Hashes text with OpenSSL's digest interface and spells the result in hexadecimal, throwing
 * std::runtime_error if a step of the digest fails.
 */
#include "platform/digest/Md5.h"

#include <array>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace wb {

std::string md5Hex(std::string_view text) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    // Set by the final call to the bytes really written; the buffer has room for OpenSSL's largest
    // digest, so only this many are spelled out.
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1)
        throw std::runtime_error("MD5 is not available from OpenSSL");
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xd4 gives 13 and 4, so "d4".
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace wb
