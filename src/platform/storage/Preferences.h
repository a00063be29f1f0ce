#pragma once
// The engine's preferences store: small typed values (int, float, text) under text keys,
// kept in memory and written to "preferences.json" in the data folder by save().
//
// A get of a key that holds another type returns the caller's default (a flag stored as an int
// is not readable as a float). The file is loaded when the store is made; a file that does not
// parse, or holds a value the store cannot hold, is reported through engine::log().fault and set
// aside, and its backup is used instead; without a good backup the rest of a file with a bad
// value is used (else nothing). A file that cannot be read now
// (permission, I/O error) is left in place and no save of this store replaces it. Writes are
// whole-file and crash-safe (AtomicFile).
//
// Lifetime: the current store is not owned here; whoever installs one with
// setCurrentPreferences keeps it alive until it installs another (or nullptr).

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/FlatJson.h"
#include "platform/storage/StorageResult.h"

namespace engine {

class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Loads "<dataDir>/preferences.json" when it exists; the folder is made on the first save.
    // `readFault` lets tests make that read fail as the system would.
    explicit Preferences(std::filesystem::path dataDir, ReadFaultHook readFault = {});

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    // A set replaces the key's value and type. Refused (nothing changes): a key or text that is
    // not valid UTF-8, a float that is not finite.
    StorageResult setInt(std::string_view key, int value);
    StorageResult setFloat(std::string_view key, float value);
    StorageResult setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every value to storage; on failure the file on storage keeps its last version.
    // Refused when the file could not be read when the store was made.
    StorageResult save();

    const std::filesystem::path& filePath() const { return file_.path(); }
    // Tests stop a save part-way through with this.
    void setFaultHook(AtomicFaultHook hook) { file_.setFaultHook(std::move(hook)); }

private:
    StorageResult put(std::string_view key, FlatValue value);

    AtomicFile file_;
    FlatObject values_;
};

// The current preferences (a process-wide store in defaultDataDir() until one is installed).
Preferences& preferences();
// Installs `p` as the current store; nullptr restores the process default.
void setCurrentPreferences(Preferences* p);

}  // namespace engine
