#pragma once
// Drives the interface model as a player would, for tests. Paths name a root object and then
// children, separated by '/': "Core/PopUpCanvas/SafeArea/PopUp_Status(Clone)/Btn_Close".
//
// click() acts only when the element is active in hierarchy, can act (interactable, enabled)
// and the top hit target at its centre is the element or one of its descendants, so anything
// drawn above it (a popup over the menu) blocks the click as it would block a finger.

#include <optional>
#include <string>
#include <string_view>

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

    // Every object under the roots with its state; for failure messages.
    std::string dump() const;

private:
    UiActResult reachable(GameObject* obj) const;

    Engine& engine_;
};

}  // namespace engine
