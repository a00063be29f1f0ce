#pragma once
// The marker of obstacles: spawn points and bot destinations keep a clearance from every
// collider whose object or ancestor bears it. No fields, no behaviour.

#include "platform/core/Component.h"

namespace duvuzev {

class Wall_Factory : public engine::Component {};

}  // namespace duvuzev
