// Feeds arbitrary bytes to the save-file reader as a stored file and its backup. Whatever it
// keeps must be stored again in a form it reads back whole, with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "StoredFileFuzz.h"
#include "platform/storage/SaveFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::StoredFile stored;
    constexpr const char* kName = "arbszPsOCg.es";
    stored.lay(kName, data, size);
    engine::SaveFiles files(stored.dir());
    (void)files.open(kName);
    const std::string kept = files.loadString(kName, "USD_Item_ETC_Gold", "<none>");
    if (!files.writeToStorage(kName)) std::abort();
    engine::SaveFiles again(stored.dir());
    if (again.loadString(kName, "USD_Item_ETC_Gold", "<none>") != kept) std::abort();
    return 0;
}
