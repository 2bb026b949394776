/*
 * Turns random bytes into letters and digits by rejection sampling.
 */
#include "RandomId.h"

#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace wb::service {

std::string randomId(std::size_t length) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned kAlphabetSize = sizeof(kAlphabet) - 1;
    // 256 % 36 is 4, so the limit is 252, seven whole alphabets; byte 252 would otherwise give a
    // surplus 'a'.
    constexpr unsigned kUnbiasedLimit =
        256 - 256 % kAlphabetSize; // drop bytes that would favour some letters
    std::string id;
    while (id.size() < length) {
        // About 1 byte in 64 is dropped, so twice the length nearly always suffices; if not, the
        // loop draws again.
        std::vector<unsigned char> bytes(2 * length);
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            throw std::runtime_error("no randomness available for ids");
        for (unsigned char byte : bytes)
            if (byte < kUnbiasedLimit && id.size() < length) id += kAlphabet[byte % kAlphabetSize];
    }
    return id;
}

} // namespace wb::service
