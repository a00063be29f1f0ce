#pragma once
// Null-safe writes through the references a screen keeps to its elements: an element that is
// gone, or was never bound in a trimmed-down tree, is skipped, so the screen still runs.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {

inline void setShown(const ObjectRef& ref, bool shown) {
    if (GameObject* obj = ref.get()) obj->setActive(shown);
}
// The component's object.
template <class T>
void setShown(const Ref<T>& ref, bool shown) {
    if (T* c = ref.get()) c->gameObject().setActive(shown);
}
inline void setText(const Ref<Text>& ref, std::string text) {
    if (Text* t = ref.get()) t->setText(std::move(text));
}

}  // namespace engine
