#pragma once
// Base of the elements a player acts on. Acting needs the element active and enabled, and
// interactable; the test driver adds the hit test at the element's centre.

#include "platform/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    bool canAct() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
