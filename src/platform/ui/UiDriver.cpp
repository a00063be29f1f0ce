/*
 * Reads and operates the interface through object paths. Click, submit and hold check that the
 * object is active, can act and is on top at its centre. Click and submit then call the element
 * directly, while holds, taps and stick moves go through PointerInput, with a new pointer id for
 * each press. A held pointer is remembered in held_ under its path until it is released, and the
 * variants with a frame count step the engine between press and release.
 */
#include "platform/ui/UiDriver.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRaycast.h"

namespace engine {

std::string_view toString(UiActResult r) {
    switch (r) {
        case UiActResult::Done: return "Done";
        case UiActResult::NotFound: return "NotFound";
        case UiActResult::Inactive: return "Inactive";
        case UiActResult::NotInteractable: return "NotInteractable";
        case UiActResult::Blocked: return "Blocked";
        case UiActResult::NoRect: return "NoRect";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

// The part before the first slash names a root, and the rest is looked up below it; without a
// slash the whole path is the root's name. Roots may share a name, so a failed lookup moves on to
// the next one: "Menu/Panel/Ok" tries "Panel/Ok" under each root called "Menu".
GameObject* UiDriver::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : engine_.roots()) {
        if (r->destroyPending() || r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* f = r->find(path.substr(slash + 1)); f && !f->destroyPending()) return f;
    }
    return nullptr;
}

UiActResult UiDriver::reachable(GameObject* obj) const {
    if (!obj) return UiActResult::NotFound;
    if (!obj->activeInHierarchy()) return UiActResult::Inactive;
    auto* rt = obj->getComponent<RectTransform>();
    if (!rt) return UiActResult::NoRect;
    Rect r = rt->screenRect();
    // Only the centre is tested, so an object covered there counts as blocked even if its edges
    // are free.
    auto hit = raycastTop(engine_, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    if (!hit) return UiActResult::Blocked;
    GameObject& top = hit->graphic->gameObject();
    // A hit on a descendant counts too, such as a picture inside a button.
    return &top == obj || top.isChildOf(*obj) ? UiActResult::Done : UiActResult::Blocked;
}

UiActResult UiDriver::click(std::string_view path) {
    GameObject* obj = find(path);
    if (!obj) return UiActResult::NotFound;
    if (!obj->activeInHierarchy()) return UiActResult::Inactive;
    auto* button = obj->getComponent<Button>();
    auto* toggle = obj->getComponent<Toggle>();
    // An object may carry both a button and a toggle; one that can act is enough here.
    if (!(button && button->canAct()) && !(toggle && toggle->canAct())) return UiActResult::NotInteractable;
    if (UiActResult r = reachable(obj); r != UiActResult::Done) return r;
    // The button goes first, and the toggle is pressed only when there is no button or its press
    // is refused.
    if (button && button->press()) return UiActResult::Done;
    if (toggle && toggle->press()) return UiActResult::Done;
    return UiActResult::NotInteractable;
}

std::optional<std::string> UiDriver::text(std::string_view path) const {
    GameObject* obj = find(path);
    if (!obj) return std::nullopt;
    if (auto* t = obj->getComponent<Text>()) return t->text();
    if (auto* f = obj->getComponent<InputField>()) return f->text();
    return std::nullopt;
}

bool UiDriver::active(std::string_view path) const {
    GameObject* obj = find(path);
    return obj && obj->activeInHierarchy();
}

std::optional<float> UiDriver::fill(std::string_view path) const {
    GameObject* obj = find(path);
    if (!obj) return std::nullopt;
    // The order decides when an object has several of these: a slider with an Image on the same
    // object reports the image's fill amount.
    if (auto* i = obj->getComponent<Image>()) return i->fillAmount();
    if (auto* s = obj->getComponent<Scrollbar>()) return s->size();
    if (auto* s = obj->getComponent<Slider>()) return s->normalizedValue();
    return std::nullopt;
}

UiActResult UiDriver::submit(std::string_view path, std::string_view text) {
    GameObject* obj = find(path);
    if (!obj) return UiActResult::NotFound;
    if (!obj->activeInHierarchy()) return UiActResult::Inactive;
    auto* field = obj->getComponent<InputField>();
    if (!field || !field->canAct()) return UiActResult::NotInteractable;
    if (UiActResult r = reachable(obj); r != UiActResult::Done) return r;
    return field->submit(text) ? UiActResult::Done : UiActResult::NotInteractable;
}

void UiDriver::pressBack() {
    engine_.input().press(Key::Escape);
    // One step runs with the key down, so the frame's updates can see it before the release.
    engine_.step();
    engine_.input().release(Key::Escape);
}

// Shared by hold and setStick. On Done the pointer is down at the centre and its id is in held_;
// after any other result no new pointer is left down.
UiActResult UiDriver::pressAt(std::string_view path, GameObject*& obj, Vec2& centre) {
    obj = find(path);
    if (!obj) return UiActResult::NotFound;
    if (!obj->activeInHierarchy()) return UiActResult::Inactive;
    auto* sel = obj->getComponent<Selectable>();
    if (!sel || !sel->canAct()) return UiActResult::NotInteractable;
    if (UiActResult r = reachable(obj); r != UiActResult::Done) return r;
    Rect rect = obj->getComponent<RectTransform>()->screenRect();
    centre = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    // held_ keeps one id per path, so an earlier hold on this path is released before the new
    // press.
    if (held_.find(path) != held_.end()) release(path);
    int id = nextPointer_++;
    PointerInput& pointers = PointerInput::of(engine_);
    // The press must be taken by this very element. If another one takes it, for instance a
    // Selectable on a child, the pointer is cancelled and not remembered.
    if (pointers.down(id, centre) != sel) {
        pointers.cancel(id);
        return UiActResult::Blocked;
    }
    held_.emplace(std::string(path), id);
    return UiActResult::Done;
}

// Checks neither canAct nor what lies on top beforehand: it presses and releases at the centre,
// whatever is there, and then tells whether the element that took the press is the object or below
// it. The pointer is up again on return, so held_ is not involved.
bool UiDriver::tap(std::string_view path) {
    GameObject* obj = find(path);
    auto* rect = obj ? obj->getComponent<RectTransform>() : nullptr;
    if (!rect || !obj->activeInHierarchy()) return false;
    const Rect r = rect->screenRect();
    const Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    PointerInput& pointers = PointerInput::of(engine_);
    const int id = nextPointer_++;
    Selectable* took = pointers.down(id, at);
    pointers.up(id, at);
    return took && (&took->gameObject() == obj || took->gameObject().isChildOf(*obj));
}

UiActResult UiDriver::hold(std::string_view path) {
    GameObject* obj = nullptr;
    Vec2 centre{};
    return pressAt(path, obj, centre);
}

UiActResult UiDriver::release(std::string_view path) {
    auto it = held_.find(path);
    if (it == held_.end()) return UiActResult::NotFound;
    int id = it->second;
    // Erased before the pointer is looked up, so the path is free again even when PointerInput no
    // longer knows the id.
    held_.erase(it);
    PointerInput& pointers = PointerInput::of(engine_);
    const PointerInput::Pointer* p = pointers.find(id);
    if (!p) return UiActResult::NotFound;
    // Let go where it was pressed, even if setStick has moved the pointer since.
    pointers.up(id, p->pressPosition);
    return UiActResult::Done;
}

UiActResult UiDriver::holdFor(std::string_view path, int frames) {
    UiActResult r = hold(path);
    if (r != UiActResult::Done) return r;
    // With 0 frames the press and the release follow each other without a step.
    for (int i = 0; i < frames; ++i) engine_.step();
    return release(path);
}

UiActResult UiDriver::setStick(std::string_view path, Vec2 value) {
    GameObject* obj = find(path);
    auto* stick = obj ? obj->getComponent<OnScreenStick>() : nullptr;
    // A missing object passes this line, so that pressAt can report NotFound; an object without a
    // stick is refused before anything is pressed.
    if (obj && !stick) return UiActResult::NotInteractable;
    Vec2 centre{};
    UiActResult r = pressAt(path, obj, centre);
    if (r != UiActResult::Done) return r;
    // The entry exists because pressAt has just added it. The pointer stays down at the offset
    // after the return, until the path is released or pressed again.
    PointerInput::of(engine_).move(held_.find(path)->second, centre + stick->screenMoveFor(value));
    return UiActResult::Done;
}

UiActResult UiDriver::setStickFor(std::string_view path, Vec2 value, int frames) {
    UiActResult r = setStick(path, value);
    if (r != UiActResult::Done) return r;
    for (int i = 0; i < frames; ++i) engine_.step();
    return release(path);
}

namespace {

// Counts objects over all roots together, one line each.
constexpr size_t kMaxDumpLines = 2000;

void dumpObject(const GameObject& obj, int depth, std::string& out, size_t& lines) {
    if (lines >= kMaxDumpLines) return;
    ++lines;
    // An empty string padded to twice the depth makes the indent: six spaces at depth 3.
    out += fmt::format("{:{}}{}", "", depth * 2, obj.name());
    if (!obj.activeSelf()) out += " [inactive]";
    else if (!obj.activeInHierarchy()) out += " [inactive parent]";
    if (obj.layer() != 0) out += fmt::format(" layer={}", obj.layer());
    for (const auto& c : obj.components()) {
        // A removed component can still be in the object's list, so it is skipped here.
        if (c->removed()) continue;
        out += " " + c->typeName();
        if (auto* t = dynamic_cast<const Text*>(c.get())) out += fmt::format("=\"{}\"", t->text());
        if (auto* i = dynamic_cast<const Image*>(c.get())) out += fmt::format("(fill {:.2f})", i->fillAmount());
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && !s->interactable) out += "(off)";
    }
    if (auto* rt = obj.getComponent<RectTransform>()) {
        Rect r = rt->screenRect();
        out += fmt::format(" @({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.width, r.height);
    }
    out += '\n';
    // Depth first, so children follow their parent's line; the counter is passed by reference, and
    // once it reaches the limit the remaining calls return at once.
    for (const GameObject* ch : obj.children()) dumpObject(*ch, depth + 1, out, lines);
}

}  // namespace

std::string UiDriver::dump() const {
    std::string out;
    size_t lines = 0;
    for (const GameObject* r : engine_.roots()) dumpObject(*r, 0, out, lines);
    if (lines >= kMaxDumpLines) out += "...\n";
    return out;
}

}  // namespace engine
