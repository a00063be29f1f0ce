#pragma once
// A spinning decoration: each frame it turns by the three speeds (degrees per frame, so the
// speed follows the frame rate) about the world axes.

#include "platform/core/Component.h"

namespace duvuzev {

class rotate : public engine::Component {
public:
    float XSpeed = 2.f;
    float YSpeed = 2.f;
    float ZSpeed = 2.f;

    void onUpdate() override;
};

}  // namespace duvuzev
