#pragma once
// Sprite-named elements for the interface trees of the menus, popups and the in-match screen,
// beside the popup builders (PopupViewBuild): until a renderer draws real art, a sprite is a
// named id with one flat colour, so the id says which picture belongs there later.

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace duvuzev::popupview {

struct Sprite {
    std::string_view id;
    engine::Vec4 color;
};

// An image of the sprite; a hit target unless told otherwise (a hit target takes the presses
// aimed at what lies beneath it).
engine::Image& sprite(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                      engine::Vec2 size, const Sprite& look, bool hitTarget = true);
// A button drawn with the sprite; bind its onClick to the handler.
engine::Button& spriteButton(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                             engine::Vec2 size, const Sprite& look);
// A text: bound to `term` when one is given, else showing `initial`.
engine::Text& label(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, std::string_view term = {}, std::string initial = {});

}  // namespace duvuzev::popupview
