#pragma once
// A push button: a press of an element that can act invokes onClick.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // False (and nothing runs) when the button cannot act.
    bool press();
};

}  // namespace engine
