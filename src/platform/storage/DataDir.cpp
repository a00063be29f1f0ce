/*
 * Chooses the folder for the game's files and decides which file names storage accepts.
 * defaultDataDir tries the setting, then the environment, then a relative folder, and touches no
 * disk. checkStorageName runs a name through a series of refusals, with isValidUtf8 as one of
 * them, and the first that applies supplies the error text.
 */
#include "platform/storage/DataDir.h"

#include <cstdlib>
#include <string>

#include "platform/core/Settings.h"

namespace engine {

namespace {
constexpr size_t kMaxNameBytes = 200;  // leaves room for ".corrupt-<n>" within 255

bool endsWith(std::string_view text, std::string_view tail) {
    // The size test must come first, or the subtraction would wrap for a text shorter than the
    // tail.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}
}  // namespace

std::filesystem::path defaultDataDir() {
    if (std::string configured = settings().getString("paths.data_dir"); !configured.empty()) return configured;
    // An empty or relative value is passed over, and the search moves on to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "duvuzev";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "duvuzev";
    }
    return "duvuzev-data";
}

// Decodes one sequence per round: the lead byte gives the number of continuation bytes and the top
// bits, and each continuation byte adds six more. C3 A9 gives 0x03, then 0xE9, which is accepted.
bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            // A continuation byte in the lead position, or a byte from F8 up, cannot start a
            // sequence.
            return false;
        }
        if (i + extra >= text.size()) return false;  // truncated sequence
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        // The minimum is looked up by the number of continuation bytes. C0 80 decodes to 0, below
        // the 0x80 that two bytes must reach, so it is refused as overlong.
        if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

StorageResult checkStorageName(std::string_view name) {
    const std::string quoted = "file name \"" + std::string(name.substr(0, 64)) + "\"";
    if (name.empty()) return StorageResult::failure("empty file name");
    if (name.size() > kMaxNameBytes) return StorageResult::failure("file name longer than 200 bytes");
    for (char ch : name) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return StorageResult::failure("file name with a control character");
        if (ch == '/' || ch == '\\') return StorageResult::failure(quoted + " is not a bare name (has a separator)");
    }
    if (!isValidUtf8(name)) return StorageResult::failure("file name is not valid UTF-8");
    // Two dots are refused anywhere, so "a..b" fails as well.
    if (name.find("..") != std::string_view::npos) return StorageResult::failure(quoted + " holds \"..\"");
    // front() needs a non-empty name, which the first check guarantees.
    if (name.front() == '.') return StorageResult::failure(quoted + " starts with '.'");
    if (endsWith(name, ".bak") || endsWith(name, ".tmp") || name.find(".corrupt-") != std::string_view::npos ||
        name == "preferences.json") {
        return StorageResult::failure(quoted + " is reserved for storage's own files");
    }
    return StorageResult::success();
}

}  // namespace engine
