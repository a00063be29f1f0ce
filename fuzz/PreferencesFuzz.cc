// Feeds arbitrary bytes to the preferences reader as the stored file and its backup. Whatever
// it keeps must be saved in a form it reads back whole, with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "StoredFileFuzz.h"
#include "platform/storage/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::StoredFile stored;
    stored.lay(engine::Preferences::kFileName, data, size);
    std::string sound;
    {
        engine::Preferences prefs(stored.dir());
        sound = prefs.getString("Game_Sound", "<none>") + "/" + std::to_string(prefs.getInt("Game_Sound", -7));
        if (!prefs.save()) std::abort();
    }
    engine::Preferences again(stored.dir());
    if (again.getString("Game_Sound", "<none>") + "/" + std::to_string(again.getInt("Game_Sound", -7)) != sound)
        std::abort();
    return 0;
}
