#pragma once
// A value between minValue and maxValue; the fill shows its normalised value.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Keeps the value inside the new range.
    void setRange(float min, float max);
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamped into the range (rounded when wholeNumbers); NaN counts as the minimum.
    void setValue(float v, bool notify = true);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);

private:
    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Slider; }
};

}  // namespace engine
