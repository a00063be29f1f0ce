#include "platform/core/Settings.h"

#include <cstdlib>
#include <fmt/format.h>
#include <toml++/toml.h>

namespace engine {

namespace {

const char* typeName(const SettingValue& v) {
    switch (v.index()) {
    case 0: return "boolean";
    case 1: return "integer";
    case 2: return "number";
    default: return "text";
    }
}

// Converts a TOML node to the declared type; integers are accepted for numbers.
std::optional<SettingValue> convert(const toml::node& node, const SettingValue& like) {
    switch (like.index()) {
    case 0:
        if (auto v = node.value_exact<bool>()) return SettingValue(*v);
        return std::nullopt;
    case 1:
        if (auto v = node.value_exact<int64_t>()) return SettingValue(*v);
        return std::nullopt;
    case 2:
        if (auto v = node.value_exact<double>()) return SettingValue(*v);
        if (auto v = node.value_exact<int64_t>()) return SettingValue(static_cast<double>(*v));
        return std::nullopt;
    default:
        if (auto v = node.value_exact<std::string>()) return SettingValue(*v);
        return std::nullopt;
    }
}

}  // namespace

Settings::Settings() {
    for (const auto& d : declarations()) values_[d.key] = d.value;
}

const SettingDecl& Settings::decl(std::string_view key) const {
    for (const auto& d : declarations())
        if (d.key == key) return d;
    throw SettingsError(fmt::format("unknown setting '{}'", key));
}

const SettingValue& Settings::value(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) throw SettingsError(fmt::format("unknown setting '{}'", key));
    return it->second;
}

namespace {

// Stages every key of `table` first so a bad file leaves the settings as they were.
std::vector<std::pair<std::string, SettingValue>> stageTable(const Settings& self, const toml::table& table,
                                                             std::string_view source) {
    std::vector<std::pair<std::string, SettingValue>> staged;
    auto apply = [&](const std::string& key, const toml::node& node) {
        if (!self.has(key)) throw SettingsError(fmt::format("settings '{}': unknown setting '{}'", source, key));
        const SettingValue* like = nullptr;
        for (const auto& d : Settings::declarations())
            if (d.key == key) like = &d.value;
        auto v = convert(node, *like);
        if (!v) throw SettingsError(fmt::format("settings '{}': '{}' must be a {}", source, key, typeName(*like)));
        staged.emplace_back(key, std::move(*v));
    };
    for (auto&& [k, node] : table) {
        std::string top(k.str());
        if (auto* sub = node.as_table()) {
            for (auto&& [k2, node2] : *sub) apply(top + "." + std::string(k2.str()), node2);
        } else {
            apply(top, node);
        }
    }
    return staged;
}

}  // namespace

void Settings::loadFile(const std::string& path) {
    toml::table table;
    try {
        table = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        throw SettingsError(fmt::format("settings '{}': {} (line {})", path, e.description(), e.source().begin.line));
    }
    for (auto& [k, v] : stageTable(*this, table, path)) values_[k] = std::move(v);
}

void Settings::loadString(std::string_view text, std::string_view sourceName) {
    toml::table table;
    try {
        table = toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        throw SettingsError(fmt::format("settings '{}': {} (line {})", sourceName, e.description(),
                                        e.source().begin.line));
    }
    for (auto& [k, v] : stageTable(*this, table, sourceName)) values_[k] = std::move(v);
}

std::string Settings::getString(std::string_view key) const {
    const auto& v = value(key);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw SettingsError(fmt::format("setting '{}' is not text", key));
}

int64_t Settings::getInt(std::string_view key) const {
    const auto& v = value(key);
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    throw SettingsError(fmt::format("setting '{}' is not an integer", key));
}

double Settings::getDouble(std::string_view key) const {
    const auto& v = value(key);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    throw SettingsError(fmt::format("setting '{}' is not a number", key));
}

bool Settings::getBool(std::string_view key) const {
    const auto& v = value(key);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    throw SettingsError(fmt::format("setting '{}' is not a boolean", key));
}

void Settings::set(std::string_view key, SettingValue v) {
    const auto& d = decl(key);
    if (d.value.index() == 2 && v.index() == 1) v = static_cast<double>(std::get<int64_t>(v));
    if (d.value.index() != v.index())
        throw SettingsError(fmt::format("setting '{}' must be a {}", key, typeName(d.value)));
    values_[std::string(key)] = std::move(v);
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Settings::isSecret(std::string_view key) const { return decl(key).secret; }

std::string Settings::describe(std::string_view key) const {
    if (isSecret(key)) return fmt::format("{} = <secret>", key);
    const auto& v = value(key);
    return std::visit(
        [&](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) return fmt::format("{} = \"{}\"", key, x);
            else return fmt::format("{} = {}", key, x);
        },
        v);
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

namespace {
Settings* g_current = nullptr;
Settings& defaultSettings() {
    static Settings s;
    return s;
}
}  // namespace

Settings& settings() { return g_current ? *g_current : defaultSettings(); }
void setCurrentSettings(Settings* s) { g_current = s; }

std::optional<std::string> settingsOverridePath(const std::optional<std::string>& explicitPath) {
    if (explicitPath && !explicitPath->empty()) return explicitPath;
    if (const char* env = std::getenv("DUVUZEV_SETTINGS"); env && *env) return std::string(env);
    return std::nullopt;
}

}  // namespace engine
