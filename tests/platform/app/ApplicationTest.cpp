// The application's platform from the config file: a player's game unless the file asks for a developer's
// run; a setting it cannot read is logged and changes nothing.
#include "platform/app/Application.h"

#include "platform/config/ConfigFile.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace wb {
namespace {

TEST(Application, TheConfigFileMakesADeveloperRunAndAnythingElseLeavesAPlayersGame) {
    using P = Application::Platform;
    const struct {
        const char* file;
        P platform;
        const char* logged; // "" for nothing
    } cases[] = {
        {"", P::Desktop, ""},
        {"[game]\ndeveloper = true\n", P::Editor, ""},
        {"[game]\ndeveloper = false\n", P::Desktop, ""},
        {"[game]\ndeveloper = \"yes\"\n", P::Desktop, "config:2: [game] developer takes true or false"},
        {"[game]\ndevelop = true\n", P::Desktop, "config:2: [game] has no setting \"develop\""},
        {"[keys]\ndeveloper = true\n", P::Desktop, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        log::LogCapture log;
        Application app;
        app.applyConfig(ConfigFile::parse(c.file));
        EXPECT_EQ(app.platform(), c.platform);
        bool said = false;
        for (const std::string& line : log.lines())
            said = said || line.find(c.logged) != std::string::npos;
        if (*c.logged) {
            EXPECT_TRUE(said) << c.logged;
        }
    }
}

} // namespace
} // namespace wb
