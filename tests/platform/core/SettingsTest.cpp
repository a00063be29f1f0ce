/*
 * Checks how settings are read from TOML text, which input is refused, and what the messages say.
 * Each test starts from a fresh Settings holding the declared defaults, applies a text or a single
 * value, then reads values back or examines the SettingsError. The rule behind most tables is all
 * or nothing: one bad entry refuses the whole text and no value changes. Messages must name key
 * and line, yet must not repeat the text of a secret.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Settings.h"

using engine::Settings;
using engine::SettingsError;

TEST(Settings, DefaultsAndOverrides) {
    Settings s;
    EXPECT_DOUBLE_EQ(s.getDouble("net.connect_timeout_s"), 10.0);
    // A load lays its keys over the defaults; keys it doesn't mention keep their values.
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
            // Every case begins with a valid width. It must not survive the error that follows, so
            // the whole text has to be checked before anything is stored: width stays 1920, not 7.
            s.loadString(std::string("[screen]\nwidth = 7\n") + c.toml);
            // A non-fatal failure, so the remaining cases still run.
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
    // The secret is withheld from descriptions alone; getString() still returns it to the code
    // that needs it.
    EXPECT_EQ(s.describe("keys.protocol_key").find("hunter2"), std::string::npos);
    EXPECT_EQ(s.getString("keys.protocol_key"), "hunter2");
    EXPECT_THROW(s.set("screen.width", std::string("wide")), SettingsError);
    EXPECT_THROW(s.getString("no.such"), SettingsError);
}

namespace {

// Gives the message of the refusal. Accepted text yields no message, so a test that searches for
// an expected fragment fails in that case as well.
std::string errorOf(const std::string& toml) {
    Settings s;
    try {
        s.loadString(toml, "test.toml");
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// The TOML library reaches undefined behaviour on these; they must be refused before it sees them.
TEST(Settings, NonAsciiOutsideQuotesIsRefusedWithItsPlace) {
    // Lines and columns count from 1. In the second case the key takes columns 1 to 17, then come
    // space, equals sign and space, so the foreign character stands in column 21.
    struct Case { std::string toml; const char* place; };
    const Case cases[] = {
        {"x =\xCF\x9B" "1\n", "line 1, column 4"},
        {"[net]\nconnect_timeout_s = \xc3\xa9\n", "line 2, column 21"},
        {"[platform]\nkind = [\"a\",\n  \xc3\xa9]\n", "line 3, column 3"},
        {"\xc3\xa9 = 1\n", "line 1, column 1"},
        {"[\xc3\xa9]\n", "line 1, column 2"},
        {"[net]\nconnect_timeout_s = 1\xCF\x9B\n", "line 2, column 22"},
        {"x = \"\"\"a\n\"\"\" \xc3\xa9\n", "line 2, column 5"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf(c.toml);
        EXPECT_NE(e.find("must be ASCII"), std::string::npos) << c.toml << " -> " << e;
        EXPECT_NE(e.find(c.place), std::string::npos) << c.toml << " -> " << e;
    }
    // Inside quotes, multi-line texts and comments any character is fine.
    Settings s;
    // The check must follow comments, both quote styles, multi-line texts and quoted table names,
    // or it would refuse valid files.
    s.loadString("# \xCF\x9B comment\n[paths]\ndata_dir = \"/home/\xc3\xa9\" # \xc3\xa9\n"
                 "resource_dir = '''\n\xc3\xa9\n'''\n[\"platform\"]\nlocale = '\xCF\x9B'\n");
    EXPECT_EQ(s.getString("paths.data_dir"), "/home/\xc3\xa9");
    // TOML drops the line break right after the opening quotes but keeps the one before the
    // closing quotes.
    EXPECT_EQ(s.getString("paths.resource_dir"), "\xc3\xa9\n");
    EXPECT_EQ(s.getString("platform.locale"), "\xCF\x9B");
}

TEST(Settings, AParseErrorInASecretNamesKeyAndLineButNeverTheText) {
    // After 0x these 32 hex digits make 128 bits, more than a TOML integer can hold, so the parser
    // fails on the secret itself, just where a library message would quote it.
    const char* secret = "a6eafdb55b9e51e938056705984f416c";
    struct Case { std::string toml; const char* names; };
    // The key is named as far as it can be read: with its table in front, by the outer key alone
    // for an inline table, and not at all when it is spelled with an escape. For the array, the
    // line is that of the bad value, not of the key.
    const Case cases[] = {
        {std::string("[keys]\nprotocol_key = 0x") + secret + "\n", "'keys.protocol_key' is not valid TOML (line 2"},
        {std::string("[net]\nconnect_timeout_s = 1\n\nkeys.protocol_key = 0x") + secret + "\n",
         "'net.keys.protocol_key' is not valid TOML (line 4"},
        {std::string("keys.protocol_key = 0x") + secret + "\n", "'keys.protocol_key' is not valid TOML (line 1"},
        {std::string("[keys]\nprotocol_key = [\n  0x") + secret + "\n]\n", "'keys.protocol_key' is not valid TOML (line 3"},
        {std::string("keys = { protocol_key = ") + secret + " }\n", "'keys' is not valid TOML (line 1"},
        {std::string("[keys]\n\"protocol\\u005fkey\" = ") + secret + "\n", "a secret setting is not valid TOML (line 2"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf(c.toml);
        // Looks for the beginning of the secret, so a message that quotes just its first part
        // fails too.
        EXPECT_EQ(e.find("a650922"), std::string::npos) << e;
        EXPECT_NE(e.find(c.names), std::string::npos) << c.toml << " -> " << e;
    }
    // Away from secrets the library's own description helps the most.
    EXPECT_NE(errorOf("[net]\nconnect_timeout_s = 0x1ffffffffffffffffff\n").find("0x1ffffffffffffffffff"),
              std::string::npos);
}

TEST(Settings, EveryUnknownKeyAndWrongTypeIsReportedAtOnce) {
    const std::string e = errorOf("[net]\nno_such = 1\nconnect_timeout_s = \"slow\"\n[screen]\nwidht = 3\n");
    EXPECT_NE(e.find("unknown setting 'net.no_such' (line 2)"), std::string::npos) << e;
    EXPECT_NE(e.find("'net.connect_timeout_s' must be a number (line 3)"), std::string::npos) << e;
    EXPECT_NE(e.find("unknown setting 'screen.widht' (line 5)"), std::string::npos) << e;
}

// A number outside its range is refused like a wrong type: with its key and line, and the file
// changes nothing.
TEST(Settings, ANumberOutsideItsRangeIsRefusedWithKeyAndLine) {
    struct Case { const char* toml; const char* says; };
    const Case cases[] = {
        {"[screen]\nwidth = -1920\n", "'screen.width' must be an integer from 1 to 16384, not -1920 (line 2)"},
        {"[screen]\nwidth = 0\n", "'screen.width' must be an integer from 1 to 16384, not 0 (line 2)"},
        {"[window]\nheight = 100000\n", "'window.height' must be an integer from 120 to 8192, not 100000 (line 2)"},
        {"[net]\nconnect_timeout_s = nan\n", "'net.connect_timeout_s' must be a number from 0.1 to 600, not nan (line 2)"},
        {"[net]\ntotal_timeout_s = inf\n", "'net.total_timeout_s' must be a number from 0.1 to 3600, not inf (line 2)"},
        {"[net]\nconnect_timeout_s = 0\n", "'net.connect_timeout_s' must be a number from 0.1 to 600, not 0 (line 2)"},
        {"[server]\npromotion_image_max_bytes = -1\n",
         "'server.promotion_image_max_bytes' must be an integer from 1024 to 268435456, not -1 (line 2)"},
        {"[screen]\nwidth = 1.5\n", "'screen.width' must be an integer (line 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toml);
        Settings s;
        try {
            s.loadString(c.toml);
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // Both values are read after every case, so a refused number must not replace its default
        // either.
        EXPECT_EQ(s.getInt("screen.width"), 1920);
        EXPECT_DOUBLE_EQ(s.getDouble("net.connect_timeout_s"), 10.0);
    }
    // Both ends are taken; set() holds to the same ranges.
    Settings s;
    s.loadString("[screen]\nwidth = 1\nheight = 16384\n[net]\nconnect_timeout_s = 0.1\n");
    EXPECT_EQ(s.getInt("screen.width"), 1);
    // NaN compares false with both ends, so a check written as "below min or above max" would let
    // it through.
    EXPECT_THROW(s.set("net.connect_timeout_s", std::numeric_limits<double>::quiet_NaN()), SettingsError);
    EXPECT_THROW(s.set("window.width", int64_t{-1}), SettingsError);
    // The refused set() leaves the value loaded above, not the default.
    EXPECT_DOUBLE_EQ(s.getDouble("net.connect_timeout_s"), 0.1);
}

// Every number carries a range (a declaration without one does not compile); its default is in it.
TEST(Settings, EveryNumberDefaultLiesInItsRange) {
    for (const auto& d : Settings::declarations()) {
        SCOPED_TRACE(d.key);
        // Alternatives 1 and 2 of the value are the numeric ones; just these may and must have a
        // range. Reordering the alternatives would break this line.
        const bool number = d.value.index() == 1 || d.value.index() == 2;
        EXPECT_EQ(d.range.has_value(), number);
        if (!d.range) continue;
        EXPECT_LE(d.range->min, d.range->max);
        EXPECT_TRUE(d.inRange(d.value));
    }
}

TEST(Settings, AMissingFileSaysItCannotBeOpened) {
    Settings s;
    try {
        s.loadFile("/nonexistent/duvuzev.toml");
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const SettingsError& e) {
        const std::string what = e.what();
        // The message carries the path and the system's own reason, so a wrong path can be told
        // from a bad file.
        EXPECT_NE(what.find("'/nonexistent/duvuzev.toml': cannot open the file (No such file or directory)"),
                  std::string::npos) << what;
        // Nothing was parsed, so no line may be mentioned.
        EXPECT_EQ(what.find("line"), std::string::npos) << what;
    }
    // On some systems a folder can be opened and fails only when read, so checking the open alone
    // is not enough.
    EXPECT_THROW(s.loadFile("/"), SettingsError);  // a folder reads as an error, not as empty settings
}
