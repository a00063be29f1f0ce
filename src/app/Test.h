#pragma once
// A developer's empty test component of the app foundation; no scene adds it and it does nothing.

#include "platform/core/Component.h"

namespace duvuzev {

class Test : public engine::Component {};

}  // namespace duvuzev
