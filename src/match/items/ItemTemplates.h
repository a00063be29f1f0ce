#pragma once
// The pick-up templates and the roulette of the in-match screen, made in code:
//
//   "Items/Gem_0" ... "Items/Gem_5", "Items/StarPoint_0", "Items/HealingKit_0", "Items/RandomBox_0":
//     a trigger sphere around the item (a character's capsule touching it takes it), the
//     pick-up component with its kind, and a render record per visible part.
//
//   ItemRoulette (under the in-match canvas, over the action button B in the lower-right
//   corner): five icons (Icon_Gold, Icon_Dash, Icon_HealKit, Icon_Gorvash, Icon_Drakmor at
//   the index of their kind), StartPos above the window, EndPos below it, and the two button
//   effects. Nothing of it takes presses: the button beneath stays pressable.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class ItemRoulette;

// Templates already registered are kept.
void registerItemTemplates(engine::Engine& engine);
// The power-up roulette, built on the power-up button of the touch controls.
ItemRoulette& buildItemRoulette(engine::Engine& engine, engine::GameObject& powerUpButton);

}  // namespace duvuzev
