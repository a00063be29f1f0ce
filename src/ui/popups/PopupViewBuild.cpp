/*
 * Builds popup trees from small steps that stack on each other: element makes a placed rectangle,
 * text and image add a component to it, and term, button, sprite, spriteButton and label build on
 * those. The component builders return the component rather than its object, so a caller can go on
 * setting it up or reach the object through gameObject(). The parent must exist before its
 * children are built.
 */
#include "ui/popups/PopupViewBuild.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "ui/layout/ScaleToFitParent.h"
#include "ui/popups/PopupShells.h"

namespace duvuzev::popupview {

// The shell comes first because the panel needs it as parent; the root is still inactive on
// return, so a screen can add its component and children before the popup is shown.
PopupRoot buildRoot(engine::Engine& e, std::string_view popupName, engine::Vec2 panelSize) {
    PopupRoot r;
    r.root = buildPopupShell(e, popupName);
    r.panel = element(e, "Panel", r.root, {0.f, 0.f}, panelSize);
    r.panel->addComponent<engine::Image>().color = kPanelColor;
    // A screen lower or narrower than the panel (a 19.5:9 phone, a 4:3 tablet) shows it whole.
    r.panel->addComponent<ScaleToFitParent>();
    return r;
}

engine::GameObject* element(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size) {
    engine::GameObject* obj = engine::createUiObject(e, std::move(name), parent);
    auto* rect = obj->getComponent<engine::RectTransform>();
    rect->setAnchoredPosition(pos);
    rect->setSizeDelta(size);
    return obj;
}

// Moves an element that is already built and must carry a RectTransform. With kTopRight and `pos`
// {-10, -10}, its top right corner sits 10 units left of and below the parent's top right corner.
engine::GameObject& pin(engine::GameObject& element, engine::Vec2 corner, engine::Vec2 pos) {
    auto* rect = element.getComponent<engine::RectTransform>();
    rect->setAnchors(corner, corner);
    rect->setPivot(corner);
    // This replaces the centre-based position given by element, and it is measured from the
    // anchors to the pivot, both of which are now at `corner`.
    rect->setAnchoredPosition(pos);
    return element;
}

engine::Text& text(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                   engine::Vec2 size, std::string text) {
    auto& t = element(e, std::move(name), parent, pos, size)->addComponent<engine::Text>();
    t.setText(std::move(text));
    return t;
}

engine::Text& term(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                   engine::Vec2 size, std::string_view term) {
    // The text starts empty; what it shows comes from the term set on the LocalizedText added to
    // the same object.
    engine::Text& t = text(e, std::move(name), parent, pos, size);
    t.gameObject().addComponent<engine::LocalizedText>().setTerm(term);
    return t;
}

engine::Image& image(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                     engine::Vec2 size, std::string spriteId, engine::Vec4 color) {
    auto& img = element(e, std::move(name), parent, pos, size)->addComponent<engine::Image>();
    img.setSpriteId(std::move(spriteId));
    img.color = color;
    return img;
}

engine::Button& button(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                       engine::Vec2 size, std::string_view labelTerm, engine::Vec4 color) {
    engine::GameObject* obj = element(e, std::move(name), parent, pos, size);
    obj->addComponent<engine::Image>().color = color;
    auto& b = obj->addComponent<engine::Button>();
    // The label is a child of the same size as the button, centred on it; an empty term creates no
    // child at all.
    if (!labelTerm.empty()) term(e, "Text", obj, {0.f, 0.f}, size, labelTerm);
    return b;
}

engine::Image& sprite(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                      engine::Vec2 size, const Sprite& look, bool hitTarget) {
    // The id is copied into a string, so `look` is needed only during this call.
    engine::Image& img = image(e, std::move(name), parent, pos, size, std::string(look.id), look.color);
    img.raycastTarget = hitTarget;
    return img;
}

engine::Button& spriteButton(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                             engine::Vec2 size, const Sprite& look) {
    // `hitTarget` is left at its default of true, so the image behind the button takes presses.
    return sprite(e, std::move(name), parent, pos, size, look).gameObject().addComponent<engine::Button>();
}

// The key is named `termKey` here because a parameter called `term` would hide the function called
// below. When a key is given, `initial` is ignored.
engine::Text& label(engine::Engine& e, std::string name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, std::string_view termKey, std::string initial) {
    if (!termKey.empty()) return term(e, std::move(name), parent, pos, size, termKey);
    return text(e, std::move(name), parent, pos, size, std::move(initial));
}

}  // namespace duvuzev::popupview
