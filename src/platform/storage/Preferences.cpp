/*
 * Holds all preferences in one in-memory map, which the constructor fills from the file and save()
 * writes back whole. The typed setters check their value where needed and go through put(), which
 * checks the key; getters only read the map, so a change reaches storage only when save() runs.
 * Loading gives AtomicFile a callback that parses the bytes and answers accepted, refused or
 * repaired.
 */
#include "platform/storage/Preferences.h"

#include <cmath>
#include <limits>

#include "platform/storage/DataDir.h"

namespace engine {

namespace {

constexpr std::string_view kOrigin = "Preferences";

// The file holds only what the setters can make: ints in int range, finite floats, texts.
bool acceptable(const FlatValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) {
        // getInt casts to int without a check, so this bound keeps that cast exact: with a 32-bit
        // int, 2147483647 passes and 2147483648 is dropped.
        return *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max();
    }
    if (const auto* d = std::get_if<double>(&v)) {
        // A finite double can still be too big for the cast in getFloat: 1e39 is rejected here.
        return std::isfinite(*d) && std::fabs(*d) <= std::numeric_limits<float>::max();
    }
    return true;
}

}  // namespace

Preferences::Preferences(std::filesystem::path dataDir, ReadFaultHook readFault)
    : file_(std::move(dataDir) / kFileName) {
    // Must come before load(), so that the hook is in place for the read made there.
    file_.setReadFaultHook(std::move(readFault));
    file_.load(
        [this](std::string_view bytes) {
            std::string why;
            std::vector<FlatDrop> dropped;
            std::optional<FlatObject> parsed = parseFlatObject(bytes, why, dropped);
            if (!parsed) return ParseOutcome::refused(why);
            for (auto it = parsed->begin(); it != parsed->end();) {
                if (acceptable(it->second)) {
                    ++it;
                } else {
                    // The key is copied into the drop list before erase destroys the entry that
                    // owns it.
                    dropped.push_back(FlatDrop{it->first, "out of range"});
                    it = parsed->erase(it);
                }
            }
            // A refused parse has returned by now and leaves values_ alone. The repaired text
            // below is dumped from values_, so this move has to come first.
            values_ = std::move(*parsed);
            if (dropped.empty()) return ParseOutcome::accepted();
            return ParseOutcome::repairedAs(describeDrops(dropped), dumpFlatObject(values_));
        },
        kOrigin);
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<int64_t>(&it->second);
    return v ? static_cast<int>(*v) : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<double>(&it->second);
    return v ? static_cast<float>(*v) : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

StorageResult Preferences::put(std::string_view key, FlatValue value) {
    if (!isValidUtf8(key)) return StorageResult::failure("preference key is not valid UTF-8");
    values_.insert_or_assign(std::string(key), std::move(value));
    return StorageResult::success();
}

StorageResult Preferences::setInt(std::string_view key, int value) { return put(key, int64_t{value}); }

StorageResult Preferences::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) return StorageResult::failure("preference value is not a finite number");
    // Every finite float is exact as a double, so getFloat returns the very value that was set.
    return put(key, double{value});
}

StorageResult Preferences::setString(std::string_view key, std::string_view value) {
    if (!isValidUtf8(value)) return StorageResult::failure("preference text is not valid UTF-8");
    return put(key, std::string(value));
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void Preferences::deleteAll() { values_.clear(); }

StorageResult Preferences::save() { return file_.write(dumpFlatObject(values_)); }

namespace {
Preferences* g_current = nullptr;
Preferences& defaultPreferences() {
    // Made, and its file loaded, on the first preferences() call that finds no installed store.
    static Preferences p(defaultDataDir());
    return p;
}
}  // namespace

Preferences& preferences() { return g_current ? *g_current : defaultPreferences(); }
void setCurrentPreferences(Preferences* p) { g_current = p; }

}  // namespace engine
