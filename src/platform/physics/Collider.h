#pragma once
// A collision shape on a GameObject. One component class for every shape kind (sphere, upright
// capsule, box, plane, triangle mesh), chosen by its ColliderShape, so trigger hooks and queries
// hand out one type.
//
// The collider is in the physics world while it is enabled and its object is active in
// hierarchy: registered in onEnable, removed in onDisable (also on destroy), and the removal
// raises onTriggerExit on the other side of every contact it had. Its world pose is its object's
// world transform (position, rotation, lossy scale) plus the centre offset, and its layer is the
// object's layer; the physics world reads both before every query and every step, so a teleport
// is seen at once. Shape, centre and trigger flag changes apply at once.
//
// Lifetime: owned by its GameObject like any component.

#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider() = default;
    explicit Collider(const ColliderShape& shape, bool isTrigger = false, const Vec3& center = Vec3(0.f))
        : shape_(shape), center_(center), isTrigger_(isTrigger) {}

    const ColliderShape& shape() const { return shape_; }
    void setShape(const ColliderShape& shape);
    void setSphere(float radius) { setShape(ColliderShape::sphere(radius)); }
    void setCapsule(float radius, float height) { setShape(ColliderShape::capsule(radius, height)); }
    void setBox(const Vec3& halfExtents) { setShape(ColliderShape::box(halfExtents)); }
    void setPlane() { setShape(ColliderShape::plane()); }
    void setMesh(std::shared_ptr<const TriangleMesh> mesh) { setShape(ColliderShape::triangles(std::move(mesh))); }

    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool isTrigger);

    // The world record while registered; empty otherwise.
    ColliderId id() const { return id_; }
    bool registered() const { return id_.valid(); }
    // World bounds of the shape as placed now (empty box while not registered).
    Aabb bounds() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    ColliderShape shape_;
    Vec3 center_{0.f};
    bool isTrigger_ = false;
    ColliderId id_{};
    PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace engine
