#pragma once
// One back-key stack entry: where the popup was shown, its name, and its view (a weak handle:
// a destroyed view reads empty).

#include <string>

#include "platform/core/Ref.h"

namespace duvuzev {

struct Data_BackKeyManager {
    std::string location;
    std::string popupName;
    engine::ObjectRef go;
};

}  // namespace duvuzev
