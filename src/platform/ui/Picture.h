#pragma once
// A picture made from downloaded image bytes (an encoded image, e.g. PNG). The element keeps
// the bytes as they came; decoding is the renderer's business. A hit target like an image.

#include <cstdint>
#include <vector>

#include "platform/ui/Graphic.h"

namespace engine {

class Picture : public Graphic {
public:
    Picture() : Graphic(true) {}

    void setImageBytes(std::vector<uint8_t> bytes) { bytes_ = std::move(bytes); }
    void clear() { bytes_.clear(); }
    const std::vector<uint8_t>& imageBytes() const { return bytes_; }
    bool hasPicture() const { return !bytes_.empty(); }

private:
    std::vector<uint8_t> bytes_;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Picture; }
};

}  // namespace engine
