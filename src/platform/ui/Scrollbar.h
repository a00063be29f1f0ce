#pragma once
// A scroll bar: the handle covers `size` (0 to 1) of the track and sits at `value` (0 to 1).
// Both are kept within 0 to 1 (NaN counts as 0); HP bars and progress bars use the size.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable {
public:
    UiEvent<float> onValueChanged;

    float size() const { return size_; }
    void setSize(float s);
    float value() const { return value_; }
    void setValue(float v, bool notify = true);

private:
    float size_ = 0.2f;
    float value_ = 0.f;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Scrollbar; }
};

}  // namespace engine
