#pragma once
// Where the game keeps its files, and which names it accepts for them.

#include <filesystem>
#include <string_view>

#include "platform/storage/StorageResult.h"

namespace engine {

// The setting "paths.data_dir" when it is not empty, else $XDG_DATA_HOME/duvuzev (an absolute
// $XDG_DATA_HOME only), else $HOME/.local/share/duvuzev, else "duvuzev-data" in the working
// folder. Nothing is created here: the services create the folder on their first write.
std::filesystem::path defaultDataDir();

// A file name is a bare name inside the data folder. Refused: empty, longer than 200 bytes,
// '/', '\\', "..", a leading '.', control characters, invalid UTF-8, and names that would
// collide with the files storage makes beside them (ending ".bak" or ".tmp", holding
// ".corrupt-") or with the preferences file.
StorageResult checkStorageName(std::string_view name);

// True when `text` is well-formed UTF-8 (JSON files can hold nothing else).
bool isValidUtf8(std::string_view text);

}  // namespace engine
