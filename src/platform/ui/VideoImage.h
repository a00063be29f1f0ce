#pragma once
// Shows the pictures of a video player (its current frame, fitted inside the rectangle with
// its own proportions); nothing while the player has none. A hit target like an image.

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/VideoPlayer.h"

namespace engine {

class VideoImage : public Graphic {
public:
    VideoImage() : Graphic(true) {}

    Ref<VideoPlayer> player;

protected:
    UiDrawKind drawKind() const override { return UiDrawKind::Video; }
};

}  // namespace engine
