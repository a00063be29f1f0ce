/*
 * Builds the load and save sequences of one file from small POSIX helpers that return a state or a
 * StorageResult with ready error text. Two flags and one message link loading to saving: load sets
 * them from what it found, and writeKeeping consults them before it replaces the file or rotates
 * its backup. Saves and the restores done by load both go through replaceWith, where the order of
 * flush, rotation and rename keeps a whole version on disk.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAsideSlots = 999;

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// Reads errno, so it must run before close, unlink or another call can change it; the callers
// build their message first and clean up after.
std::string sysError(std::string_view what, const fs::path& p) {
    return std::string(what) + " " + quoted(p) + ": " + std::strerror(errno);
}

// Appends to the whole name instead of swapping the extension: save.json becomes save.json.bak.
// The result stays in the same folder, which rename needs because it cannot cross file systems.
fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// Unreadable: the system would not give the bytes (a passing fault, maybe); Unfit: the file is
// there but is not one of ours (not a regular file, far too big), like bytes that do not parse.
enum class ReadState { Ok, Missing, Unreadable, Unfit };

struct ReadResult {
    ReadState state = ReadState::Unreadable;
    std::string bytes;
    std::string error;
};

int injected(const ReadFaultHook& fault, ReadStage stage, const fs::path& p) { return fault ? fault(stage, p) : 0; }

ReadResult readWhole(const fs::path& p, const ReadFaultHook& fault) {
    ReadResult r;
    int fd = -1;
    if (const int e = injected(fault, ReadStage::Open, p); e != 0)
        errno = e;
    else
        fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT means there is no file. If a refusal such as EACCES passed for Missing, a
        // later save could replace a file nobody had read.
        r.state = errno == ENOENT ? ReadState::Missing : ReadState::Unreadable;
        r.error = sysError("cannot open", p);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = sysError("cannot inspect", p);
    } else if (!S_ISREG(st.st_mode)) {
        r.state = ReadState::Unfit;
        r.error = "not a regular file";
    } else if (static_cast<uintmax_t>(st.st_size) > AtomicFile::kMaxBytes) {
        // Checked before the buffer is sized, so a huge file costs no memory. The limit is 16 *
        // 1048576 = 16777216 bytes: a file of exactly that size is read, one byte more is Unfit.
        r.state = ReadState::Unfit;
        r.error = "larger than " + std::to_string(AtomicFile::kMaxBytes) + " bytes";
    } else {
        r.bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        // read may return fewer bytes than asked: for 10 bytes it may give 6 and then 4, moving
        // done to 6 and 10. An empty file skips the loop and is Ok, leaving the verdict to the
        // parser.
        while (done < r.bytes.size()) {
            ssize_t n = -1;
            if (const int e = injected(fault, ReadStage::Read, p); e != 0)
                errno = e;
            else
                n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.error = sysError("cannot read", p);
                break;
            }
            // End of file before the size fstat gave. The state stays Unreadable, so load leaves
            // the file in place instead of treating it as corrupt.
            if (n == 0) {
                r.error = "short read of " + quoted(p) + ": it shrank while it was read";
                break;
            }
            done += static_cast<size_t>(n);
        }
        if (done == r.bytes.size()) r.state = ReadState::Ok;
    }
    ::close(fd);
    return r;
}

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes `bytes` to a fresh file at `p` (never through a link left there) and flushes it.
StorageResult writeFlushed(const fs::path& p, std::string_view bytes) {
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) return StorageResult::failure(sysError("cannot remove", p));
    // Mode 0600 goes with the file through the later rename, so the final file is readable and
    // writable by its owner only.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return StorageResult::failure(sysError("cannot create", p));
    // The flush comes before any rename: without it a crash could leave the final name on a file
    // whose bytes never reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    std::string error = ok ? std::string() : sysError("cannot write", p);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = sysError("cannot close", p);
    }
    if (!ok) {
        ::unlink(p.c_str());
        return StorageResult::failure(error);
    }
    return StorageResult::success();
}

StorageResult flushFolder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return StorageResult::failure(sysError("cannot open folder", dir));
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as it gets.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const std::string error = ok ? std::string() : sysError("cannot flush folder", dir);
    ::close(fd);
    return ok ? StorageResult::success() : StorageResult::failure(error);
}

// lstat does not follow links, so a dangling link counts as taken. So does a name that cannot be
// checked, which keeps setAside from renaming over something it could not see.
bool pathTaken(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

// Renames `p` to the first free "<p>.corrupt-<n>"; the new path, or empty when that failed.
fs::path setAside(const fs::path& p) {
    // rename would silently replace an existing target, so taken slots are skipped: with
    // .corrupt-1 and .corrupt-2 present the file becomes .corrupt-3. A failed rename ends the
    // search at once with an empty path, as does running out of slots.
    for (int n = 1; n <= kMaxAsideSlots; ++n) {
        fs::path target = withSuffix(p, ".corrupt-" + std::to_string(n));
        if (pathTaken(target)) continue;
        if (::rename(p.c_str(), target.c_str()) == 0) return target;
        return {};
    }
    return {};
}

}  // namespace

AtomicFile::AtomicFile(fs::path path) : path_(std::move(path)) {}

fs::path AtomicFile::backupPath() const { return withSuffix(path_, ".bak"); }
fs::path AtomicFile::tempPath() const { return withSuffix(path_, ".tmp"); }

// May call parse up to three times, so the parser must replace what it took before, not add to it.
// Whenever a version serves, the last call was on that version's bytes. A missing primary returns
// before the backup is looked at.
LoadSource AtomicFile::load(const Parser& parse, std::string_view origin) {
    unreadWhy_.clear();
    ReadResult primary = readWhole(path_, readFault_);
    if (primary.state == ReadState::Missing) return LoadSource::Nothing;

    std::string why;
    std::string primaryNote;  // what became of "<name>"
    bool mayRestore = false;  // whether "<name>" may be replaced by the version that serves
    if (primary.state == ReadState::Unreadable) {
        // Not corrupt, only not readable now: setting it aside or writing over it would lose it.
        unreadWhy_ = primary.error;
        why = primary.error;
        primaryNote = "left in place, and no save of this run replaces it";
    } else {
        const ParseOutcome outcome =
            primary.state == ReadState::Ok ? parse(primary.bytes) : ParseOutcome::refused(primary.error);
        if (outcome.kind == ParseOutcome::Kind::Accepted) return LoadSource::Primary;
        const fs::path aside = setAside(path_);
        if (aside.empty()) backupRotation_ = false;
        primaryNote = aside.empty() ? "could not be set aside" : "kept as " + quoted(aside);
        mayRestore = !aside.empty();  // never overwrite a file we could not keep
        if (outcome.kind == ParseOutcome::Kind::Repaired) {
            // A value the file cannot hold means the file is not what we wrote: a backup that
            // reads whole is the safer version. Only without one is the rest of it used.
            ReadResult backup = readWhole(backupPath(), readFault_);
            if (backup.state == ReadState::Unreadable) backupUnreadable_ = true;
            // Only a backup accepted whole wins here; one that itself needs repair is passed over
            // for the repaired primary.
            if (backup.state == ReadState::Ok && parse(backup.bytes).kind == ParseOutcome::Kind::Accepted) {
                log().fault(origin, "cannot read " + quoted(path_) + " (" + outcome.why + "); " + primaryNote +
                                        "; using its backup");
                // No rotation on this restore: the .bak file is the good copy and must stay as it
                // is. A failed restore is only logged, since the parser already holds the data.
                if (mayRestore)
                    if (StorageResult restored = replaceWith(backup.bytes, false); !restored)
                        log().fault(origin, "cannot restore " + quoted(path_) + " from its backup: " + restored.error);
                return LoadSource::Backup;
            }
            parse(primary.bytes);  // the parser keeps what it takes: take this version's again
            log().fault(origin, quoted(path_) + ": " + outcome.why + "; " + primaryNote +
                                    "; no good backup, so the rest of it is used");
            if (mayRestore)
                if (StorageResult stored = replaceWith(outcome.repaired, false); !stored)
                    log().fault(origin, "cannot store the repaired " + quoted(path_) + ": " + stored.error);
            return LoadSource::Primary;
        }
        why = outcome.why;
    }

    // Reached when the primary was unreadable or refused. With nothing usable from it, even a
    // backup that needs repair is taken.
    ReadResult backup = readWhole(backupPath(), readFault_);
    std::string backupWhy = backup.error;
    if (backup.state == ReadState::Ok) {
        const ParseOutcome outcome = parse(backup.bytes);
        if (outcome.kind != ParseOutcome::Kind::Refused) {
            log().fault(origin, "cannot read " + quoted(path_) + " (" + why + "); " + primaryNote + "; using its backup" +
                                    (outcome.kind == ParseOutcome::Kind::Repaired ? " (" + outcome.why + ")" : ""));
            if (!mayRestore) return LoadSource::Backup;
            const std::string& bytes = outcome.kind == ParseOutcome::Kind::Repaired ? outcome.repaired : backup.bytes;
            if (StorageResult restored = replaceWith(bytes, false); !restored) {
                log().fault(origin, "cannot restore " + quoted(path_) + " from its backup: " + restored.error);
            }
            return LoadSource::Backup;
        }
        backupWhy = outcome.why;
    }

    std::string backupNote = "no backup";
    if (backup.state == ReadState::Unreadable) {
        backupUnreadable_ = true;
        backupNote = "its backup cannot be read either (" + backupWhy + "), left in place";
    } else if (backup.state != ReadState::Missing) {
        const fs::path backupAside = setAside(backupPath());
        backupNote = "its backup is unreadable too (" + backupWhy + "), " +
                     (backupAside.empty() ? std::string("could not be set aside") : "kept as " + quoted(backupAside));
    }
    log().fault(origin, "cannot read " + quoted(path_) + " (" + why + "); " + primaryNote + "; " + backupNote +
                            "; starting empty");
    return LoadSource::Nothing;
}

StorageResult AtomicFile::write(std::string_view bytes) { return writeKeeping(bytes, true); }

StorageResult AtomicFile::writeWithoutBackup(std::string_view bytes) { return writeKeeping(bytes, false); }

// Refuses before touching the disk when the last load could not read the file. A backup is rotated
// only if the caller wants one and neither flag from load forbids it.
StorageResult AtomicFile::writeKeeping(std::string_view bytes, bool backup) {
    if (unreadable())
        return StorageResult::failure("not written: " + quoted(path_) + " could not be read when it was loaded (" +
                                      unreadWhy_ + "), so it is not replaced");
    std::error_code ec;
    if (const fs::path dir = path_.parent_path(); !dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) return StorageResult::failure("cannot create folder " + quoted(dir) + ": " + ec.message());
    }
    StorageResult r = replaceWith(bytes, backup && backupRotation_ && !backupUnreadable_);
    // The file now holds a good version, so the next write may rotate again. After a refused file
    // that could not be set aside, the first write skips the backup and the second keeps one.
    if (r) backupRotation_ = true;
    return r;
}

StorageResult AtomicFile::rotateBackup() {
    if (!pathTaken(path_)) return StorageResult::success();  // nothing to keep yet
    // link fails if its target exists, so the link gets a staging name and rename then swaps it
    // over the old backup. The old backup stays whole until that moment.
    const fs::path staging = withSuffix(path_, ".bak.tmp");
    const fs::path backup = backupPath();
    if (::unlink(staging.c_str()) != 0 && errno != ENOENT) {
        return StorageResult::failure(sysError("cannot remove", staging));
    }
    if (::link(path_.c_str(), staging.c_str()) != 0) {
        // No hard links here (some file systems): copy the current version instead.
        ReadResult current = readWhole(path_, readFault_);
        if (current.state != ReadState::Ok) return StorageResult::failure(current.error);
        if (StorageResult w = writeFlushed(staging, current.bytes); !w) return w;
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        StorageResult failed = StorageResult::failure(sysError("cannot rename", staging));
        ::unlink(staging.c_str());
        return failed;
    }
    // rename() does nothing when both names already link one file; drop the staging name then.
    ::unlink(staging.c_str());
    return StorageResult::success();
}

// Say the file holds A, the backup B, and C is written with keepBackup. The flushed .tmp holds C;
// rotation makes the backup A as well; the rename makes the file C. Rotation must come before the
// rename, which takes the name away from A.
StorageResult AtomicFile::replaceWith(std::string_view bytes, bool keepBackup) {
    const fs::path temp = tempPath();
    if (StorageResult w = writeFlushed(temp, bytes); !w) return w;
    if (stopAt(AtomicStage::TempWritten)) return StorageResult::failure("write interrupted after the temporary file");

    if (keepBackup) {
        // A missing backup must not cost the player the new save: report it and go on.
        if (StorageResult b = rotateBackup(); !b) log().fault("AtomicFile", "backup of " + quoted(path_) + " not kept: " + b.error);
    }
    if (stopAt(AtomicStage::BackupRotated)) return StorageResult::failure("write interrupted after the backup");

    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        StorageResult failed = StorageResult::failure(sysError("cannot replace", path_));
        ::unlink(temp.c_str());
        return failed;
    }
    if (stopAt(AtomicStage::Replaced)) return StorageResult::failure("write interrupted before the folder was flushed");
    return flushFolder(path_.parent_path());
}

}  // namespace engine
