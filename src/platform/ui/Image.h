#pragma once
// A sprite element. A filled image shows the part `fillAmount` (0 to 1) of its sprite along
// `fillMethod`; the hit area is the whole rectangle whatever the fill.

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::string& spriteId() const { return spriteId_; }
    void setSpriteId(std::string id) { spriteId_ = std::move(id); }
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void setFillAmount(float v);

private:
    std::string spriteId_;
    float fillAmount_ = 1.f;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Image; }
};

}  // namespace engine
