#pragma once
// Where a video player's pictures come from. Without a backend (headless runs, tests) a player
// decodes nothing: preparing an address succeeds in the next frame and no picture is shown, so
// runs stay fast and replay exactly. The desktop installs a decoding backend
// (platform/video): it fetches the address and decodes the clip off the main thread.
//
// Threads: every call here is made on the main thread; a backend hands its work to its own
// threads and answers from what they have finished.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// One picture: RGBA bytes, top row first.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// One address being fetched and decoded, for one player.
class VideoClip {
public:
    enum class State { Loading, Ready, Failed };
    virtual ~VideoClip() = default;
    // Ready once the first picture is decoded; Failed with error() on any fault.
    virtual State state() = 0;
    virtual const std::string& error() const = 0;
    // The picture due `seconds` after the clip started, looping when `loop` (else the last
    // one stays). Swaps it into `out` and returns true when it differs from the one given
    // last; false leaves `out` as it was.
    virtual bool frameAt(double seconds, bool loop, VideoFrame& out) = 0;
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    virtual std::unique_ptr<VideoClip> open(Engine& engine, const std::string& url) = 0;
};

// The engine's backend (an engine service), nullptr when none is installed.
VideoBackend* videoBackend(Engine& engine);
void setVideoBackend(Engine& engine, std::unique_ptr<VideoBackend> backend);

}  // namespace engine
