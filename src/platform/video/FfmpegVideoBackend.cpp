#include "platform/video/FfmpegVideoBackend.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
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

// What the worker hands the main thread: pictures in play order, times running on across
// loops (the n-th pass adds n clip lengths).
struct Decoded {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<double, VideoFrame>> ready;
    std::vector<VideoFrame> spare;  // buffers the player gave back
    std::string error;
    bool failed = false;
    bool ended = false;  // a clip that does not loop has no more pictures
    bool stop = false;
    bool loop = true;
};

void decodeLoop(std::unique_ptr<VideoDecoder> decoder, Decoded& shared) {
    double offset = 0, last = 0;
    bool any = false;
    for (;;) {
        VideoFrame frame;
        {
            std::unique_lock lock(shared.mutex);
            shared.wake.wait(lock, [&] { return shared.stop || shared.ready.size() < kAhead; });
            if (shared.stop) return;
            if (!shared.spare.empty()) {
                frame = std::move(shared.spare.back());
                shared.spare.pop_back();
            }
        }
        double at = 0;
        std::string error;
        bool got = decoder->next(frame, at, error);
        if (!got && error.empty()) {
            // The end of the clip: from its start again, or no more pictures.
            bool loop = false;
            {
                std::lock_guard lock(shared.mutex);
                loop = shared.loop;
            }
            if (!any) error = "the video has no picture";
            else if (!loop) {
                std::lock_guard lock(shared.mutex);
                shared.ended = true;
                return;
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
        shared.ready.emplace_back(offset + at, std::move(frame));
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
        return given_ || !shared_->ready.empty() ? State::Ready : State::Loading;
    }

    const std::string& error() const override { return error_; }

    bool frameAt(double seconds, bool loop, VideoFrame& out) override {
        std::unique_lock lock(shared_->mutex);
        shared_->loop = loop;
        // The newest picture that is due; those passed over go back as spare buffers.
        bool changed = false;
        while (!shared_->ready.empty() && (shared_->ready.front().first <= seconds || !given_)) {
            std::swap(out, shared_->ready.front().second);
            shared_->spare.push_back(std::move(shared_->ready.front().second));
            shared_->ready.pop_front();
            given_ = true;
            changed = true;
            if (seconds <= 0.0) break;
        }
        lock.unlock();
        if (changed) shared_->wake.notify_one();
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
