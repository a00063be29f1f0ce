#include "app/GizmosDrawSphere.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace duvuzev {

namespace {
float inverse(float s) { return s != 0.f ? 1.f / s : 0.f; }
}  // namespace

void GizmosDrawSphere::onCreate() {
    sphere_ = &gameObject().addComponent<engine::RenderShape>(engine::RenderPrimitive::Sphere,
                                                               engine::Vec3{1.f}, kYellow);
    ray_ = &gameObject().addComponent<engine::RenderShape>(engine::RenderPrimitive::Box, engine::Vec3{1.f}, kYellow);
    fit();
}

void GizmosDrawSphere::onEnable() {
    if (sphere_) sphere_->setEnabled(true);
    if (ray_) ray_->setEnabled(true);
    fit();
}

void GizmosDrawSphere::onLateUpdate() { fit(); }

void GizmosDrawSphere::onDisable() {
    if (sphere_) sphere_->setEnabled(false);
    if (ray_) ray_->setEnabled(false);
}

// The records are in local units before the object's scale: divide it out so the sphere and
// the ray keep their world sizes whatever the object's scale.
void GizmosDrawSphere::fit() {
    if (!sphere_ || !ray_) return;
    engine::Vec3 s = gameObject().transform().lossyScale();
    engine::Vec3 inv{inverse(s.x), inverse(s.y), inverse(s.z)};
    float diameter = 2.f * radius;
    sphere_->size = {diameter * inv.x, diameter * inv.x, diameter * inv.x};
    ray_->size = {kRayWidth * inv.x, kRayWidth * inv.y, kRayLength * inv.z};
    ray_->offset = {0.f, 0.f, 0.5f * kRayLength * inv.z};
}

}  // namespace duvuzev
