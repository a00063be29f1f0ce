#include "platform/nav/StaticColliderSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/nav/NavCollect.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {

// A plane has no edge; on the navigation side it is a floor wide enough for any arena.
constexpr float kPlaneHalfSize = 1000.f;

void appendCollider(NavGeometry& out, const Collider& c) {
    const ColliderShape& s = c.shape();
    const Transform& t = c.gameObject().transform();
    NavColliderShape shape;
    shape.localToWorld = t.localToWorldMatrix();
    shape.center = c.center();
    switch (s.kind) {
    case ShapeKind::Box:
        shape.kind = NavColliderShape::Kind::Box;
        shape.size = s.halfExtents * 2.f;
        break;
    case ShapeKind::Sphere:
        shape.kind = NavColliderShape::Kind::Sphere;
        shape.radius = s.radius;
        break;
    case ShapeKind::Capsule:
        shape.kind = NavColliderShape::Kind::Capsule;
        shape.radius = s.radius;
        shape.height = s.height;
        shape.axis = 1;
        break;
    case ShapeKind::Mesh:
        if (!s.mesh) return;
        shape.kind = NavColliderShape::Kind::Mesh;
        shape.meshVertices = &s.mesh->vertices;
        shape.meshIndices = &s.mesh->indices;
        break;
    case ShapeKind::Plane: {
        Vec3 p = t.transformPoint(c.center());
        out.addFloor(p.x - kPlaneHalfSize, p.z - kPlaneHalfSize, p.x + kPlaneHalfSize, p.z + kPlaneHalfSize, p.y);
        return;
    }
    }
    appendColliderShape(out, shape);
}

void walk(NavGeometry& out, const GameObject& obj) {
    // A map destroyed this frame is still active until the frame's end; the map loaded in its
    // place is what a rescan must see.
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    if (obj.layer() == layers::StaticObjects)
        for (const Collider* c : obj.getComponents<Collider>())
            if (c->isActiveAndEnabled() && !c->isTrigger()) appendCollider(out, *c);
    for (const GameObject* child : obj.children()) walk(out, *child);
}

}  // namespace

NavGeometry collectStaticColliders(Engine& engine) {
    NavGeometry out;
    for (const GameObject* root : engine.roots()) walk(out, *root);
    return out;
}

void useStaticCollidersForNavigation(Engine& engine) {
    Navigation::of(engine).setGeometrySource([](Engine& e) { return collectStaticColliders(e); });
}

}  // namespace engine
