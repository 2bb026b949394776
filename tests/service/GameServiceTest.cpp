// The game service end to end: the real program on loopback, driven as the game's online mode drives it.
#include "service/GameDevice.h"

#include <gtest/gtest.h>

namespace wb::service::test {
namespace {

using nlohmann::json;

constexpr int kMinMatchSeconds = 20;

int status(const json& answer) {
    return answer.at("status").get<int>();
}

[[maybe_unused]] std::string code(const json& answer) {
    return answer.value("code", "");
}

TEST(GameService, aFirstOnlineEntryRegistersAndPlaysAMatch) {
    ServiceProcess service;
    GameDevice phone(service, "123456");
    const json registered = phone.registerAs("Wobbler");
    ASSERT_EQ(status(registered), 1) << registered;
    EXPECT_EQ(phone.userId().size(), 20u);

    const json info = phone.getMyInfo();
    ASSERT_EQ(status(info), 1) << info;
    EXPECT_EQ(info["user_status"], 0);
    EXPECT_EQ(info["score"], 1000);
    EXPECT_EQ(info["win"], 0);
    EXPECT_TRUE(info["position"].is_number_integer());

    const json season = phone.getSeasonInfo();
    EXPECT_EQ(season["season"], "1");
    EXPECT_EQ(season["days_left"], 29);

    const json candidates = phone.getUsers2();
    ASSERT_EQ(status(candidates), 1);
    ASSERT_EQ(candidates["users"].size(), 24u);
    const std::string opponent = candidates["users"][0][0];
    EXPECT_EQ(status(phone.startGame(opponent)), 1);
    service.advance(kMinMatchSeconds + 40);
    EXPECT_EQ(status(phone.gameData(opponent, "3,1")), 1);

    const json after = phone.getMyInfo();
    EXPECT_EQ(after["score"], 1025);
    EXPECT_EQ(after["win"], 1);
    EXPECT_EQ(after["loss"], 0);
}

} // namespace
} // namespace wb::service::test
