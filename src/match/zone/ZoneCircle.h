#pragma once
// A marker of a zone circle: its object's position is the centre.

#include "platform/core/Component.h"

namespace duvuzev {

class ZoneCircle : public engine::Component {
public:
    float Radius = 0;
};

}  // namespace duvuzev
