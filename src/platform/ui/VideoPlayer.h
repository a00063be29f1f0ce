#pragma once
// Plays a video from an address. prepare() readies it: the prepared event fires in the next
// frame (the headless engine decodes nothing); an empty address fires the error event instead.
// Preparation is tied to the element: it is dropped when the object is deactivated.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Timers.h"

namespace engine {

class VideoPlayer : public Component {
public:
    std::string url;
    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&, const std::string&> errorReceived;

    void prepare();
    bool isPrepared() const { return prepared_; }
    // Plays once prepared; a play before that prepares first and starts when ready.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    void onDisable() override;

private:
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenReady_ = false;
    std::string preparedUrl_;
    Subscription pending_;
};

}  // namespace engine
