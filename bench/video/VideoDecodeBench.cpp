// The cost of one picture of the promotion clip: decoding and the conversion to RGBA, as the
// video player's worker does it (one picture per iteration, rewinding at the clip's end).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/video/VideoDecoder.h"

namespace {

void BM_VideoDecodePicture(benchmark::State& state) {
    std::ifstream in(std::string(DUVUZEV_GENERATED_RESOURCE_DIR) + "/Video/Crosspromotion.mp4", std::ios::binary);
    std::string error;
    auto decoder = engine::VideoDecoder::open(std::string(std::istreambuf_iterator<char>(in), {}), error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::VideoFrame frame;
    double at = 0;
    for (auto _ : state) {
        if (!decoder->next(frame, at, error)) {
            if (!error.empty() || !decoder->rewind(error) || !decoder->next(frame, at, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["pixels"] = static_cast<double>(frame.width) * frame.height;
}
BENCHMARK(BM_VideoDecodePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
