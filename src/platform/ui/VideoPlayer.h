#pragma once
// Plays a video from an address. prepare() readies it: with the engine's video backend
// (VideoBackend.h) the address is fetched and decoded off the main thread, the prepared event
// fires once the first picture is ready and errorReceived on any failure (a bad address, a
// failed download, a body that is no video); pictures then follow the video's own rate while
// it plays, from its start again when it ends if `isLooping`. Without a backend (headless) the
// prepared event fires in the next frame and no picture is made. An empty address fires the
// error event at once. Every error also writes a line to the fault channel (the address and
// why).
// Preparation is tied to the element: it is dropped when the object is deactivated.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Timers.h"
#include "platform/ui/VideoBackend.h"

namespace engine {

class VideoPlayer : public Component {
public:
    std::string url;
    bool isLooping = true;
    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&, const std::string&> errorReceived;

    VideoPlayer();
    ~VideoPlayer() override;

    void prepare();
    bool isPrepared() const { return prepared_; }
    // Plays once prepared; a play before that prepares first and starts when ready.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    // The picture to show (empty before the first one); the serial grows with each new one.
    const VideoFrame& frame() const { return frame_; }
    uint64_t frameSerial() const { return frameSerial_; }

    void onUpdate() override;
    void onDisable() override;

private:
    void prepared(const std::string& wanted);
    void failed(const std::string& why);
    void drop();

    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenReady_ = false;
    std::string preparedUrl_;
    Subscription pending_;
    std::unique_ptr<VideoClip> clip_;
    std::string clipUrl_;
    double playTime_ = 0;
    VideoFrame frame_;
    uint64_t frameSerial_ = 0;
};

}  // namespace engine
