/*
 * Keeps a map from file name to that file's storage and values. Keyed operations go through
 * fileFor(), which returns the open entry or checks the name, adds an entry and loads it. Reads
 * continue through find(), edits change the values in memory, and writeToStorage() dumps them
 * whole. Hooks are both stored and passed to the open files, so that files opened later get them
 * too.
 */
#include "platform/storage/SaveFiles.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/storage/DataDir.h"

namespace engine {

namespace {

constexpr std::string_view kOrigin = "SaveFiles";

// True only when the whole text is one integer in int64 range: "-12" gives -12, while "12a", " 12"
// and an empty text fail. `out` counts only on true, since "12a" still stores 12 in it.
bool parseWholeInt(std::string_view text, int64_t& out) {
    if (!text.empty() && text.front() == '+') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Save files hold texts and integers only: anything else is dropped, the rest kept.
ParseOutcome parseStored(std::string_view bytes, FlatObject& into) {
    std::string why;
    std::vector<FlatDrop> dropped;
    std::optional<FlatObject> parsed = parseFlatObject(bytes, why, dropped);
    if (!parsed) return ParseOutcome::refused(why);
    for (auto it = parsed->begin(); it != parsed->end();) {
        if (std::holds_alternative<double>(it->second)) {
            // Recorded before the erase, which destroys the key; erase then returns the next
            // entry, so this branch must not advance the iterator itself.
            dropped.push_back(FlatDrop{it->first, "a number that is not a whole integer"});
            it = parsed->erase(it);
        } else {
            ++it;
        }
    }
    // Replaces all of `into`, so a reload discards unsaved edits once a parse gets this far; a
    // refused parse returns earlier and leaves them.
    into = std::move(*parsed);
    if (dropped.empty()) return ParseOutcome::accepted();
    return ParseOutcome::repairedAs(describeDrops(dropped), dumpFlatObject(into));
}

}  // namespace

SaveFiles::SaveFiles(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

SaveFiles::File* SaveFiles::fileFor(std::string_view name, StorageResult& error) {
    // A name already in the map passed the check when it was added, so it is not checked again.
    if (auto it = files_.find(name); it != files_.end()) return &it->second;
    if (StorageResult check = checkStorageName(name); !check) {
        error = std::move(check);
        log().error("SaveFiles / " + error.error);
        return nullptr;
    }
    // The entry is placed in the map before loading, so load() fills the final object. Map nodes
    // do not move, so the returned pointer stays good while other files are opened.
    File& file = files_.emplace(std::string(name), File{AtomicFile(dataDir_ / std::string(name)), {}}).first->second;
    // Both hooks go in before load(), so that this file's first read already runs with them.
    file.storage.setFaultHook(faultHook_);
    file.storage.setReadFaultHook(readFaultHook_);
    load(file);
    return &file;
}

void SaveFiles::load(File& file) {
    file.storage.load([&file](std::string_view bytes) { return parseStored(bytes, file.values); }, kOrigin);
}

// Null means either a refused name or an absent key. The pointer leads into the file's own values
// and lasts only until that key is erased or the file is reloaded, so the callers here copy from
// it at once.
const FlatValue* SaveFiles::find(std::string_view name, std::string_view key) {
    StorageResult error;
    File* file = fileFor(name, error);
    if (!file) return nullptr;
    const auto it = file->values.find(key);
    return it == file->values.end() ? nullptr : &it->second;
}

StorageResult SaveFiles::open(std::string_view name) {
    if (auto it = files_.find(name); it != files_.end()) {
        // A file that could not be read at its first open is read again: the fault may have passed.
        if (it->second.storage.unreadable()) load(it->second);
        return StorageResult::success();
    }
    StorageResult error;
    fileFor(name, error);
    // fileFor sets `error` only when it refuses the name; otherwise it keeps its default, which is
    // success.
    return error;
}

// Looks at the map only, whereas has() opens and loads the file as a side effect.
bool SaveFiles::isOpen(std::string_view name) const { return files_.find(name) != files_.end(); }

bool SaveFiles::has(std::string_view name, std::string_view key) { return find(name, key) != nullptr; }

std::string SaveFiles::loadString(std::string_view name, std::string_view key, std::string_view defaultValue) {
    const FlatValue* v = find(name, key);
    if (!v) return std::string(defaultValue);
    if (const auto* text = std::get_if<std::string>(v)) return *text;
    if (const auto* number = std::get_if<int64_t>(v)) return std::to_string(*number);
    return std::string(defaultValue);
}

int64_t SaveFiles::loadInt(std::string_view name, std::string_view key, int64_t defaultValue) {
    const FlatValue* v = find(name, key);
    if (!v) return defaultValue;
    if (const auto* number = std::get_if<int64_t>(v)) return *number;
    int64_t parsed = 0;
    // A text "42" reads as 42; "4.2" or "42 " falls through to the default.
    if (const auto* text = std::get_if<std::string>(v); text && parseWholeInt(*text, parsed)) return parsed;
    return defaultValue;
}

StorageResult SaveFiles::saveString(std::string_view name, std::string_view key, std::string_view value) {
    StorageResult error;
    File* file = fileFor(name, error);
    if (!file) return error;
    // Checked after fileFor, so a refused key or text still leaves the file open, with its values
    // unchanged.
    if (!isValidUtf8(key) || !isValidUtf8(value)) return StorageResult::failure("save key or text is not valid UTF-8");
    file->values.insert_or_assign(std::string(key), std::string(value));
    return StorageResult::success();
}

StorageResult SaveFiles::saveInt(std::string_view name, std::string_view key, int64_t value) {
    StorageResult error;
    File* file = fileFor(name, error);
    if (!file) return error;
    if (!isValidUtf8(key)) return StorageResult::failure("save key is not valid UTF-8");
    file->values.insert_or_assign(std::string(key), value);
    return StorageResult::success();
}

StorageResult SaveFiles::deleteKey(std::string_view name, std::string_view key) {
    StorageResult error;
    File* file = fileFor(name, error);
    if (!file) return error;
    // Deleting an absent key counts as success.
    if (const auto it = file->values.find(key); it != file->values.end()) file->values.erase(it);
    return StorageResult::success();
}

StorageResult SaveFiles::writeToStorage(std::string_view name) {
    StorageResult error;
    File* file = fileFor(name, error);
    if (!file) return error;
    return file->storage.write(dumpFlatObject(file->values));
}

void SaveFiles::setFaultHook(AtomicFaultHook hook) {
    faultHook_ = std::move(hook);
    for (auto& entry : files_) entry.second.storage.setFaultHook(faultHook_);
}

void SaveFiles::setReadFaultHook(ReadFaultHook hook) {
    readFaultHook_ = std::move(hook);
    // Values already loaded stay as they are; the hook matters at the next read, such as open() on
    // an unreadable file.
    for (auto& entry : files_) entry.second.storage.setReadFaultHook(readFaultHook_);
}

namespace {
SaveFiles* g_current = nullptr;
SaveFiles& defaultSaveFiles() {
    static SaveFiles s(defaultDataDir());
    return s;
}
}  // namespace

SaveFiles& saveFiles() { return g_current ? *g_current : defaultSaveFiles(); }
void setCurrentSaveFiles(SaveFiles* s) { g_current = s; }

}  // namespace engine
