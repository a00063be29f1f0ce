/*
 * Thin builders that turn a Sprite into an image or a button, and a key or plain string into a
 * text, all on top of the PopupViewBuild helpers.
 */
#include "ui/popups/SpriteLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev::popupview {

engine::Image& sprite(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                      engine::Vec2 size, const Sprite& look, bool hitTarget) {
    // The id is a view, so a string of its own is made for the image.
    engine::Image& img = image(e, std::move(name), parent, pos, size, std::string(look.id), look.color);
    img.raycastTarget = hitTarget;
    return img;
}

engine::Button& spriteButton(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                             engine::Vec2 size, const Sprite& look) {
    // Relies on sprite's default of being a hit target; the button is added to the image's own
    // object.
    return sprite(e, std::move(name), parent, pos, size, look).gameObject().addComponent<engine::Button>();
}

engine::Text& label(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, std::string_view termKey, std::string initial) {
    // The term wins: when a key is given, `initial` is ignored.
    if (!termKey.empty()) return term(e, std::move(name), parent, pos, size, termKey);
    return text(e, std::move(name), parent, pos, size, std::move(initial));
}

}  // namespace duvuzev::popupview
