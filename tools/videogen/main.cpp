// duvuzev_videogen: makes the short promotion clip the local game server serves.
//   duvuzev_videogen --out build/resources
// writes <out>/Video/Crosspromotion.mp4: two seconds of generated pictures (a drifting colour
// field with a bouncing ball and a sweeping bar), 320 x 180 at 24 frames a second, MPEG-4
// video in an MP4 file, encoded bit-exactly so every build makes the same bytes. Nothing is
// recorded or downloaded.
#include <CLI/CLI.hpp>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFps = 24;
constexpr int kFrames = 48;

int fail(const std::string& why) {
    std::fprintf(stderr, "duvuzev_videogen: %s\n", why.c_str());
    return 1;
}

// Picture n in YUV 4:2:0, painted straight into the frame's planes.
void paint(AVFrame* f, int n) {
    const float t = static_cast<float>(n) / kFps;
    // The absolute values make the bounce and keep the centre within 40..280 by 40..140, so a ball
    // of radius 24 stays inside the picture.
    const float ballX = 40.f + 240.f * std::abs(std::sin(t * 1.6f));
    const float ballY = 40.f + 100.f * std::abs(std::cos(t * 2.3f));
    // At 160 pixels a second the bar crosses the 320 wide picture once in the clip's two seconds.
    const int bar = static_cast<int>(std::fmod(t * 160.f, static_cast<float>(kWidth)));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float luma = 60.f + 90.f * static_cast<float>(y) / kHeight;
            const float dx = static_cast<float>(x) - ballX, dy = static_cast<float>(y) - ballY;
            if (dx * dx + dy * dy < 24.f * 24.f) luma = 235.f;
            // Tested after the ball, so the bar passes in front of it.
            if (x >= bar && x < bar + 12) luma = 200.f;
            // Rows are stepped by linesize, not kWidth, since FFmpeg may pad them for alignment.
            f->data[0][y * f->linesize[0] + x] = static_cast<uint8_t>(luma);
        }
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth / 2; ++x) {
            // One chroma sample covers 2 x 2 pixels. 128 plus or minus 90 stays within 38..218, so
            // the cast to a byte can't wrap.
            const float u = 128.f + 90.f * std::sin(t * 2.f + static_cast<float>(x) * 0.03f);
            const float v = 128.f + 90.f * std::cos(t * 1.3f + static_cast<float>(y) * 0.05f);
            f->data[1][y * f->linesize[1] + x] = static_cast<uint8_t>(u);
            f->data[2][y * f->linesize[2] + x] = static_cast<uint8_t>(v);
        }
}

// Moves the packets the encoder has ready into the muxer. EAGAIN (it wants another frame) and EOF
// (it is flushed) are the normal ends and return true; false means a real error.
bool drain(AVCodecContext* enc, AVFormatContext* out, AVStream* stream, AVPacket* pkt) {
    for (;;) {
        const int r = avcodec_receive_packet(enc, pkt);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        // The encoder counts in 1/24 s, but the muxer may choose another unit for the stream. With
        // a unit of 1/12288 s, for example, a time of 1 becomes 512.
        av_packet_rescale_ts(pkt, enc->time_base, stream->time_base);
        pkt->stream_index = stream->index;
        // This call takes over the packet's data and leaves pkt blank, so the one packet serves
        // the whole run.
        if (av_interleaved_write_frame(out, pkt) < 0) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes the promotion clip"};
    std::string outDir;
    app.add_option("--out", outDir, "resource folder to write Video/Crosspromotion.mp4 under")->required();
    CLI11_PARSE(app, argc, argv);
    av_log_set_level(AV_LOG_ERROR);

    const std::filesystem::path path = std::filesystem::path(outDir) / "Video" / "Crosspromotion.mp4";
    std::filesystem::create_directories(path.parent_path());
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0 || !out) return fail("no MP4 muxer");
    out->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return fail("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = kWidth;
    enc->height = kHeight;
    enc->time_base = {1, kFps};
    enc->framerate = {kFps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = 12;
    enc->bit_rate = 300000;
    enc->thread_count = 1;
    enc->flags |= AV_CODEC_FLAG_BITEXACT;
    // Must be set before the encoder opens: it then puts its setup data in extradata, which the
    // parameter copy below hands to the stream for the file's header.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0) return fail("cannot open the encoder");
    avcodec_parameters_from_context(stream->codecpar, enc);
    // Only a hint: writing the header may replace it, which is why drain rescales.
    stream->time_base = enc->time_base;
    if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot write " + path.string());
    if (avformat_write_header(out, nullptr) < 0) return fail("cannot write the header");

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    // Format and size must be set first, as the buffer is laid out from them.
    av_frame_get_buffer(frame, 0);
    AVPacket* pkt = av_packet_alloc();
    bool ok = true;
    for (int n = 0; n < kFrames && ok; ++n) {
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame its own copy then, so painting doesn't alter a picture in use.
        av_frame_make_writable(frame);
        paint(frame, n);
        frame->pts = n;
        ok = avcodec_send_frame(enc, frame) >= 0 && drain(enc, out, stream, pkt);
    }
    // A null frame tells the encoder no more are coming, and the last drain collects what it held
    // back. The trailer must follow the final packet, as it completes the MP4's index.
    ok = ok && avcodec_send_frame(enc, nullptr) >= 0 && drain(enc, out, stream, pkt);
    ok = ok && av_write_trailer(out) >= 0;
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    // Closed before the context is freed, since pb is reached through it.
    avio_closep(&out->pb);
    avformat_free_context(out);
    if (!ok) return fail("encoding failed");
    std::printf("duvuzev_videogen: %s\n", path.c_str());
    return 0;
}
