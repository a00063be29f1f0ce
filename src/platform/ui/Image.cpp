/*
 * Bounds the fill amount, testing NaN first because std::clamp would return it unchanged.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::setFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

}  // namespace engine
