/*
 * Registers builders for the pick-up objects under their resource paths and assembles the
 * roulette's UI tree on the power-up button. Each pick-up builder starts from item(), which makes
 * the root with its trigger, then adds one pick-up component and gives the visible parts their
 * shapes through look(). buildItemRoulette instead builds at once: positions and icons are filled
 * in first, and RouletteBuilt fires last, so its listeners receive a roulette that is ready to
 * use.
 */
#include "match/items/ItemTemplates.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "match/flow/MatchEvents.h"
#include "match/items/ActionItemTrigger.h"
#include "match/items/Gem_X.h"
#include "match/items/HealingKit_X.h"
#include "match/items/ItemRoulette.h"
#include "match/items/RandomBox_X.h"
#include "match/items/StarPoint_X.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderShape.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/RectMask.h"

namespace duvuzev {

namespace {

using engine::RenderPrimitive;
using engine::RenderShape;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Radius of every pick-up's trigger: reached by a character running over the item.
constexpr float kTriggerRadius = 0.9f;
// How long a button effect bursts before it ends by itself.

engine::GameObject* item(engine::Engine& e, const std::string& name) {
    engine::GameObject* root = e.createObject(name);
    // The sphere's centre sits 0.6 above the root, so with radius 0.9 it reaches from 0.3 below
    // the root to 1.5 above it.
    root->addComponent<engine::Collider>(engine::ColliderShape::sphere(kTriggerRadius), true, Vec3(0.f, 0.6f, 0.f));
    return root;
}

// The pick-ups are laid out at a metre or so and drawn at the characters' scale (a gem about
// half a character's width); their triggers keep their radius.
constexpr float kItemLookScale = 2.5f;

// Size and offset are scaled together, so the parts of one item keep their arrangement: an offset
// of 0.8 is drawn at 2.0. Each call adds a further RenderShape, which is how one object comes to
// carry two shapes.
void look(engine::GameObject* o, RenderPrimitive p, Vec3 size, Vec4 color, Vec3 offset = Vec3(0.f)) {
    o->addComponent<RenderShape>(p, size * kItemLookScale, color, offset * kItemLookScale);
}

// The kind serves as the name's suffix and, by a plain cast, as the GemType, so the enum's values
// must follow the numbering of the template paths.
engine::GameObject* buildGem(engine::Engine& e, int kind, Vec4 color) {
    engine::GameObject* root = item(e, fmt::format("Gem_{0}", kind));
    root->addComponent<Gem_X>().gemType = static_cast<GameDefine::GemType>(kind);
    // Rarer kinds are larger: the gold and score rise with the kind.
    const float s = 0.5f + 0.08f * static_cast<float>(kind);
    // Kind 0 has s = 0.5 and is drawn 1.25 wide; kind 5 has s = 0.9 and is drawn 2.25 wide. The
    // height is 1.3 times the width.
    look(root, RenderPrimitive::Sphere, {s, s * 1.3f, s}, color, {0.f, 0.6f, 0.f});
    return root;
}

engine::GameObject* buildStarPoint(engine::Engine& e) {
    engine::GameObject* root = item(e, "StarPoint_0");
    root->addComponent<StarPoint_X>();
    look(root, RenderPrimitive::Sphere, {0.9f, 0.9f, 0.3f}, {1.f, 0.95f, 0.35f, 1.f}, {0.f, 0.8f, 0.f});
    look(root, RenderPrimitive::Ring, {1.4f, 0.f, 0.15f}, {1.f, 0.85f, 0.2f, 0.8f}, {0.f, 0.05f, 0.f});
    return root;
}

engine::GameObject* buildHealingKit(engine::Engine& e) {
    engine::GameObject* root = item(e, "HealingKit_0");
    root->addComponent<HealingKit_X>();
    look(root, RenderPrimitive::Box, {1.f, 0.6f, 0.8f}, {0.95f, 0.95f, 0.95f, 1.f}, {0.f, 0.3f, 0.f});
    engine::GameObject* cross = e.createObject("Cross", root);
    // Two bars, one long in x and one long in z, form the cross. The kit's body ends at 0.6 and
    // the bars span 0.595 to 0.645, so they sink slightly into the lid and leave no gap under
    // them.
    look(cross, RenderPrimitive::Box, {0.6f, 0.05f, 0.2f}, {0.9f, 0.1f, 0.1f, 1.f}, {0.f, 0.62f, 0.f});
    look(cross, RenderPrimitive::Box, {0.2f, 0.05f, 0.6f}, {0.9f, 0.1f, 0.1f, 1.f}, {0.f, 0.62f, 0.f});
    return root;
}

engine::GameObject* buildRandomBox(engine::Engine& e) {
    engine::GameObject* root = item(e, "RandomBox_0");
    root->addComponent<RandomBox_X>();
    // The offset is half the cube's height, which rests its underside on the root's level. Change
    // both together when resizing the box.
    look(root, RenderPrimitive::Box, {1.1f, 1.1f, 1.1f}, {0.6f, 0.35f, 0.85f, 1.f}, {0.f, 0.55f, 0.f});
    engine::GameObject* mark = e.createObject("Mark", root);
    look(mark, RenderPrimitive::Sphere, {0.35f, 0.35f, 0.35f}, {1.f, 1.f, 0.4f, 1.f}, {0.f, 1.3f, 0.f});
    return root;
}

// The first builder for a path wins, so calling registerItemTemplates again on the same engine
// replaces nothing.
void registerOnce(engine::Engine& e, const std::string& path, engine::Resources::TemplateBuilder b) {
    if (!e.resources().hasTemplate(path)) e.resources().registerTemplate(path, std::move(b));
}

// The object must already have a RectTransform, since the pointer is used unchecked; the callers
// here pass objects made by createUiObject.
engine::RectTransform& rect(engine::GameObject* o, Vec2 pos, Vec2 size) {
    auto* rt = o->getComponent<engine::RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return *rt;
}

// The name doubles as the sprite's id: "Icon_Gold" loads "UI/ItemRoulette/Icon_Gold". Renaming an
// icon therefore changes the picture it asks for.
engine::GameObject* image(engine::Engine& e, const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size,
                          Vec4 color) {
    engine::GameObject* o = engine::createUiObject(e, name, parent);
    rect(o, pos, size);
    auto& img = o->addComponent<engine::Image>();
    img.setSpriteId(std::string("UI/ItemRoulette/") + name);
    img.color = color;
    // With this off the icon takes no presses, and they reach the button underneath.
    img.raycastTarget = false;
    return o;
}

}  // namespace

void registerItemTemplates(engine::Engine& engine) {
    // Indexed by gem kind without a check, so kGemTypeCount must not exceed the six colours; a new
    // kind needs its colour here first.
    const std::array<Vec4, 6> gemColors = {Vec4(0.3f, 0.8f, 1.f, 1.f), Vec4(0.3f, 1.f, 0.4f, 1.f),
                                           Vec4(1.f, 0.9f, 0.2f, 1.f), Vec4(1.f, 0.5f, 0.1f, 1.f),
                                           Vec4(0.9f, 0.2f, 0.9f, 1.f), Vec4(1.f, 0.15f, 0.2f, 1.f)};
    for (int i = 0; i < GameDefine::kGemTypeCount; ++i) {
        const Vec4 c = gemColors[static_cast<size_t>(i)];
        // The index and colour are captured by value because the builder outlives this pass of the
        // loop.
        registerOnce(engine, fmt::format("Items/Gem_{0}", i), [i, c](engine::Engine& e) { return buildGem(e, i, c); });
    }
    registerOnce(engine, "Items/StarPoint_0", buildStarPoint);
    registerOnce(engine, "Items/HealingKit_0", buildHealingKit);
    registerOnce(engine, "Items/RandomBox_0", buildRandomBox);
}

ItemRoulette& buildItemRoulette(engine::Engine& e, engine::GameObject& powerUpButton) {
    // On the power-up button, centred, so it keeps to the button wherever the screen's sizing
    // rule puts it.
    engine::GameObject* root = engine::createUiObject(e, "ItemRoulette", &powerUpButton);
    rect(root, {0.f, 0.f}, {100.f, 100.f});
    auto& roulette = root->addComponent<ItemRoulette>();
    engine::GameObject* window = engine::createUiObject(e, "Window", root);
    rect(window, {0.f, 0.f}, {80.f, 80.f});
    // Icons show only inside the window: they enter at its top and leave at its bottom.
    window->addComponent<engine::RectMask>();
    engine::GameObject* start = engine::createUiObject(e, "StartPos", window);
    // A 64-high icon centred at 90 spans 58 to 122, while the window's upper edge is at 40, so the
    // icon is fully hidden at this point. EndPos mirrors it below. A larger icon or window needs
    // these distances checked again.
    rect(start, {0.f, 90.f}, {1.f, 1.f});
    engine::GameObject* end = engine::createUiObject(e, "EndPos", window);
    rect(end, {0.f, -90.f}, {1.f, 1.f});
    roulette.startPos = start;
    roulette.endPos = end;
    // One icon per kind, at the index of its ActionItemType.
    const std::array<std::pair<const char*, Vec4>, ActionItemTrigger::kKindCount> icons = {
        std::pair{"Icon_Gold", Vec4(1.f, 0.85f, 0.2f, 1.f)}, std::pair{"Icon_Dash", Vec4(0.4f, 0.9f, 1.f, 1.f)},
        std::pair{"Icon_HealKit", Vec4(0.95f, 0.3f, 0.3f, 1.f)}, std::pair{"Icon_Gorvash", Vec4(0.5f, 0.8f, 0.3f, 1.f)},
        std::pair{"Icon_Drakmor", Vec4(0.6f, 0.3f, 0.9f, 1.f)}};
    // The order of the list is the order of itemIcons, and the roulette grants by that index, so
    // moving an entry would show one item and grant another. The icons start at StartPos's
    // position, out of view until a spin moves them.
    for (const auto& [name, color] : icons)
        roulette.itemIcons.emplace_back(image(e, name, window, {0.f, 90.f}, {64.f, 64.f}, color));
    // The action buttons' effects are the screen's.
    MatchEvents::of(e).RouletteBuilt.invoke(e, roulette, *root, *window);
    return roulette;
}

}  // namespace duvuzev
