#pragma once
// A scroll bar: the handle covers `size` (0 to 1) of the track and sits at `value` (0 to 1).
// Both are kept within 0 to 1 (NaN counts as 0); HP bars and progress bars use the size.
// A bar drawn with pictures names its handle's rectangle (a child of the bar): the handle's
// anchors then follow the size and the value along the bar, left to right, so its picture
// shows the fill; a bar without one is drawn plain by the renderer.

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable {
public:
    UiEvent<float> onValueChanged;

    float size() const { return size_; }
    void setSize(float s);
    float value() const { return value_; }
    void setValue(float v, bool notify = true);

    // Placed at once and after every change of the size or the value; its size delta stays
    // (a negative one keeps the handle inside the track's rim).
    void setHandleRect(RectTransform* handle);
    RectTransform* handleRect() const;

private:
    void placeHandle();

    float size_ = 0.2f;
    float value_ = 0.f;
    Ref<RectTransform> handle_;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Scrollbar; }
};

}  // namespace engine
