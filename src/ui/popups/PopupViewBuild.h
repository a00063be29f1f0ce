#pragma once
// Small builders for the popup templates: every element of a popup is an interface object with
// a rectangle placed from the centre of its parent (canvas units of the 1024x600 popup canvas),
// so a later renderer draws the popup as it is laid out here. The menus and the in-match screen
// build their trees with the same helpers. Until a renderer draws real art, a sprite is a named
// id with one flat colour, so the id says which picture belongs there later.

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

// The root of a popup: the shell (hit-blocking shade and UIPopUpVisible, inactive) with a panel
// "Panel" in its middle; the popup's component goes on the root, its elements under the panel.
struct PopupRoot {
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
};
PopupRoot buildRoot(engine::Engine& e, std::string_view popupName, engine::Vec2 panelSize);

// An element at `pos` (from the parent's centre) of `size`.
engine::GameObject* element(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size);
// Anchors an element to a point of its parent (0..1 on each axis: a corner, an edge's middle)
// with its pivot on that same point, `pos` canvas units from it: it keeps its distance from that
// edge on every screen shape. Returns the element.
engine::GameObject& pin(engine::GameObject& element, engine::Vec2 corner, engine::Vec2 pos);
inline constexpr engine::Vec2 kTopLeft{0.f, 1.f};
inline constexpr engine::Vec2 kTop{0.5f, 1.f};
inline constexpr engine::Vec2 kTopRight{1.f, 1.f};
inline constexpr engine::Vec2 kLeft{0.f, 0.5f};
inline constexpr engine::Vec2 kRight{1.f, 0.5f};
inline constexpr engine::Vec2 kBottomLeft{0.f, 0.f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.f};
inline constexpr engine::Vec2 kBottomRight{1.f, 0.f};

// A text element (no hit target) showing `text`.
engine::Text& text(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                   engine::Vec2 size, std::string text = {});
// A text bound to a localisation term.
engine::Text& term(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                   engine::Vec2 size, std::string_view term);
// An image of a named sprite with a flat colour.
engine::Image& image(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                     engine::Vec2 size, std::string spriteId, engine::Vec4 color);
// A button with a background image and a label "Text" bound to `labelTerm` (none when empty).
engine::Button& button(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                       engine::Vec2 size, std::string_view labelTerm, engine::Vec4 color);

// A named sprite with its flat colour.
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

// Colours of the popups' plain look.
inline constexpr engine::Vec4 kPanelColor{0.16f, 0.18f, 0.24f, 1.f};
inline constexpr engine::Vec4 kYesColor{0.22f, 0.62f, 0.30f, 1.f};
inline constexpr engine::Vec4 kNoColor{0.70f, 0.25f, 0.22f, 1.f};
inline constexpr engine::Vec4 kPlainColor{0.35f, 0.40f, 0.50f, 1.f};
inline constexpr engine::Vec4 kIdleColor{0.45f, 0.45f, 0.45f, 1.f};

}  // namespace duvuzev::popupview
