#pragma once
// Turns the object once, when it starts, to face the camera (along the reverse of the camera's
// forward direction); it is not updated afterwards.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class LookAtCamera : public engine::Component {
public:
    engine::ObjectRef Camera;

    void onStart() override;
};

}  // namespace duvuzev
