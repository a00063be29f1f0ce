#include "platform/ui/VideoPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

void VideoPlayer::prepare() {
    if (prepared_ && preparedUrl_ == url) return;
    prepared_ = false;
    pending_.dispose();
    if (url.empty()) {
        errorReceived.invoke(*this, "no address");
        return;
    }
    Ref<VideoPlayer> self(this);
    std::string wanted = url;
    pending_ = engine().timers().nextFrame(
        [self, wanted] {
            VideoPlayer* p = self.get();
            if (!p || p->url != wanted) return;
            p->prepared_ = true;
            p->preparedUrl_ = wanted;
            if (p->playWhenReady_) p->playing_ = true;
            p->prepareCompleted.invoke(*p);
        },
        &gameObject());
}

void VideoPlayer::play() {
    if (prepared_ && preparedUrl_ == url) {
        playing_ = true;
        return;
    }
    playWhenReady_ = true;
    prepare();
}

void VideoPlayer::stop() {
    playing_ = false;
    playWhenReady_ = false;
}

void VideoPlayer::onDisable() {
    pending_.dispose();
    playing_ = false;
    playWhenReady_ = false;
}

}  // namespace engine
