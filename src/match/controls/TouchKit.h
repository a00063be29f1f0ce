#pragma once
// The on-screen controls of the in-match screen: the stick at the lower left, button A (fire,
// Action2) and button B (power-up, Action1) at the lower right, each button with its cool-down
// overlay (a radial fill that never catches a finger), wired into the controller.

namespace engine {
class GameObject;
class Engine;
}  // namespace engine

namespace duvuzev {

class InGameControllerManager;

// Builds the controls under `canvas` (the in-match canvas) and sets the controller's fields.
engine::GameObject* BuildTouchKit(engine::Engine& engine, engine::GameObject& canvas, InGameControllerManager& controller);

}  // namespace duvuzev
