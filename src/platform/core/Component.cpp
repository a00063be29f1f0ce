/*
 * Reaches the transform, engine and registry through the owner that is set at attach, so a
 * component's constructor is too early for these calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || removed_) return;
    enabled_ = enabled;
    owner_->engine().objectRegistry().setComponentEnabled(*this, enabled);
}

}  // namespace engine
