#pragma once
// Decodes a video file held in memory (MP4/QuickTime or Matroska/WebM, with any video codec
// FFmpeg's libraries decode) to RGBA pictures, one after the other, on the calling thread. The
// bytes come from the network: no other file reader ever sees them, and a body that holds no
// video stream, has no picture, or whose pictures exceed kMaxSide pixels a side is refused
// with a reason, never decoded further.

#include <memory>
#include <string>

#include "platform/ui/VideoBackend.h"

namespace engine {

class VideoDecoder {
public:
    static constexpr int kMaxSide = 2048;

    // nullptr with `error` set when the bytes cannot be read as a video.
    static std::unique_ptr<VideoDecoder> open(std::string bytes, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    // Seconds of one picture at the video's own rate.
    double frameDuration() const;

    // The next picture into `out` (its buffer reused when big enough) and its time from the
    // start of the clip. False at the end of the clip, and on a fault with `error` set.
    bool next(VideoFrame& out, double& seconds, std::string& error);
    // Back to the first picture.
    bool rewind(std::string& error);

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
