#pragma once
// Drives the interface model as a player would, for tests. Paths name a root object and then
// children, separated by '/': "Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Btn_Close".
//
// click() acts only when the element is active in hierarchy, can act (interactable, enabled)
// and the top hit target at its centre is the element or one of its descendants, so anything
// drawn above it (a popup over the menu) blocks the click as it would block a finger.
//
// hold/release and the stick go through the pointer model (PointerInput) with a pointer of
// the driver's own per path, at the element's centre, so they meet the same hit test and the
// same gate as a finger: a held on-screen button feeds the action set until released, and a
// set stick keeps its value until released. The *For forms hold for a number of frames
// (stepping the engine) and then release.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

class Engine;
class GameObject;

enum class UiActResult { Done, NotFound, Inactive, NotInteractable, Blocked, NoRect };
std::string_view toString(UiActResult r);

class UiDriver {
public:
    explicit UiDriver(Engine& engine) : engine_(engine) {}

    GameObject* find(std::string_view path) const;

    // A Button is pressed, a Toggle flipped.
    UiActResult click(std::string_view path);
    // A Text's string, else an InputField's text; nothing when the element has neither.
    std::optional<std::string> text(std::string_view path) const;
    bool active(std::string_view path) const;
    // An Image's fill amount, a Scrollbar's size or a Slider's normalised value.
    std::optional<float> fill(std::string_view path) const;
    // Types `text` into the InputField and ends the edit.
    UiActResult submit(std::string_view path, std::string_view text);
    // One frame with the back key going down, then the key is released.
    void pressBack();

    // A finger's tap at the element's centre through the pointer model, whatever the element is:
    // true when the element itself (or a child of it) took the press, false when it is missing,
    // inactive or without a rectangle, or when something above it took the press, or nothing did.
    bool tap(std::string_view path);

    // A pointer goes down on the element (any Selectable: an on-screen button, a Button) and
    // stays down.
    UiActResult hold(std::string_view path);
    // The driver's pointer on that path comes up where it went down (NotFound when none is down).
    UiActResult release(std::string_view path);
    UiActResult holdFor(std::string_view path, int frames);
    // Presses an OnScreenStick at its centre and drags it to `value` (unit circle); stays held.
    UiActResult setStick(std::string_view path, Vec2 value);
    UiActResult setStickFor(std::string_view path, Vec2 value, int frames);

    // Every object under the roots with its state; for failure messages.
    std::string dump() const;

private:
    UiActResult reachable(GameObject* obj) const;
    UiActResult pressAt(std::string_view path, GameObject*& obj, Vec2& centre);

    Engine& engine_;
    std::map<std::string, int, std::less<>> held_;  // path -> pointer id of the driver
    int nextPointer_ = 1000;                         // clear of the ids a window reports
};

}  // namespace engine
