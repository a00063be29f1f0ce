/*
 * Holds a value in a range; a new range or a fraction goes through setValue too, so the same
 * clamping and rounding apply.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Silent: a value of 8 under a new range of 0 to 5 becomes 5 without an event.
    setValue(value_, false);
}

void Slider::setValue(float v, bool notify) {
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.invoke(v);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::setNormalizedValue(float t, bool notify) {
    if (std::isnan(t)) t = 0.f;
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f), notify);
}

}  // namespace engine
