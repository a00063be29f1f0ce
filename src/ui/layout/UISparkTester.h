#pragma once
// Places an interface particle effect (on the same object) over its target and plays or stops
// it; the action buttons' effects use it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class UISparkTester : public engine::Component {
public:
    engine::ObjectRef target;

    void Play();
    void Stop();

private:
    void moveToTarget();
};

}  // namespace duvuzev
