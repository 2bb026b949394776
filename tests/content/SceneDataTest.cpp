// The authored data files: broken data is refused with a message that names the file and the place.
#include "content/ArenaData.h"
#include "content/RigData.h"
#include "content/Tuning.h"

#include <gtest/gtest.h>
#include <string>

using namespace wb::content;

TEST(SceneData, BrokenDataIsRefusedWithAMessageThatSaysWhere) {
    struct Case {
        const char* what;
        std::string json;
        const char* messageStart;
    };
    const Case rigCases[] = {
        {"not json", "{", "tuning.json, rig: "},
        {"no parts", R"({"rig": {"torso": {}}})", "tuning.json, rig: "},
        {"a part on an unknown parent",
         R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "parent": "neck"}]}})",
         "tuning.json, rig: "},
        {"a head that is a piece",
         R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "body": false}]}})", "tuning.json, rig: "},
        {"a number where a vector goes",
         R"({"rig": {"torso": {"box": 3}, "parts": [{"name": "Head_jnt", "parent": "torso"}]}})",
         "tuning.json, rig: "},
    };
    for (const Case& c : rigCases) {
        std::string error;
        EXPECT_FALSE(parseRig(c.json, error)) << c.what;
        EXPECT_EQ(error.rfind(c.messageStart, 0), 0u) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(parseTuning(R"({"ball": {"bounceCombine": {"value": "loudest"}}})", error));
    EXPECT_NE(error.find("bounceCombine"), std::string::npos) << error;
    for (const char* week : {"[]", "[25, -50, 75]"}) {
        error.clear();
        EXPECT_FALSE(
            parseTuning(std::string(R"({"economy": {"dailyRewards": {"value": )") + week + "}}}", error))
            << week;
        EXPECT_NE(error.find("dailyRewards"), std::string::npos) << error;
    }
    // The price texts of uniforms 1 to 39: 39 of them, texts or plain numbers.
    for (const char* prices : {R"(["100", "150"])", R"({"1": "100"})", "[true]"}) {
        error.clear();
        EXPECT_FALSE(
            parseTuning(std::string(R"({"economy": {"uniformPrices": {"value": )") + prices + "}}}", error))
            << prices;
        EXPECT_NE(error.find("uniformPrices"), std::string::npos) << error;
    }
    std::string prices = "[100";
    for (int n = 2; n <= 39; ++n)
        prices += n == 39 ? ", \"9x9\"" : ", \"" + std::to_string(n * 100) + "\"";
    prices += "]";
    const auto priced =
        parseTuning(std::string(R"({"economy": {"uniformPrices": {"value": )") + prices + "}}}", error);
    ASSERT_TRUE(priced) << error;
    ASSERT_EQ(priced->uniformPrices.size(), 39u);
    EXPECT_EQ(priced->uniformPrices[0], "100") << "a number is taken as its text";
    EXPECT_EQ(priced->uniformPrices[38], "9x9") << "the shop judges a text, not the file";
    error.clear();
    EXPECT_FALSE(parseArena(R"({"pitch": {"goalLineZ": 13.5}, "goal": {"depth": 1}})", error));
    EXPECT_NE(error.find("end walls"), std::string::npos) << error;
}

TEST(SceneData, MissingValuesKeepTheirDefaults) {
    std::string error;
    const auto rig =
        parseRig(R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "parent": "torso"}]}})", error);
    ASSERT_TRUE(rig) << error;
    EXPECT_EQ(rig->torsoMass, RigData{}.torsoMass);
    const auto tuning = parseTuning("{}", error);
    ASSERT_TRUE(tuning) << error;
    EXPECT_EQ(tuning->ziplamaFactorStriker, Tuning{}.ziplamaFactorStriker);
}
