#pragma once
// Brings the object's world scale back to `scale` once a second, whatever its parent's scale
// does (a character growing under its name bar): it steps out to the scene root keeping its
// world placement, takes `scale` as its own, and steps back in at the same sibling place.
// The timer lives from each enable until the object is disabled or destroyed.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class SetGlobalScale : public engine::Component {
public:
    engine::Vec3 scale{1.f, 1.f, 1.f};
    engine::ObjectRef parent;  // taken when enabled

    void onEnable() override;
    void Apply();
};

}  // namespace duvuzev
