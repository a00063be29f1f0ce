#pragma once
// An on/off switch. A press flips it; every change of the value invokes onValueChanged.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // `notify` false sets the value silently (a screen's own refresh).
    void setIsOn(bool on, bool notify = true);
    bool press();

    // A pointer that goes down and comes up over the toggle flips it.
    void onPointerUp(const PointerEventData& e) override;

private:
    bool isOn_ = false;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Toggle; }
};

}  // namespace engine
