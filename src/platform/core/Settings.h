#pragma once
// Run-time settings: compiled-in defaults, overridden by a TOML file.
// Keys are dotted ("net.connect_timeout_s"); in the file they are tables and keys:
//   [net]
//   connect_timeout_s = 5
// Every key must be declared with a default (SettingsDefaults.cpp), a number with its range; a
// file naming an unknown key, or giving a value of the wrong type or out of its range, is
// refused with a clear error.
// Secrets (keys, passwords) are never written by describe() or any log line.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<bool, int64_t, double, std::string>;

// The values a number setting may take, both ends included.
struct SettingRange {
    double min = 0;
    double max = 0;
};

// One declared setting. Texts and flags take any value of their type; every number gives its
// range, so a declaration without one does not compile.
struct SettingDecl {
    SettingDecl(std::string key, std::string value, bool secret, std::string help);
    SettingDecl(std::string key, const char* value, bool secret, std::string help)
        : SettingDecl(std::move(key), std::string(value), secret, std::move(help)) {}
    SettingDecl(std::string key, bool value, bool secret, std::string help);
    SettingDecl(std::string key, int64_t value, bool secret, std::string help, SettingRange range);
    SettingDecl(std::string key, double value, bool secret, std::string help, SettingRange range);

    // Whether `v` (of the declared type) lies in the range; true for texts and flags. NaN never does.
    bool inRange(const SettingValue& v) const;

    std::string key;
    SettingValue value;
    bool secret = false;
    std::string help;
    std::optional<SettingRange> range;  // set for numbers, and only for them
};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Starts from the compiled-in defaults.
    Settings();

    // Applies a TOML file over the current values. Throws SettingsError naming the file and,
    // where there is one, the line: a file that cannot be opened or read, a parse error, a
    // non-ASCII character outside quotes, every unknown key and every wrong type. An error
    // inside a secret setting's value names the key and the line, never the text.
    void loadFile(const std::string& path);
    void loadString(std::string_view toml, std::string_view sourceName = "<string>");

    // A reference into the settings, valid while they live: reading a text allocates nothing.
    const std::string& getString(std::string_view key) const;
    int64_t getInt(std::string_view key) const;
    double getDouble(std::string_view key) const;  // an integer value reads as a double
    bool getBool(std::string_view key) const;

    // Tests and the command line set values directly; the type and range must match the
    // declaration (else SettingsError).
    void set(std::string_view key, SettingValue value);

    bool has(std::string_view key) const;
    bool isSecret(std::string_view key) const;
    // "key = value" for display; a secret shows as "<secret>".
    std::string describe(std::string_view key) const;
    std::vector<std::string> keys() const;

    // The default table (also used to document the settings file).
    static const std::vector<SettingDecl>& declarations();

private:
    const SettingDecl& decl(std::string_view key) const;
    const SettingValue& value(std::string_view key) const;

    std::map<std::string, SettingValue, std::less<>> values_;
};

// The settings of the running engine (the compiled-in defaults before any engine exists).
Settings& settings();
void setCurrentSettings(Settings* s);

// Resolves the override path: the explicit path if given, else $DUVUZEV_SETTINGS, else none.
std::optional<std::string> settingsOverridePath(const std::optional<std::string>& explicitPath);

}  // namespace engine
