/*
 * Decodes a video held in memory to RGBA pictures through FFmpeg's demuxer, decoder and scaler.
 * VideoDecoder::open() moves the bytes into an Impl, whose read() and seek() callbacks serve them
 * to the demuxer as if they were a file. Each next() then pulls packets, feeds the chosen video
 * stream's to the codec and converts the picture that comes out. rewind() moves the demuxer back
 * and resets the codec, so next() can run again after the end. All calls share the one read
 * position and codec state, with no locking here.
 */
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

constexpr int kIoBufferSize = 32 * 1024;
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's own log is off: every fault reaches the player as its error text.
void quietOnce() {
    // The log level is global to the process and clips may open on several threads, so it is set
    // exactly once.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

// Holds all FFmpeg state of one clip. FFmpeg keeps a raw pointer to this object as the callbacks'
// opaque value, so an Impl must stay at one address once open() has run.
struct VideoDecoder::Impl {
    std::string bytes;
    int64_t pos = 0;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    int stream = -1;
    double timeBase = 0;
    double frameDuration = 1.0 / 25.0;
    bool draining = false;

    // Also cleans up after an open() that stopped halfway, since the FFmpeg free functions used
    // here accept null. The demuxer is closed before the I/O context it reads through, which it
    // leaves alone because it is marked as custom I/O.
    ~Impl() {
        sws_freeContext(scale);
        av_frame_free(&picture);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            // FFmpeg may have replaced the buffer given at creation, so the one the context holds
            // now is freed.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    static int read(void* opaque, uint8_t* buf, int size) {
        auto* self = static_cast<Impl*>(opaque);
        const int64_t left = static_cast<int64_t>(self->bytes.size()) - self->pos;
        // The end must be reported as AVERROR_EOF, as FFmpeg does not take 0 for the end of a
        // stream.
        if (left <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(buf, self->bytes.data() + self->pos, static_cast<size_t>(n));
        self->pos += n;
        return n;
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        const auto size = static_cast<int64_t>(self->bytes.size());
        // AVSEEK_SIZE asks for the total length and must not move the position. AVSEEK_FORCE is
        // only a hint and is masked out.
        if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE) return size;
        int64_t to = 0;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: to = offset; break;
            case SEEK_CUR: to = self->pos + offset; break;
            case SEEK_END: to = size + offset; break;
            default: return -1;
        }
        // The position just past the last byte is allowed: in a clip of 1000 bytes, 1000 is
        // accepted and the next read reports the end, while 1001 is refused and the position
        // stays.
        if (to < 0 || to > size) return -1;
        self->pos = to;
        return to;
    }

    bool open(std::string& error) {
        auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
        io = avio_alloc_context(buffer, kIoBufferSize, 0, this, &Impl::read, nullptr, &Impl::seek);
        format = avformat_alloc_context();
        if (!io || !format) return fail(error, "out of memory");
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Bytes from the network reach only the readers of the video files a promotion uses.
        format->format_whitelist = av_strdup(kContainers);
        if (int r = avformat_open_input(&format, nullptr, nullptr, nullptr); r < 0) {
            format = nullptr;  // freed by the failed open
            return fail(error, "not a video: " + avError(r));
        }
        if (int r = avformat_find_stream_info(format, nullptr); r < 0) return fail(error, "unreadable video: " + avError(r));
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return fail(error, "no video stream");
        const AVStream* s = format->streams[stream];
        // The size the file declares is checked before a decoder is created for it; toRgba()
        // checks each decoded picture again.
        if (s->codecpar->width <= 0 || s->codecpar->height <= 0 || s->codecpar->width > kMaxSide ||
            s->codecpar->height > kMaxSide)
            return fail(error, "unsupported picture size");
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, s->codecpar) < 0) return fail(error, "no decoder");
        codec->thread_count = 1;  // the player's own worker is the decoding thread
        if (int r = avcodec_open2(codec, decoder, nullptr); r < 0) return fail(error, "no decoder: " + avError(r));
        timeBase = av_q2d(s->time_base);
        const AVRational rate = av_guess_frame_rate(format, const_cast<AVStream*>(s), nullptr);
        if (rate.num > 0 && rate.den > 0) frameDuration = av_q2d(av_inv_q(rate));
        // Keeps an odd declared rate from giving a useless duration: 60 pictures a second stays
        // 1/60 s, 1000 becomes 1/120 s, and one picture every 5 s becomes 1 s. Without a known
        // rate the default of 1/25 s stands.
        frameDuration = std::clamp(frameDuration, 1.0 / 120.0, 1.0);
        packet = av_packet_alloc();
        picture = av_frame_alloc();
        if (!packet || !picture) return fail(error, "out of memory");
        return true;
    }

    static bool fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }

    bool toRgba(VideoFrame& out, std::string& error) {
        const int w = picture->width, h = picture->height;
        // Checked before the buffer is sized, so a picture takes at most 2048 * 2048 * 4 bytes,
        // which is 16 MiB.
        if (w != codec->width || h != codec->height || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
            return fail(error, "the picture size changed");
        // Returns the same scaler while size and format stay the same, otherwise frees it and
        // makes another, so the result must replace `scale`.
        scale = sws_getCachedContext(scale, w, h, static_cast<AVPixelFormat>(picture->format), w, h, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale) return fail(error, "unsupported picture format");
        out.width = w;
        out.height = h;
        out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int stride[4] = {w * 4, 0, 0, 0};
        sws_scale(scale, picture->data, picture->linesize, 0, h, dst, stride);
        return true;
    }

    // Asks the codec for a picture first and reads another packet only when it wants more input,
    // since one packet may yield no picture or several. False with `error` untouched means the end
    // of the clip, so the caller should pass an empty `error` to tell it from a fault.
    bool next(VideoFrame& out, double& seconds, std::string& error) {
        for (;;) {
            const int r = avcodec_receive_frame(codec, picture);
            if (r == 0) {
                const int64_t pts = picture->best_effort_timestamp;
                // Timestamps count in units of the stream's time base: 3000 at 1/90000 is 0.033 s.
                // A picture without one gets 0.
                seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * timeBase;
                const bool ok = toRgba(out, error);
                av_frame_unref(picture);
                return ok;
            }
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) return fail(error, "decoding failed: " + avError(r));
            if (draining) return false;
            const int got = av_read_frame(format, packet);
            if (got == AVERROR_EOF) {
                draining = true;
                // A null packet tells the codec that no more input comes, so it hands out the
                // pictures it still holds back for reordering. Without it the last pictures of a
                // clip could be lost.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (got < 0) return fail(error, "reading failed: " + avError(got));
            // Packets of other streams, such as sound, are dropped, and each packet is released
            // before the next read.
            if (packet->stream_index == stream) {
                const int sent = avcodec_send_packet(codec, packet);
                av_packet_unref(packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) return fail(error, "decoding failed: " + avError(sent));
            } else {
                av_packet_unref(packet);
            }
        }
    }

    bool rewind(std::string& error) {
        if (int r = av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD); r < 0) return fail(error, "cannot go back: " + avError(r));
        // Drops pictures and references from before the jump and takes the codec out of its
        // drained state; without this it would go on reporting the end.
        avcodec_flush_buffers(codec);
        draining = false;
        return true;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

// The bytes must be in place before Impl::open(), which already reads through the callbacks. On
// failure the Impl is destroyed here with whatever it had allocated.
std::unique_ptr<VideoDecoder> VideoDecoder::open(std::string bytes, std::string& error) {
    quietOnce();
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    if (!impl->open(error)) return nullptr;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

// The codec is never null here, because a VideoDecoder is only constructed after a successful
// open.
int VideoDecoder::width() const { return impl_->codec->width; }
int VideoDecoder::height() const { return impl_->codec->height; }
double VideoDecoder::frameDuration() const { return impl_->frameDuration; }
bool VideoDecoder::next(VideoFrame& out, double& seconds, std::string& error) { return impl_->next(out, seconds, error); }
bool VideoDecoder::rewind(std::string& error) { return impl_->rewind(error); }

}  // namespace engine
