#pragma once
// A scratch data folder for the save-file and preferences readers: each input is written there
// as the stored file (and, from its second half, as the backup) and read back by the service.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace fuzzing {

class StoredFile {
public:
    StoredFile() {
        // In memory where the system has it: every read-back is written and flushed first.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "duvuzev-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        engine::setCurrentLog(&log_);  // no sink: fault lines are dropped
    }
    ~StoredFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The first byte picks where the input splits into file and backup (no backup when 0).
    void lay(std::string_view name, const uint8_t* data, size_t size) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_);
        if (size == 0) return;
        const size_t split = data[0] == 0 ? size : 1 + (size - 1) * data[0] / 256;
        write(dir_ / std::string(name), std::string_view(reinterpret_cast<const char*>(data) + 1, split - 1));
        if (split < size)
            write(dir_ / (std::string(name) + ".bak"),
                  std::string_view(reinterpret_cast<const char*>(data) + split, size - split));
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    static void write(const std::filesystem::path& p, std::string_view bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    std::filesystem::path dir_;
    engine::Log log_;
};

}  // namespace fuzzing
