#pragma once
// The desktop's video backend: a clip's address (http or https only) is fetched through the
// engine's HTTP client, bounded in size ("video.max_bytes") and time
// ("video.download_timeout_s"), then decoded on a worker thread of its own that keeps a few
// pictures ahead of the player; rewinding at the end makes the loop. Every fault (address,
// download, a body that is no video, a clip without a picture) ends the clip as Failed with a
// reason.
//
// Lifetime: a clip ends its download and joins its worker when it is destroyed (the player
// drops it when its element is hidden).

#include <memory>

#include "platform/ui/VideoBackend.h"

namespace engine {

class Engine;

std::unique_ptr<VideoBackend> makeFfmpegVideoBackend();
// Installs it as the engine's video backend.
void installFfmpegVideo(Engine& engine);

}  // namespace engine
