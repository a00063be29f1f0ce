/*
 * Builds sound effects and two looping tunes by calculation and packs samples as WAV data. A
 * recipe, picked by the loop flag and the sound's name, adds notes, glides and noise bursts into
 * one mono float buffer, which is then scaled to a chosen peak. Times are in seconds and become
 * sample positions through kSampleRate. Noise restarts from a fixed seed in each synthesis call,
 * so equal arguments give equal samples.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Equal temperament around note 69 at 440 Hz: 12 steps double the pitch, so 81 gives 880 and 57
// gives 220.
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A xorshift generator. A zero state would stay zero for good, so the seed must not be zero.
// Dividing by 2^31 and subtracting 1 keeps results between -1 and 1.
struct Noise {
    uint32_t state = 0x12345678u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Wave functions take the phase in cycles, not radians, and expect it not to be negative.
double square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }
// Phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
double triangle(double phase) {
    const double p = std::fmod(phase, 1.0);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

class Track {
public:
    explicit Track(double seconds) : samples_(static_cast<size_t>(seconds * kSampleRate), 0.f) {}

    // A note from `start` for `length` seconds with a quick attack and an exponential decay.
    template <class Wave>
    void note(double start, double length, double freq, double gain, double decay, Wave wave) {
        const auto first = static_cast<size_t>(start * kSampleRate);
        const auto count = static_cast<size_t>(length * kSampleRate);
        double phase = 0;
        // Whatever runs past the end of the track is dropped, so such a note is cut before its
        // release fade.
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Ramps up over 5 ms, so a wave that starts away from zero, as square and triangle do,
            // does not click.
            const double attack = std::min(1.0, t / 0.005);
            const double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
            samples_[first + i] += static_cast<float>(gain * attack * release * std::exp(-t * decay) * wave(phase));
            phase += freq / kSampleRate;
        }
    }
    // A pitch glide from f0 to f1 (exponential), for effects.
    template <class Wave>
    void glide(double start, double length, double f0, double f1, double gain, double decay, Wave wave) {
        const auto first = static_cast<size_t>(start * kSampleRate);
        const auto count = static_cast<size_t>(length * kSampleRate);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Equal times give equal pitch ratios: from 150 to 50 Hz, the halfway point is about
            // 86.6, not 100. Both frequencies must be above zero.
            const double f = f0 * std::pow(f1 / f0, t / length);
            const double release = std::min(1.0, (length - t) / 0.01);
            samples_[first + i] += static_cast<float>(gain * std::min(1.0, t / 0.003) * release * std::exp(-t * decay) * wave(phase));
            // The phase is summed step by step because the frequency changes; multiplying the
            // current frequency by the time would give wrong pitches.
            phase += f / kSampleRate;
        }
    }
    // The generator is passed by reference so that successive bursts continue its sequence instead
    // of repeating the same samples. There is no attack ramp: a burst starts at full gain.
    void noise(double start, double length, double gain, double decay, Noise& n) {
        const auto first = static_cast<size_t>(start * kSampleRate);
        const auto count = static_cast<size_t>(length * kSampleRate);
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            samples_[first + i] += static_cast<float>(gain * std::exp(-t * decay) * n.next());
        }
    }
    // Scales the loudest sample to `peak`, so gains within a track matter only relative to each
    // other. A silent track is left alone, which avoids dividing by zero. The buffer is moved out,
    // so this must be the last call on a track.
    std::vector<float> finish(double peak) {
        float top = 0.f;
        for (float s : samples_) top = std::max(top, std::abs(s));
        if (top > 0.f)
            for (float& s : samples_) s = s / top * static_cast<float>(peak);
        return std::move(samples_);
    }

private:
    std::vector<float> samples_;
};

auto sine = [](double p) { return std::sin(2.0 * kPi * p); };

std::vector<float> menuLoop() {
    // 96 bpm, four bars of C - Am - F - G: soft arpeggios over a sine bass.
    const double beat = 60.0 / 96.0;
    // 16 beats of 0.625 s make a loop of 10 s.
    Track t(16 * beat);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4 * beat;
        t.note(at, 4 * beat - 0.02, midi(chords[bar][0] - 24), 0.45, 0.6, sine);
        for (int step = 0; step < 8; ++step) {
            // Six steps run through the chord twice and the last two repeat its first notes an
            // octave up: 60 64 67 60 64 67 72 76 in the first bar, all played 12 higher below.
            const int n = chords[bar][step % 3] + (step >= 6 ? 12 : 0);
            t.note(at + step * beat / 2, beat / 2, midi(n + 12), 0.22, 4.0, triangle);
        }
    }
    return t.finish(0.55);
}

std::vector<float> gameLoop() {
    // 132 bpm, four bars of Am - F - C - G: driving bass eighths, a lead, a beat.
    const double beat = 60.0 / 132.0;
    Track t(16 * beat);
    Noise n;
    const int roots[4] = {45, 41, 48, 43};
    // One lead note per beat, four to a bar, indexed by bar * 4 + q.
    const int lead[16] = {69, 72, 76, 72, 65, 69, 72, 69, 64, 67, 72, 67, 62, 67, 71, 74};
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4 * beat;
        for (int e = 0; e < 8; ++e) t.note(at + e * beat / 2, beat / 2 - 0.01, midi(roots[bar]), 0.16, 5.0, square);
        for (int q = 0; q < 4; ++q) {
            t.note(at + q * beat, beat, midi(lead[bar * 4 + q]), 0.12, 3.0, triangle);
            t.glide(at + q * beat, 0.12, 150.0, 50.0, 0.5, 18.0, sine);  // kick
            t.noise(at + q * beat + beat / 2, 0.05, 0.10, 60.0, n);       // off-beat hat
        }
    }
    return t.finish(0.5);
}

}  // namespace

// Loops ignore `seconds` and have their own length; a loop whose name lacks "InGame" gets the menu
// tune.
std::vector<float> synthesize(std::string_view name, double seconds, bool loop) {
    if (loop) return name.find("InGame") != std::string_view::npos ? gameLoop() : menuLoop();
    Noise n;
    // A positive `seconds` sets only the track's length. The recipe keeps its timing, so a longer
    // track ends in silence and a shorter one is cut.
    const auto len = [&](double own) { return seconds > 0 ? seconds : own; };
    if (name == "SFX_Button_0") {
        Track t(len(0.2));
        t.glide(0, 0.08, 880, 1320, 0.6, 30, sine);
        return t.finish(0.6);
    }
    if (name == "SFX_Attack_0") {
        Track t(len(0.4));
        t.glide(0, 0.25, 1400, 220, 0.5, 10, square);
        t.noise(0, 0.06, 0.25, 50, n);
        return t.finish(0.5);
    }
    if (name == "SFX_Hit_0") {
        Track t(len(0.3));
        t.glide(0, 0.25, 160, 55, 0.8, 12, sine);
        t.noise(0, 0.05, 0.5, 70, n);
        return t.finish(0.7);
    }
    if (name == "SFX_Get_Heal_0") {
        Track t(len(0.6));
        const int notes[4] = {72, 76, 79, 84};
        // Notes start 0.12 s apart but last 0.2 s, so they overlap; the last ends at 0.56 s,
        // inside the default 0.6.
        for (int i = 0; i < 4; ++i) t.note(i * 0.12, 0.2, midi(notes[i]), 0.4, 8, triangle);
        return t.finish(0.6);
    }
    if (name == "SFX_Get_Star_0") {
        Track t(len(0.5));
        t.note(0, 0.3, midi(91), 0.4, 9, sine);
        t.note(0.08, 0.4, midi(96), 0.35, 8, sine);
        return t.finish(0.55);
    }
    if (name == "SFX_Get_Jewelry_0") {
        Track t(len(0.5));
        t.note(0, 0.5, midi(88), 0.5, 7, sine);
        t.note(0, 0.5, midi(88) * 2.76, 0.2, 12, sine);  // a bell's inharmonic partial
        t.note(0.1, 0.4, midi(95), 0.35, 8, sine);
        return t.finish(0.6);
    }
    // An unrecognised effect name gets a plain beep rather than an error.
    Track t(len(0.3));
    t.note(0, 0.25, 660, 0.5, 10, sine);
    return t.finish(0.5);
}

// Writes a 44-byte header and then 16-bit samples. 100 samples give 200 data bytes, a RIFF size of
// 236 and 244 bytes in all.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    size_t at = 0;
    // Shifting puts the low byte first, as WAV requires, whatever the host's byte order. The
    // writers do not check bounds, so the header fields must add up to exactly 44 bytes.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, at two bytes per mono sample; the next two fields are bytes per frame and
    // bits per sample.
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples) {
        // Clamping comes first because a value beyond the 16-bit range would not survive the cast.
        // 1 becomes 32767, -1 becomes -32767 and 0.5 rounds to 16384.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        u16(static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace soundgen
