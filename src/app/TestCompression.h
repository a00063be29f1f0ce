#pragma once
// A developer's empty compression-trial component, kept so scenes that carry it still load; it
// does nothing.

#include "platform/core/Component.h"

namespace duvuzev {

class TestCompression : public engine::Component {};

}  // namespace duvuzev
