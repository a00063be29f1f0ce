#pragma once
// A developer's empty test component, kept so scenes that carry it still load; it does nothing.

#include "platform/core/Component.h"

namespace duvuzev {

class Test : public engine::Component {};

}  // namespace duvuzev
