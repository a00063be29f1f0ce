#pragma once
// One file on storage that is only ever replaced whole, so a crash or a full disk at any moment
// leaves either the old version or the new one, never a mix.
//
// Writing "<name>":
//   1. the bytes go to "<name>.tmp" in the same folder, which is flushed to the disk (fsync);
//   2. the current "<name>" becomes the backup "<name>.bak" (a hard link, so "<name>" itself is
//      never missing; a copy where links are not supported);
//   3. "<name>.tmp" is renamed over "<name>" and the folder is flushed.
// Loading "<name>": a version that was read whole but is refused by the caller's parser is
// reported through engine::log().fault, kept aside as "<name>.corrupt-<n>", and the backup is
// tried the same way; when the backup serves, "<name>" is restored from it at once. A version the
// parser could only repair (it dropped what it could not take) is unreadable too: it is kept
// aside the same way and a backup the parser accepts whole serves; with no such backup its
// repaired form is used and stored in its place. A version that cannot be opened or read (permission, I/O
// error, too many open files) is not corrupt: it is reported and left where it is, the backup
// serves if it can, and no write of this AtomicFile replaces it until a later load reads it.
//
// Lifetime: a plain value owned by its service; it holds no open file between calls.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/StorageResult.h"

namespace engine {

// Points of a write at which a test can stop it, as a crash there would.
enum class AtomicStage {
    TempWritten,    // the new bytes are flushed in "<name>.tmp"; nothing else is touched
    BackupRotated,  // "<name>.bak" now holds the previous version
    Replaced,       // "<name>" holds the new bytes; the folder is not flushed yet
};

// Returns false to stop the write at that stage (the write then reports a failure and leaves
// every file as a crash would).
using AtomicFaultHook = std::function<bool(AtomicStage)>;

// Points of a read at which a test can make it fail as the system would.
enum class ReadStage { Open, Read };
// Returns an errno (EACCES, EIO, EMFILE ...) for the read of `file` to fail with at that stage,
// or 0 to let it run.
using ReadFaultHook = std::function<int(ReadStage stage, const std::filesystem::path& file)>;

// Which version a load used.
enum class LoadSource { Nothing, Primary, Backup };

// What a parser made of the bytes of one version.
struct ParseOutcome {
    enum class Kind { Accepted, Repaired, Refused };
    Kind kind = Kind::Accepted;
    std::string why;       // Repaired and Refused: what was wrong, for the fault line
    std::string repaired;  // Repaired: the bytes to store in place of the damaged version

    static ParseOutcome accepted() { return {}; }
    static ParseOutcome refused(std::string why) { return {Kind::Refused, std::move(why), {}}; }
    static ParseOutcome repairedAs(std::string why, std::string bytes) {
        return {Kind::Repaired, std::move(why), std::move(bytes)};
    }
};

class AtomicFile {
public:
    // Takes what it needs from the bytes of one version (accepted or repaired), or refuses them.
    using Parser = std::function<ParseOutcome(std::string_view bytes)>;

    // Files bigger than this are refused unread: ours are a few kilobytes.
    static constexpr uintmax_t kMaxBytes = 16u << 20;

    explicit AtomicFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path backupPath() const;
    std::filesystem::path tempPath() const;

    // Loads the newest version that `parse` accepts (see above); `origin` names the service in
    // the fault lines. A missing file is Nothing and is not a fault.
    LoadSource load(const Parser& parse, std::string_view origin);

    // Replaces the file with `bytes`, keeping the previous version as the backup. Creates the
    // folder when it is missing. On failure the previous version is still in place. Refused
    // while the last load could not read "<name>".
    StorageResult write(std::string_view bytes);
    // The same, keeping no backup: for a file whose older version is worth nothing once it is
    // replaced (a report log cut down to its newest lines).
    StorageResult writeWithoutBackup(std::string_view bytes);
    // True when the last load could not read "<name>" (see above); a new load tries again.
    bool unreadable() const { return !unreadWhy_.empty(); }

    void setFaultHook(AtomicFaultHook hook) { faultHook_ = std::move(hook); }
    void setReadFaultHook(ReadFaultHook hook) { readFault_ = std::move(hook); }

private:
    bool stopAt(AtomicStage stage) const { return faultHook_ && !faultHook_(stage); }
    StorageResult writeKeeping(std::string_view bytes, bool backup);
    StorageResult rotateBackup();
    StorageResult replaceWith(std::string_view bytes, bool keepBackup);

    std::filesystem::path path_;
    AtomicFaultHook faultHook_;
    ReadFaultHook readFault_;
    // Cleared when a refused "<name>" could not be set aside: rotating it would overwrite the
    // good backup with the bad file.
    bool backupRotation_ = true;
    // Set when the backup could not be read at load: no rotation replaces it in this run.
    bool backupUnreadable_ = false;
    // Why "<name>" could not be read at the last load; empty when it could.
    std::string unreadWhy_;
};

}  // namespace engine
