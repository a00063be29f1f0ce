/*
 * Holds one typed value per declared key, starting from the declared default and changed by
 * loading TOML or by set(). A load goes from loadFile to loadString, then through parseChecked for
 * the syntax and stageTable for names, types and ranges; values_ is written only once the whole
 * text has passed. The getters check the stored type, and problems with keys, values or files are
 * thrown as SettingsError. settings() hands out the instance set as current, or a default one.
 */
#include "platform/core/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <toml++/toml.h>

#include "platform/core/SettingsText.h"

namespace engine {

namespace {

// A settings file is a few lines; anything this big is not one.
constexpr size_t kMaxFileBytes = 1u << 20;

// With its article, as the messages use it: "must be an integer".
const char* typeName(const SettingValue& v) {
    // The numbers are positions in the SettingValue variant: 0 bool, 1 int64_t, 2 double, then
    // text. convert(), rangeProblem() and set() rely on the same order, so a change to the variant
    // must be followed in each of them.
    switch (v.index()) {
    case 0: return "a boolean";
    case 1: return "an integer";
    case 2: return "a number";
    default: return "a text";
    }
}

std::string numberText(const SettingValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return fmt::format("{}", *i);
    if (const auto* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
    return {};
}

// "must be an integer from 1 to 16384, not -1920"; a secret's value is not shown.
std::string rangeProblem(const SettingDecl& d, const SettingValue& v) {
    // Call this only after inRange() has returned false, which also proves that a range is
    // present. The limits are kept as floating-point numbers, so for an integer setting they are
    // cast back before printing.
    const SettingRange& r = *d.range;
    const bool integer = d.value.index() == 1;
    const std::string min = integer ? fmt::format("{}", static_cast<int64_t>(r.min)) : fmt::format("{}", r.min);
    const std::string max = integer ? fmt::format("{}", static_cast<int64_t>(r.max)) : fmt::format("{}", r.max);
    std::string out = fmt::format("'{}' must be {} from {} to {}", d.key, typeName(d.value), min, max);
    if (!d.secret) out += ", not " + numberText(v);
    return out;
}

// Converts a TOML node to the declared type; integers are accepted for numbers.
std::optional<SettingValue> convert(const toml::node& node, const SettingValue& like) {
    // value_exact does no conversion of its own, so the text "30" or the number 30.0 is refused
    // for an integer setting. The one widening is in case 2, where 30 becomes 30.0.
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

// Text and boolean settings get no range, so inRange() accepts any value for them.
SettingDecl::SettingDecl(std::string k, std::string v, bool s, std::string h)
    : key(std::move(k)), value(std::move(v)), secret(s), help(std::move(h)) {}
SettingDecl::SettingDecl(std::string k, bool v, bool s, std::string h)
    : key(std::move(k)), value(v), secret(s), help(std::move(h)) {}
SettingDecl::SettingDecl(std::string k, int64_t v, bool s, std::string h, SettingRange r)
    : key(std::move(k)), value(v), secret(s), help(std::move(h)), range(r) {}
SettingDecl::SettingDecl(std::string k, double v, bool s, std::string h, SettingRange r)
    : key(std::move(k)), value(v), secret(s), help(std::move(h)), range(r) {}

bool SettingDecl::inRange(const SettingValue& v) const {
    // Both limits belong to the range: with 1 to 16384, the values 1 and 16384 pass and 0 fails. A
    // setting without a range, or a value that is not a number, passes.
    if (!range) return true;
    double x = 0;
    if (const auto* i = std::get_if<int64_t>(&v)) x = static_cast<double>(*i);
    else if (const auto* d = std::get_if<double>(&v)) x = *d;
    else return true;
    return x >= range->min && x <= range->max;  // false for NaN
}

Settings::Settings() {
    // Gives every declared key a value from the start. Since set() and stageTable() refuse
    // undeclared keys, has() on values_ is the same as asking whether a key is declared.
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

// Stages every key of `table` first so a bad file leaves the settings as they were. Every
// unknown key and wrong type is reported, not only the first, so one edit fixes them all.
std::vector<std::pair<std::string, SettingValue>> stageTable(const Settings& self, const toml::table& table,
                                                             std::string_view source) {
    std::vector<std::pair<std::string, SettingValue>> staged;
    std::vector<std::string> problems;
    auto apply = [&](const std::string& key, const toml::node& node) {
        const auto line = node.source().begin.line;
        if (!self.has(key)) {
            problems.push_back(fmt::format("unknown setting '{}' (line {})", key, line));
            return;
        }
        // Found for certain, because has() was true and values_ holds only declared keys.
        const SettingDecl* decl = nullptr;
        for (const auto& d : Settings::declarations())
            if (d.key == key) decl = &d;
        auto v = convert(node, decl->value);
        if (!v) {
            problems.push_back(fmt::format("'{}' must be {} (line {})", key, typeName(decl->value), line));
            return;
        }
        if (!decl->inRange(*v)) {
            problems.push_back(fmt::format("{} (line {})", rangeProblem(*decl, *v), line));
            return;
        }
        staged.emplace_back(key, std::move(*v));
    };
    for (auto&& [k, node] : table) {
        std::string top(k.str());
        if (auto* sub = node.as_table()) {
            // Only one level of tables is opened: width under [a] becomes "a.width". A table
            // nested deeper reaches apply() as a single node, so [a.b] is reported as the unknown
            // setting 'a.b' unless that key is declared, and then as a wrong type.
            for (auto&& [k2, node2] : *sub) apply(top + "." + std::string(k2.str()), node2);
        } else {
            apply(top, node);
        }
    }
    // Thrown only after the whole table has been walked, with the problems joined by "; ".
    if (!problems.empty()) {
        std::string all;
        for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
        throw SettingsError(fmt::format("settings '{}': {}", source, all));
    }
    return staged;
}

// True when `key` is a secret setting or a table holding one ("keys" holds "keys.protocol_key").
bool holdsSecret(std::string_view key) {
    for (const auto& d : Settings::declarations()) {
        if (!d.secret) continue;
        if (d.key == key) return true;
        // For "keys" the first four characters match and the fifth is the dot, so it holds the
        // secret. The shorter "key" matches three characters but is followed by 's', so it does
        // not.
        if (d.key.size() > key.size() && d.key.compare(0, key.size(), key) == 0 && d.key[key.size()] == '.')
            return true;
    }
    return false;
}

std::string_view lineOf(std::string_view text, int line) {
    size_t at = 0;
    for (int n = 1; n < line && at != std::string_view::npos; ++n) {
        at = text.find('\n', at);
        if (at != std::string_view::npos) ++at;
    }
    if (at == std::string_view::npos || at > text.size()) return {};
    const size_t end = text.find('\n', at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// The library quotes the text it stumbled on; near a secret that text may be the secret.
bool nearSecret(const SettingsTextScan& scan, std::string_view text, int line) {
    // Leans towards hiding: a statement that is not plain is treated as secret without looking at
    // its key.
    if (const SettingsStatement* st = scan.statementAt(line); st && (!st->plain || holdsSecret(st->key))) return true;
    const std::string_view here = lineOf(text, line);
    for (const auto& d : Settings::declarations()) {
        if (!d.secret) continue;
        // The last part of the key, such as "protocol_key", since inside a table the line does not
        // carry the full name. Without a dot rfind gives npos, and npos + 1 wraps to 0, so the
        // whole key is used.
        const std::string_view leaf = std::string_view(d.key).substr(d.key.rfind('.') + 1);
        if (here.find(leaf) != std::string_view::npos) return true;
    }
    return false;
}

toml::table parseChecked(std::string_view text, std::string_view source) {
    // The scan runs before the parser: its own error ends the load here, and its statements tell
    // the handler below which setting a failing line belongs to.
    const SettingsTextScan scan = scanSettingsText(text);
    if (!scan.error.empty())
        throw SettingsError(
            fmt::format("settings '{}': {} (line {}, column {})", source, scan.error, scan.errorLine, scan.errorColumn));
    try {
        return toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        const int line = static_cast<int>(e.source().begin.line);
        if (nearSecret(scan, text, line)) {
            const SettingsStatement* st = scan.statementAt(line);
            // The setting is named only when the scan found a plain statement there; otherwise the
            // message stays general.
            const std::string what = st && st->plain ? fmt::format("the value of '{}'", st->key) : "a secret setting";
            throw SettingsError(fmt::format("settings '{}': {} is not valid TOML (line {}; the text of a secret "
                                            "setting is not shown, a key is quoted text)",
                                            source, what, line));
        }
        throw SettingsError(fmt::format("settings '{}': {} (line {})", source, e.description(), line));
    }
}

}  // namespace

void Settings::loadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because building the message may change errno.
        const int error = errno;
        throw SettingsError(fmt::format("settings '{}': cannot open the file ({})", path, std::strerror(error)));
    }
    std::string bytes;
    char buffer[4096];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is simply repeated; it is neither an error nor the end of
        // the file.
        if (n < 0 && errno == EINTR) continue;
        // Kept until after the close, which may change errno. A directory, for instance, can be
        // opened for reading and fails only here.
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // Tested after each block, so at most one buffer more than the limit is held in memory. A
        // file of exactly 1048576 bytes is still accepted.
        if (bytes.size() > kMaxFileBytes) {
            ::close(fd);
            throw SettingsError(fmt::format("settings '{}': larger than {} bytes", path, kMaxFileBytes));
        }
    }
    ::close(fd);
    if (error != 0)
        throw SettingsError(fmt::format("settings '{}': cannot read the file ({})", path, std::strerror(error)));
    loadString(bytes, path);
}

void Settings::loadString(std::string_view text, std::string_view sourceName) {
    const toml::table table = parseChecked(text, sourceName);
    // stageTable() throws before the first assignment, so a refused text changes nothing. Keys
    // that the text leaves out keep their present value, which lets several loads be laid over
    // each other.
    for (auto& [k, v] : stageTable(*this, table, sourceName)) values_[k] = std::move(v);
}

// The reference points into values_, so a later set() or load of this key changes what it shows;
// copy the text to keep it.
const std::string& Settings::getString(std::string_view key) const {
    const auto& v = value(key);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw SettingsError(fmt::format("setting '{}' is not text", key));
}

int64_t Settings::getInt(std::string_view key) const {
    const auto& v = value(key);
    // A setting declared as a number is refused here even when it holds a whole value; getDouble()
    // reads both kinds.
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
    // Comes before the type check, so that 5 is accepted for a number setting and stored as 5.0.
    // The stored value thus keeps its declared type, on which the getters depend.
    if (d.value.index() == 2 && v.index() == 1) v = static_cast<double>(std::get<int64_t>(v));
    if (d.value.index() != v.index())
        throw SettingsError(fmt::format("setting '{}' must be {}", key, typeName(d.value)));
    if (!d.inRange(v)) throw SettingsError("setting " + rangeProblem(d, v));
    values_[std::string(key)] = std::move(v);
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Settings::isSecret(std::string_view key) const { return decl(key).secret; }

std::string Settings::describe(std::string_view key) const {
    // Decided before the value is read, so a secret never reaches the formatting below. An unknown
    // key throws from isSecret().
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
// Not owned: whoever sets it must keep the object alive while it is current, and null brings back
// the default instance, which is built on first use.
Settings* g_current = nullptr;
Settings& defaultSettings() {
    static Settings s;
    return s;
}
}  // namespace

Settings& settings() { return g_current ? *g_current : defaultSettings(); }
void setCurrentSettings(Settings* s) { g_current = s; }

// The explicit path wins over the environment variable. An empty string in either place counts as
// not given, and with neither the result is nullopt.
std::optional<std::string> settingsOverridePath(const std::optional<std::string>& explicitPath) {
    if (explicitPath && !explicitPath->empty()) return explicitPath;
    if (const char* env = std::getenv("DUVUZEV_SETTINGS"); env && *env) return std::string(env);
    return std::nullopt;
}

}  // namespace engine
