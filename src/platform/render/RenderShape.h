#pragma once
// The look of a visible object: one plain primitive with a flat colour, placed by the object's
// transform (and an optional local offset). Templates and maps are built in code, so every
// visible object carries one or more of these; a window draws them flat-shaded, headless runs
// only keep them. A disabled record, or one on an inactive object, is not drawn.
//
// Sizes are in the object's local units before its transform's scale:
//   Box       size = full extents (x, y, z)
//   Sphere    size.x = diameter
//   Capsule   size.x = diameter, size.y = full height (caps included), along local y
//   Cylinder  size.x = diameter, size.y = height, along local y; a translucent one (alpha below
//             1) is drawn as an open tube without its caps, as walls are (the zone's wall)
//   Ring      size.x = outer diameter, size.z = band width, flat in the local x-z plane
//   Plane     size.x, size.z = extents, flat in the local x-z plane, facing +y

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SceneDrawables.h"

namespace engine {

enum class RenderPrimitive { Box, Sphere, Capsule, Cylinder, Ring, Plane };

class RenderShape : public Component {
public:
    RenderShape() = default;
    RenderShape(RenderPrimitive primitive, Vec3 size, Vec4 color, Vec3 offset = {0.f, 0.f, 0.f})
        : primitive(primitive), size(size), color(color), offset(offset) {}

    RenderPrimitive primitive = RenderPrimitive::Box;
    Vec3 size{1.f, 1.f, 1.f};
    Vec4 color{1.f, 1.f, 1.f, 1.f};  // rgba, 0..1; alpha below 1 is drawn blended
    Vec3 offset{0.f, 0.f, 0.f};     // local offset from the object's origin

    // Listed for the renderer while shown (see SceneDrawables.h).
    void onEnable() override { listSceneDrawable(*this, SceneDrawKind::Shape); }
    void onDisable() override { unlistSceneDrawable(*this); }
};

const char* toString(RenderPrimitive p);

}  // namespace engine
