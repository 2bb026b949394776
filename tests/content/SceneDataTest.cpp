// The authored data files: broken data is refused with a message that names the file and the place.
#include "content/ArenaData.h"
#include "content/RigData.h"
#include "content/Tuning.h"
#include "content/UiLayout.h"

#include <gtest/gtest.h>
#include <string>

using namespace wb::content;

// Drives the rig, tuning, arena and UI layout parsers with JSON held in strings, so a case can be
// broken in one place without touching the shipped files. A parser hands back an empty result for
// refused text and writes the reason into the error string passed to it. The tests check both
// halves, because a refusal whose message doesn't lead to the bad entry is of little use.
// Alongside the refusals, they pin what is still accepted: values left out, numbers given as
// prices and price texts that aren't numbers.
TEST(SceneData, BrokenDataIsRefusedWithAMessageThatSaysWhere) {
    struct Case {
        // Printed when a check fails, to tell the rows apart; it takes no part in the parsing.
        const char* what;
        std::string json;
        const char* messageStart;
    };
    // The first five rows fix only the file and section in the message, so the wording after that
    // prefix may change freely. The last one also fixes the key path and the quoted bad value.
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
        {"an unknown bounce combine",
         R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "parent": "torso"}],
                     "physics": {"bounceCombine": "loudest"}}})",
         "tuning.json, rig: physics.bounceCombine: unknown mode \"loudest\""},
    };
    for (const Case& c : rigCases) {
        std::string error;
        EXPECT_FALSE(parseRig(c.json, error)) << c.what;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the expected text; a match further in gives npos.
        EXPECT_EQ(error.rfind(c.messageStart, 0), 0u) << c.what << ": " << error;
    }
    // Shared by the rest of this test. It is cleared before each later parse that must fail, or a
    // message left by the previous one could satisfy the search for the key.
    std::string error;
    EXPECT_FALSE(parseTuning(R"({"ball": {"bounceCombine": {"value": "loudest"}}})", error));
    EXPECT_NE(error.find("bounceCombine"), std::string::npos) << error;
    for (const char* week : {"[]", "[25, -50, 75]"}) {
        error.clear();
        // The raw string leaves three objects open (the root, economy and dailyRewards), which the
        // three closing braces after the list complete.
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
    // Builds a list of exactly 39 entries that mixes both accepted forms: the bare number 100,
    // then the texts "200" to "3800" for n = 2 to 38, and "9x9" for n = 39. Uniform n lands at
    // index n - 1, so the checks below read indexes 0 and 38.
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
    // The shoot-out's reactions are ranges from a low end up, never below 0 s.
    for (const char* reaction : {"[0.5, 0.1]", "[-0.2, 0.1]"}) {
        error.clear();
        EXPECT_FALSE(parseTuning(
            std::string(R"({"penalty": {"keeperReaction": {"value": )") + reaction + "}}}", error))
            << reaction;
        EXPECT_NE(error.find("penalty"), std::string::npos) << error;
    }
    // Only one key of the section is given: its second element, 0.9, must arrive as the upper end,
    // while keeperOffLine must equal that of default-constructed settings.
    const auto shootout = parseTuning(R"({"penalty": {"takerReaction": {"value": [0.2, 0.9]}}})", error);
    ASSERT_TRUE(shootout) << error;
    EXPECT_FLOAT_EQ(shootout->penalty.takerReactionMax, 0.9f);
    EXPECT_EQ(shootout->penalty.keeperOffLine, wb::PenaltyShootout::Settings{}.keeperOffLine)
        << "the rest kept";
    error.clear();
    EXPECT_FALSE(parseArena(R"({"pitch": {"goalLineZ": 13.5}, "goal": {"depth": 1}})", error));
    EXPECT_NE(error.find("end walls"), std::string::npos) << error;
}

// The rig text is about as small as the parser takes: the first test shows a torso without parts
// being refused, so a head hung on the torso stays in. Tuning has no such minimum and accepts an
// empty object. Expected values come from default-constructed structs, so changing a default needs
// no edit here.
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

