/*
 * Passes shape, centre and trigger changes on to the physics world, and joins or leaves it as the
 * component is enabled or disabled.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Collider::setShape(const ColliderShape& shape) {
    shape_ = shape;
    // The field is set first, since refreshShape receives only the collider.
    if (world_) world_->refreshShape(*this);
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    if (world_) world_->refreshShape(*this);
}

void Collider::setTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    if (world_) world_->refreshShape(*this);
}

Aabb Collider::bounds() const { return world_ ? world_->boundsOf(*this) : Aabb{}; }

void Collider::onEnable() { PhysicsWorld::of(engine()).add(*this); }

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

}  // namespace engine
