#pragma once
// The key/value save-file service: named files of text (and integer) values under text keys,
// held whole in memory and written whole to storage by writeToStorage(name).
//
// Every operation names its file; a file is opened (loaded, or started empty) on its first
// use, so open() is only needed to load early. Changes stay in memory until writeToStorage.
// File names are bare names inside the data folder (checkStorageName); an operation with a
// refused name changes nothing, writes nothing and says why (reads give the default).
//
// On storage a file is one JSON object of text values, plus integers stored by saveInt:
//   { "NickName": "Kim", "UniqueID": 42 }
// Loading and writing are crash-safe (AtomicFile): the previous version stays as "<name>.bak".
// A file that does not parse, or holds a value the file cannot hold (a fraction, an integer
// beyond 64 bits, a nested value), is reported, set aside and replaced by its backup; only when
// the backup is missing or no better is the rest of it used (the bad values dropped and
// reported, the file stored again without them). A file that cannot be read now (permission, I/O error) is left in
// place and not written over in this run; its backup serves meanwhile, and open() reads again.
//
// Lifetime: the current service is not owned here; whoever installs one with
// setCurrentSaveFiles keeps it alive until it installs another (or nullptr).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/FlatJson.h"
#include "platform/storage/StorageResult.h"

namespace engine {

class SaveFiles {
public:
    // The folder is created on the first write.
    explicit SaveFiles(std::filesystem::path dataDir);

    // Loads the file when it is not in memory yet (an open file keeps its unsaved changes; one
    // that could not be read is read again, and what it holds replaces what is in memory).
    StorageResult open(std::string_view name);
    bool isOpen(std::string_view name) const;

    bool has(std::string_view name, std::string_view key);
    // The stored text; an integer value reads as its decimal text.
    std::string loadString(std::string_view name, std::string_view key, std::string_view defaultValue = {});
    // The stored integer, or a text that is a whole decimal integer; else the default.
    int64_t loadInt(std::string_view name, std::string_view key, int64_t defaultValue = 0);

    // Refused: a key or text that is not valid UTF-8.
    StorageResult saveString(std::string_view name, std::string_view key, std::string_view value);
    StorageResult saveInt(std::string_view name, std::string_view key, int64_t value);
    StorageResult deleteKey(std::string_view name, std::string_view key);

    // Writes the whole in-memory file; on failure storage keeps the last version written.
    // Refused while the file on storage could not be read.
    StorageResult writeToStorage(std::string_view name);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Applies to every file's later writes (tests stop a write part-way with it).
    void setFaultHook(AtomicFaultHook hook);
    // Applies to every file's later reads (tests make a read fail as the system would).
    void setReadFaultHook(ReadFaultHook hook);

private:
    struct File {
        AtomicFile storage;
        FlatObject values;
    };

    // The open file of that name (opening it); nullptr with `error` set for a refused name.
    File* fileFor(std::string_view name, StorageResult& error);
    const FlatValue* find(std::string_view name, std::string_view key);
    void load(File& file);

    std::filesystem::path dataDir_;
    AtomicFaultHook faultHook_;
    ReadFaultHook readFaultHook_;
    std::map<std::string, File, std::less<>> files_;
};

// The current save-file service (a process-wide one in defaultDataDir() until one is installed).
SaveFiles& saveFiles();
// Installs `s` as the current service; nullptr restores the process default.
void setCurrentSaveFiles(SaveFiles* s);

}  // namespace engine
