#pragma once
// The plane a character moves in, given by a rotation: the identity is the horizontal
// x-z plane (world up is the plane's normal). Distances "in the plane" ignore the
// component along the normal, so a path over a slope is measured as seen from above.

#include "platform/core/Math.h"

namespace engine {

struct MovementPlane {
    Quat rotation = identityQuat();

    // Plane coordinates of a world point: x and z after undoing the rotation.
    Vec2 toPlane(const Vec3& p) const {
        const Vec3 local = glm::inverse(rotation) * p;
        return {local.x, local.z};
    }
};

}  // namespace engine
