/*
 * Pins requestHash to a 32-character window cut from the MD5 hex digest followed by the same
 * digest reversed, and checks md5Hex by itself against fixed pairs of text and digest.
 */
#include "platform/digest/RequestHash.h"

#include "platform/digest/Md5.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(RequestHash, isAWindowOfTheDigestAndTheDigestReversed) {
    const std::string digest = md5Hex("123456");
    const std::string doubled = digest + std::string(digest.rbegin(), digest.rend());
    // Offset 7 gives the digest's last 25 characters and the first 7 of the reversal; 32 is the
    // whole reversal, the last offset with a full window.
    for (int offset : {0, 7, 32})
        EXPECT_EQ(requestHash("123456", offset), doubled.substr(offset, 32)) << offset;
    EXPECT_EQ(requestHash("123456", 40), requestHash("123456", 32));
    EXPECT_EQ(requestHash("123456", 0), digest);
}

TEST(Md5, matchesTheReferenceDigests) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(md5Hex(text), digest) << text;
}

} // namespace
} // namespace wb
