/*
 * Takes a video from address to moving pictures. With a backend, prepare() opens a clip that
 * onUpdate() polls; without one, a next-frame timer leads to the same prepared(). A play() that
 * comes too early leaves playWhenReady_ set, which prepared() turns into playing_. Since `url` is
 * a public field, the address in work is kept separately and compared with it.
 */
#include "platform/ui/VideoPlayer.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::drop() {
    pending_.dispose();
    clip_.reset();
    clipUrl_.clear();
}

void VideoPlayer::prepare() {
    if (prepared_ && preparedUrl_ == url) return;
    if (clip_ && clipUrl_ == url) return;  // already on its way
    prepared_ = false;
    drop();
    if (url.empty()) {
        failed("no address");
        return;
    }
    if (VideoBackend* backend = videoBackend(engine())) {
        clip_ = backend->open(engine(), url);
        clipUrl_ = url;
        playTime_ = 0;
        return;  // onUpdate follows the clip
    }
    // By the next frame the player may be gone or `url` changed, hence the weak handle and the
    // copied address.
    Ref<VideoPlayer> self(this);
    std::string wanted = url;
    pending_ = engine().timers().nextFrame(
        [self, wanted] {
            VideoPlayer* p = self.get();
            if (!p || p->url != wanted) return;
            p->prepared(wanted);
        },
        &gameObject());
}

void VideoPlayer::prepared(const std::string& wanted) {
    prepared_ = true;
    preparedUrl_ = wanted;
    // Set before the event, so a listener that calls stop() has the last word.
    if (playWhenReady_) playing_ = true;
    prepareCompleted.invoke(*this);
}

void VideoPlayer::failed(const std::string& why) {
    playing_ = false;
    playWhenReady_ = false;
    engine().log().fault("VideoPlayer", fmt::format("{}: {}", url.empty() ? "(no address)" : url, why));
    errorReceived.invoke(*this, why);
}

void VideoPlayer::onUpdate() {
    if (!clip_) return;
    if (clipUrl_ != url) {  // the address changed under it: what it fetches is not wanted
        drop();
        return;
    }
    switch (clip_->state()) {
        case VideoClip::State::Loading: return;
        case VideoClip::State::Failed: {
            // Copied because drop() destroys the clip that owns the string.
            const std::string why = clip_->error();
            drop();
            prepared_ = false;
            failed(why);
            return;
        }
        case VideoClip::State::Ready: break;
    }
    if (!prepared_) {
        // The first picture is taken before the event fires, so listeners can already read
        // frame().
        if (clip_->frameAt(0.0, isLooping, frame_)) ++frameSerial_;
        prepared(clipUrl_);
        return;
    }
    if (!playing_) return;
    // Unscaled time keeps the video's pace when game time is slowed; the sum runs on past the
    // clip's end, and looping is left to frameAt().
    playTime_ += engine().time().unscaledDeltaTime;
    if (clip_->frameAt(playTime_, isLooping, frame_)) ++frameSerial_;
}

void VideoPlayer::play() {
    if (prepared_ && preparedUrl_ == url) {
        playing_ = true;
        return;
    }
    playWhenReady_ = true;
    prepare();
}

// The clip and playTime_ stay, so a later play() continues from the same point.
void VideoPlayer::stop() {
    playing_ = false;
    playWhenReady_ = false;
}

void VideoPlayer::onDisable() {
    drop();
    // A decoded clip is let go with the element: showing it again prepares it anew.
    if (videoBackend(engine())) prepared_ = false;
    playing_ = false;
    playWhenReady_ = false;
}

}  // namespace engine
