#pragma once
// The gun inside a character model: its fire point (the muzzle) is set on the model.
// Lifetime: a component inside the model object.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class Gun_X : public engine::Component {
public:
    engine::ObjectRef gunFirePos;
};

}  // namespace duvuzev
