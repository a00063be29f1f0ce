#include <gtest/gtest.h>

#include "platform/core/Settings.h"

using engine::Settings;
using engine::SettingsError;

TEST(Settings, DefaultsAndOverrides) {
    Settings s;
    EXPECT_DOUBLE_EQ(s.getDouble("net.connect_timeout_s"), 10.0);
    s.loadString("[net]\nconnect_timeout_s = 3\n[platform]\nkind = \"Desktop\"\n");
    EXPECT_DOUBLE_EQ(s.getDouble("net.connect_timeout_s"), 3.0);  // an integer is accepted for a number
    EXPECT_EQ(s.getString("platform.kind"), "Desktop");
}

TEST(Settings, BadInputIsRefusedAndLeavesValuesAlone) {
    struct Case { const char* toml; const char* fragment; };
    const Case cases[] = {
        {"[net]\nno_such_key = 1\n", "unknown setting 'net.no_such_key'"},
        {"[net]\nconnect_timeout_s = \"slow\"\n", "must be a number"},
        {"[platform]\nkind = 5\n", "must be a text"},
        {"[net\n", "settings"},
    };
    for (const auto& c : cases) {
        Settings s;
        try {
            s.loadString(std::string("[screen]\nwidth = 7\n") + c.toml);
            ADD_FAILURE() << "accepted: " << c.toml;
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(s.getInt("screen.width"), 1920) << "a refused file changed a value: " << c.toml;
    }
}

TEST(Settings, SecretsAreNeverDescribed) {
    Settings s;
    s.set("keys.protocol_key", std::string("hunter2"));
    EXPECT_TRUE(s.isSecret("keys.protocol_key"));
    EXPECT_EQ(s.describe("keys.protocol_key").find("hunter2"), std::string::npos);
    EXPECT_EQ(s.getString("keys.protocol_key"), "hunter2");
    EXPECT_THROW(s.set("screen.width", std::string("wide")), SettingsError);
    EXPECT_THROW(s.getString("no.such"), SettingsError);
}
