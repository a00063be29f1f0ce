#include "platform/video/FfmpegVideoBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/HttpClient.h"
#include "platform/video/VideoDecoder.h"

namespace engine {

namespace {

constexpr size_t kAhead = 4;  // pictures decoded ahead of the player

// What the worker hands the main thread: a ring of kAhead slots, `count` of them ready from
// `head` on, in play order, their times running on across loops (the n-th pass adds n clip
// lengths). The worker decodes into the slot after the ready ones, which the main thread does
// not touch until `count` says so; the main thread swaps a ready slot's picture with the one
// it showed, so the buffers go round and nothing is allocated once they have their size.
struct Decoded {
    std::mutex mutex;
    std::condition_variable wake;
    std::array<VideoFrame, kAhead> frames;
    std::array<double, kAhead> times{};
    size_t head = 0;
    size_t count = 0;
    std::string error;
    bool failed = false;
    bool stop = false;
    bool loop = true;
};

void decodeLoop(std::unique_ptr<VideoDecoder> decoder, Decoded& shared) {
    double offset = 0, last = 0;
    bool any = false;
    for (;;) {
        size_t slot = 0;
        bool loop = true;
        {
            std::unique_lock lock(shared.mutex);
            shared.wake.wait(lock, [&] { return shared.stop || shared.count < kAhead; });
            if (shared.stop) return;
            slot = (shared.head + shared.count) % kAhead;
            loop = shared.loop;
        }
        VideoFrame& frame = shared.frames[slot];
        double at = 0;
        std::string error;
        bool got = decoder->next(frame, at, error);
        if (!got && error.empty()) {
            // The end of the clip: from its start again, or no more pictures.
            if (!any) {
                error = "the video has no picture";
            } else if (!loop) {
                std::unique_lock lock(shared.mutex);  // wait for a change of mind or the end
                shared.wake.wait(lock, [&] { return shared.stop || shared.loop; });
                if (shared.stop) return;
                continue;
            } else if (decoder->rewind(error)) {
                offset += last + decoder->frameDuration();
                last = 0;
                got = decoder->next(frame, at, error);
                if (!got && error.empty()) error = "the video has no picture";
            }
        }
        std::lock_guard lock(shared.mutex);
        if (!got) {
            shared.failed = true;
            shared.error = error;
            return;
        }
        any = true;
        last = std::max(last, at);
        shared.times[slot] = offset + at;
        ++shared.count;
    }
}

class FfmpegClip : public VideoClip {
public:
    FfmpegClip(Engine& engine, const std::string& url) : shared_(std::make_shared<Decoded>()) {
        if (!isWebAddress(url)) {
            fail("the video address is not http or https");
            return;
        }
        const Settings& settings = engine.settings();
        HttpOptions options = HttpOptions::fromSettings();
        options.totalTimeoutS = settings.getDouble("video.download_timeout_s");
        options.maxResponseBytes = static_cast<size_t>(std::max<int64_t>(0, settings.getInt("video.max_bytes")));
        std::weak_ptr<Decoded> weak = shared_;
        FfmpegClip* self = this;
        download_ = httpClient().get(
            url, {},
            [weak, self](const HttpResult& result) {
                // Runs on the main thread inside the pump; the clip is alive while its
                // shared state is (the destructor releases the request first).
                if (weak.expired()) return;
                self->download_ = {};
                if (!result.succeeded()) {
                    self->fail("video download: " + result.stateText);
                    return;
                }
                self->startDecoding(result.body);
            },
            options);
    }

    ~FfmpegClip() override {
        if (download_.valid()) httpClient().release(download_);
        {
            std::lock_guard lock(shared_->mutex);
            shared_->stop = true;
        }
        shared_->wake.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    State state() override {
        std::lock_guard lock(shared_->mutex);
        if (shared_->failed) {
            error_ = shared_->error;
            return State::Failed;
        }
        return given_ || shared_->count > 0 ? State::Ready : State::Loading;
    }

    const std::string& error() const override { return error_; }

    bool frameAt(double seconds, bool loop, VideoFrame& out) override {
        std::unique_lock lock(shared_->mutex);
        const bool loopChanged = shared_->loop != loop;
        shared_->loop = loop;
        // The newest picture that is due (the first one at once); those passed over are skipped.
        bool changed = false;
        while (shared_->count > 0 && (shared_->times[shared_->head] <= seconds || !given_)) {
            std::swap(out, shared_->frames[shared_->head]);
            shared_->head = (shared_->head + 1) % kAhead;
            --shared_->count;
            given_ = true;
            changed = true;
            if (seconds <= 0.0) break;
        }
        lock.unlock();
        if (changed || loopChanged) shared_->wake.notify_one();
        return changed;
    }

private:
    void fail(std::string why) {
        std::lock_guard lock(shared_->mutex);
        shared_->failed = true;
        shared_->error = std::move(why);
    }

    void startDecoding(const std::string& body) {
        std::string error;
        auto decoder = VideoDecoder::open(body, error);
        if (!decoder) {
            fail(error);
            return;
        }
        worker_ = std::thread([d = std::move(decoder), shared = shared_]() mutable { decodeLoop(std::move(d), *shared); });
    }

    std::shared_ptr<Decoded> shared_;
    HttpRequestId download_;
    std::thread worker_;
    std::string error_;
    bool given_ = false;
};

class FfmpegVideoBackend : public VideoBackend {
public:
    std::unique_ptr<VideoClip> open(Engine& engine, const std::string& url) override {
        return std::make_unique<FfmpegClip>(engine, url);
    }
};

}  // namespace

std::unique_ptr<VideoBackend> makeFfmpegVideoBackend() { return std::make_unique<FfmpegVideoBackend>(); }

void installFfmpegVideo(Engine& engine) { setVideoBackend(engine, makeFfmpegVideoBackend()); }

}  // namespace engine
