/*
 * Checks how parseGameQuery reads a request target: the endpoint and its decoded pairs when the
 * target is well formed, otherwise no query and an error code. Each case is a string handed
 * straight to the parser, so no service runs here.
 */
#include "game/GameQuery.h"

#include <gtest/gtest.h>

namespace wb::service {
namespace {

TEST(GameQuery, splitsTheLastSegmentAtItsFirstAmpersandAndDecodesValues) {
    const auto parsed =
        parseGameQuery("/games/Tamblor/import/gameData&user_ids=abc,o12&baskets=3,1&phone_id=123456"
                       "&hash=ff%26x%3Dy");
    ASSERT_TRUE(parsed.query);
    EXPECT_EQ(parsed.query->endpoint, "gameData");
    EXPECT_EQ(*parsed.query->find("user_ids"), "abc,o12");
    EXPECT_EQ(*parsed.query->find("baskets"), "3,1");
    EXPECT_EQ(*parsed.query->find("hash"), "ff&x=y"); // an escaped "&" or "=" is part of the value
    EXPECT_EQ(parsed.query->find("page"), nullptr);
}

TEST(GameQuery, refusesWhatTheGameNeverSends) {
    // The pairs a to i are each well formed; it is their number, nine, that is refused. The last
    // target is too long because the prefix comes on top of kMaxGameTargetLength characters.
    const std::pair<std::string, std::string> cases[] = {
        {"/games/Tamblor/import/getMyInfo?user_id=1", "malformed"},
        {"/games/Tamblor/import/a/b&user_id=1", "malformed"},
        {"/games/Tamblor/import/&user_id=1", "malformed"},
        {"/games/Tamblor/import/getMyInfo&=1", "malformed"},
        {"/games/Tamblor/import/getMyInfo&user_id", "malformed"},
        {"/games/Tamblor/import/getMyInfo&user_id=%4", "malformed"},
        {"/games/Tamblor/import/getMyInfo&user_id=%g0", "malformed"},
        {"/games/Tamblor/import/getMyInfo&a=1&a=2", "malformed"},
        {"/games/Tamblor/import/getMyInfo&a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8&i=9", "malformed"},
        {"/other/getMyInfo&a=1", "malformed"},
        {"/games/Tamblor/import/getMyInfo&a=" + std::string(kMaxGameTargetLength, 'x'), "too_large"},
    };
    for (const auto& [target, error] : cases) {
        const auto parsed = parseGameQuery(target);
        EXPECT_FALSE(parsed.query) << target;
        EXPECT_EQ(parsed.error, error) << target;
    }
    EXPECT_TRUE(parseGameQuery("/games/Tamblor/import/openGame").query); // no pairs at all
    // A present but empty value is found as an empty string, unlike an absent name, for which find
    // returns nullptr.
    EXPECT_EQ(*parseGameQuery("/games/Tamblor/import/x&v=").query->find("v"), "");
}

} // namespace
} // namespace wb::service