TEST(SceneData, ValuesThatMakeNoPhysicalSenseAreRefusedNamingTheFileAndTheKey) {
    using Parse = bool (*)(const std::string&, std::string&);
    // The parsers return different types, so each is wrapped to report just success or failure.
    // Lambdas without captures convert to the plain function pointer, which lets one table hold
    // all four.
    const Parse rig = [](const std::string& j, std::string& e) { return parseRig(j, e).has_value(); };
    const Parse arena = [](const std::string& j, std::string& e) { return parseArena(j, e).has_value(); };
    const Parse tuning = [](const std::string& j, std::string& e) { return parseTuning(j, e).has_value(); };
    const Parse ui = [](const std::string& j, std::string& e) { return parseUiLayout(j, e).has_value(); };
    // The head's fields are appended after its parent entry, so that argument must start with a
    // comma; the torso's fields open their own object and must not. For example, an empty torso
    // and a head field of mass 0 give a torso with no keys and a head with name, parent and mass.
    const auto rigWith = [](const std::string& torso, const std::string& headFields) {
        return R"({"rig": {"torso": {)" + torso + R"(}, "parts": [{"name": "Head_jnt", "parent": "torso")" +
               headFields + "}]}}";
    };
    struct Case {
        Parse parse;
        std::string json;
        const char* error; // the start of the message
    };
    // Expected texts show the value as the parser prints it, not as typed: 1e6 reads back as
    // 1e+06. The 1e39 rows exceed the largest float, about 3.4e38, and are therefore reported as
    // inf.
    const Case cases[] = {
        {rig, rigWith("", R"(, "mass": 0)"),
         "tuning.json, rig: part \"Head_jnt\" mass is 0; it must be above 0"},
        {rig, rigWith("", R"(, "mass": -2)"), "tuning.json, rig: part \"Head_jnt\" mass is -2"},
        {rig,
         R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "parent": "torso"}], "physics": {"bounciness": 1.5}}})",
         "tuning.json, rig: physics.bounciness is 1.5"},
        {rig,
         R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "parent": "torso"}], "physics": {"solverIterations": 0}}})",
         "tuning.json, rig: physics.solverIterations is 0"},
        {rig,
         R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "parent": "torso"}], "physics": {"solverResidual": -1}}})",
         "tuning.json, rig: physics.solverResidual is -1"},
        {rig,
         R"({"rig": {"torso": {}, "parts": [{"name": "Head_jnt", "parent": "torso"}], "physics": {"solverBatch": 0}}})",
         "tuning.json, rig: physics.solverBatch is 0"},
        {rig, rigWith("", R"(, "radius": -0.1)"), "tuning.json, rig: part \"Head_jnt\" radius is -0.1"},
        {rig, rigWith("", R"(, "size": [0.1, 1e6, 0.1])"),
         "tuning.json, rig: part \"Head_jnt\" size is (0.1, 1e+06, 0.1)"},
        {rig, rigWith("", R"(, "twist": [-400, 10])"),
         "tuning.json, rig: part \"Head_jnt\" twist is (-400, 10)"},
        {rig, rigWith(R"("mass": 1e39)", ""), "tuning.json, rig: torso.mass is inf"}, // beyond a float
        {rig, rigWith(R"("box": [0.4, -1, 0.3])", ""), "tuning.json, rig: torso.box is (0.4, -1, 0.3)"},
        {arena, R"({"pitch": {}, "goal": {"postRadius": -0.08}})", "arena.json: goal.postRadius is -0.08"},
        {arena, R"({"pitch": {"halfWidth": 0}, "goal": {}})", "arena.json: pitch.halfWidth is 0"},
        {arena, R"({"pitch": {"wallBounciness": 1.5}, "goal": {}})",
         "arena.json: pitch.wallBounciness is 1.5"},
        {arena, R"({"pitch": {}, "goal": {"frameBounciness": -0.2}})",
         "arena.json: goal.frameBounciness is -0.2"},
        {arena, R"({"pitch": {}, "goal": {}, "layers": {"ball": 40}})", "arena.json: layers.ball is 40"},
        {tuning, R"({"ball": {"radius": {"value": 0}}})", "tuning.json: ball.radius is 0"},
        {tuning, R"({"figure": {"vector3UpY": {"value": 1e39}}})", "tuning.json: figure.vector3UpY is inf"},
        {tuning, R"({"match": {"_timeScale": {"value": 0}}})", "tuning.json: match._timeScale is 0"},
        {ui, R"({"widgets": [{"name": "b", "size": [-10, 5]}]})", "\"b\": size is (-10, 5)"},
    };
    for (const Case& c : cases) {
        // A new string for each row, so the message compared below can only come from that row's
        // parse.
        std::string error;
        EXPECT_FALSE(c.parse(c.json, error)) << c.json;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
