/*
 * Cuts a 32-character window out of an MD5 text joined to its own mirror image.
 */
#include "platform/digest/RequestHash.h"

#include "platform/digest/Md5.h"

#include <algorithm>

namespace wb {

std::string requestHash(std::string_view identity, int offset) {
    std::string digest = md5Hex(identity);
    std::string doubled = digest + std::string(digest.rbegin(), digest.rend());
    const auto start = static_cast<std::size_t>(std::clamp(offset, 0, kRequestHashMaxOffset));
    // Offset 7 takes the digest's last 25 characters, then 7 mirrored ones; 32 takes the whole
    // mirror image.
    return doubled.substr(start, 32);
}

} // namespace wb
