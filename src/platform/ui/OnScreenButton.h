#pragma once
// An on-screen button that holds one button of the action set while any pointer holds it down
// (which button is the scene's binding). Releasing it anywhere, or losing the pointer, lets go.

#include <vector>

#include "platform/input/InputActions.h"
#include "platform/ui/OnScreenControl.h"

namespace engine {

class OnScreenButton : public OnScreenControl {
public:
    ActionButton action = ActionButton::Action2;

    bool isHeld() const { return !pointers_.empty(); }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

protected:
    void releaseControl() override;

private:
    std::vector<int> pointers_;  // pointer ids holding it down
};

}  // namespace engine
