/*
 * Checks which folder defaultDataDir() returns for different values of XDG_DATA_HOME and HOME.
 * Each test places EnvOverride objects on the stack before the call, so the variables hold for
 * that call and are put back when the scope ends. The environment belongs to the whole process, so
 * the tests depend on nothing else changing these variables meanwhile.
 */
#include "platform/settings/DataDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace wb {
namespace {

/// Sets or unsets one environment variable for a scope and restores it afterwards.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer be valid once
        // setenv or unsetenv has run.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/wobbleball"},
        {std::nullopt, "/home/ana/.local/share/wobbleball"},
        {"", "/home/ana/.local/share/wobbleball"},             // set but empty counts as unset
        {"relative/dir", "/home/ana/.local/share/wobbleball"}, // a relative XDG_DATA_HOME is ignored
    };
    EnvOverride home("HOME", "/home/ana");
    for (const Case& c : cases) {
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultDataDir(), std::filesystem::path(c.expected)) << c.xdg.value_or("(unset)");
    }
}

TEST(DataDir, WithoutHomeStillGivesAnAbsoluteFolder) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    const std::filesystem::path dir = defaultDataDir();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "wobbleball");
}

} // namespace
} // namespace wb
