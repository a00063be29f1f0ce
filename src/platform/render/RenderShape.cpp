/*
 * Gives each primitive kind a fixed text; a value outside the enumeration falls out of the switch
 * and yields "?".
 */
#include "platform/render/RenderShape.h"

namespace engine {

const char* toString(RenderPrimitive p) {
    switch (p) {
        case RenderPrimitive::Box: return "Box";
        case RenderPrimitive::Sphere: return "Sphere";
        case RenderPrimitive::Capsule: return "Capsule";
        case RenderPrimitive::Cylinder: return "Cylinder";
        case RenderPrimitive::Ring: return "Ring";
        case RenderPrimitive::Plane: return "Plane";
    }
    return "?";
}

}  // namespace engine
