#pragma once
// The game's sounds, made from a few oscillators: short effects and two music loops. Every
// sound is a function of its name and length alone (the noise has a fixed seed), so a build
// makes the same bytes each time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

// Mono samples in [-1, 1]. `seconds` is the effect's length (0 = the sound's own length);
// a loop's length is whole bars of its tune, and its end joins its start without a click.
std::vector<float> synthesize(std::string_view name, double seconds, bool loop);

// 16-bit PCM mono WAV bytes.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

}  // namespace soundgen
