#pragma once
// The root component of every character model: names the model's gun, whose fire point is
// where a shot starts and where the muzzle effect shows.
// Lifetime: a component of the model object, destroyed with the model at every model change.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class Gun_X;

class Character_X : public engine::Component {
public:
    engine::Ref<Gun_X> gunX;
};

}  // namespace duvuzev
