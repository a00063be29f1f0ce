#pragma once
// A developer's empty compression-trial component of the app foundation; no scene adds it and it
// does nothing.

#include "platform/core/Component.h"

namespace duvuzev {

class TestCompression : public engine::Component {};

}  // namespace duvuzev
