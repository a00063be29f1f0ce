#pragma once
// Feeds the navigation rescan from the collision world: every enabled, non-trigger collider
// on an active object of the "StaticObjects" layer becomes walkable or blocking geometry.

namespace engine {

class Engine;
struct NavGeometry;

// Walks the engine's objects now and returns their static collider geometry.
NavGeometry collectStaticColliders(Engine& engine);
// Makes collectStaticColliders the geometry source of the engine's navigation service.
void useStaticCollidersForNavigation(Engine& engine);

}  // namespace engine
