/*
 * Checks the order in which the default data folder is chosen: the configured path, an absolute
 * XDG_DATA_HOME, HOME, then a relative fallback. Each row installs its own settings and
 * environment, asks once, and restores the shared process state before the next row.
 */
#include "platform/storage/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/Settings.h"

namespace engine {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The text is copied before the change, because a later setenv or unsetenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, SettingThenXdgThenHome) {
    struct Case {
        const char* setting;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/save", "/xdg", "/home/u", "/srv/save"},
        {"", "/xdg", "/home/u", "/xdg/duvuzev"},
        {"", "relative/xdg", "/home/u", "/home/u/.local/share/duvuzev"},  // only an absolute XDG path counts
        {"", "", "/home/u", "/home/u/.local/share/duvuzev"},
        {"", nullptr, "/home/u", "/home/u/.local/share/duvuzev"},
        {"", nullptr, nullptr, "duvuzev-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Settings s;
        s.set("paths.data_dir", std::string(c.setting));
        // The settings are registered by address, so they are unregistered below before s goes out
        // of scope. EXPECT_EQ does not return early, so a failed row still gets there.
        setCurrentSettings(&s);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(defaultDataDir(), std::filesystem::path(c.expected));
        setCurrentSettings(nullptr);
    }
}

}  // namespace
}  // namespace engine
