#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float unit(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

void Scrollbar::setSize(float s) { size_ = unit(s); }

void Scrollbar::setValue(float v, bool notify) {
    v = unit(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.invoke(v);
}

}  // namespace engine
