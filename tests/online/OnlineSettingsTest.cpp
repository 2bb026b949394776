// Where the game's requests go: the config file's [online] table over the built-in values.
#include "online/OnlineSettings.h"

#include "platform/config/ConfigFile.h"

#include <gtest/gtest.h>

using namespace wb;

// Each case starts from fresh settings, so no origin leaks into the next. With neither key set
// worldCup() gives the built-in origin; with only origin set it follows that.
TEST(OnlineSettings, TheWorldCupFollowsTheServiceUnlessItHasAnOriginOfItsOwn) {
    OnlineSettings builtIn;
    EXPECT_EQ(builtIn.worldCup(), OnlineSettings::kDefaultOrigin);

    OnlineSettings same;
    same.applyConfig(ConfigFile::parse("[online]\norigin = \"http://127.0.0.1:9000\"\n"));
    EXPECT_EQ(same.worldCup(), "http://127.0.0.1:9000");

    // With both keys set, each address keeps its own value.
    OnlineSettings apart;
    apart.applyConfig(ConfigFile::parse("[online]\norigin = \"http://127.0.0.1:9000\"\n"
                                        "world_cup_origin = \"https://cup.example\"\n"));
    EXPECT_EQ(apart.origin, "http://127.0.0.1:9000");
    EXPECT_EQ(apart.worldCup(), "https://cup.example");

    // A file address is not taken over, so worldCup() falls back as if the key were absent.
    OnlineSettings refused;
    refused.applyConfig(ConfigFile::parse("[online]\nworld_cup_origin = \"file:///etc/passwd\"\n"));
    EXPECT_EQ(refused.worldCup(), OnlineSettings::kDefaultOrigin) << "only http:// or https:// with a host";
}
