#pragma once
// One file on storage that is only ever replaced whole, so a crash or a full disk at any moment
// leaves either the old version or the new one, never a mix.
//
// Writing "<name>":
//   1. the bytes go to "<name>.tmp" in the same folder, which is flushed to the disk (fsync);
//   2. the current "<name>" becomes the backup "<name>.bak" (a hard link, so "<name>" itself is
//      never missing; a copy where links are not supported);
//   3. "<name>.tmp" is renamed over "<name>" and the folder is flushed.
// Loading "<name>": when it cannot be read or is refused by the caller's parser, it is
// reported through engine::log().fault, kept aside as "<name>.corrupt-<n>", and the backup is
// tried the same way; when the backup serves, "<name>" is restored from it at once.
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

// Which version a load used.
enum class LoadSource { Nothing, Primary, Backup };

class AtomicFile {
public:
    // Accepts the bytes of one version (and takes what it needs from them), or refuses them
    // with a reason.
    using Parser = std::function<bool(std::string_view bytes, std::string& why)>;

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
    // folder when it is missing. On failure the previous version is still in place.
    StorageResult write(std::string_view bytes);

    void setFaultHook(AtomicFaultHook hook) { faultHook_ = std::move(hook); }

private:
    bool stopAt(AtomicStage stage) const { return faultHook_ && !faultHook_(stage); }
    StorageResult rotateBackup();
    StorageResult replaceWith(std::string_view bytes, bool keepBackup);

    std::filesystem::path path_;
    AtomicFaultHook faultHook_;
    // Cleared when a refused "<name>" could not be set aside: rotating it would overwrite the
    // good backup with the bad file.
    bool backupRotation_ = true;
};

}  // namespace engine
