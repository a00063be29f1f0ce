#pragma once
// A push button: a press of an element that can act invokes onClick. A pointer clicks it when
// it goes down and comes up over the button.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // False (and nothing runs) when the button cannot act.
    bool press();

    void onPointerUp(const PointerEventData& e) override;
};

}  // namespace engine
