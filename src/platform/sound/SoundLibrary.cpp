/*
 * Plays named sounds as voices in a bounded set of slots and passes each start, stop, pause and
 * resume to a backend. A configuration fills the table of definitions, play binds a definition to
 * a slot, and a frame hook counts the remaining time down and ends the voices that run out. Live
 * voices point into the definition table, so they must be ended before that table changes.
 */
#include "platform/sound/SoundLibrary.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/sound/RecordingSoundBackend.h"

namespace engine {

SoundLibrary& SoundLibrary::of(Engine& engine) {
    if (auto* lib = engine.findService<SoundLibrary>()) return *lib;
    SoundLibrary& lib = engine.addService<SoundLibrary>(std::make_unique<RecordingSoundBackend>());
    lib.random_ = &engine.random();
    if (auto text = engine.resources().loadText(kConfigPath)) {
        if (auto err = lib.loadConfig(*text)) engine.log().fault("SoundLibrary", *err);
    } else {
        engine.log().fault("SoundLibrary", fmt::format("missing configuration '{}'", kConfigPath));
    }
    SoundLibrary* self = &lib;
    Engine* e = &engine;
    // Added once per engine, as later calls return at the top; a second hook would run clips out
    // twice as fast.
    lib.hook_ = engine.addFrameHook(FramePhase::LateUpdate, [self, e] { self->update(e->time().unscaledDeltaTime); });
    return lib;
}

// A null backend is replaced here and ignored by setBackend, so backend_ can be called unchecked.
SoundLibrary::SoundLibrary(std::unique_ptr<SoundBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingSoundBackend>()) {}

SoundLibrary::~SoundLibrary() = default;

// Everything is read into a local list first and handed over only when the whole text is good; an
// error leaves the present sounds and playing voices untouched.
std::optional<std::string> SoundLibrary::loadConfig(std::string_view json) {
    std::vector<SoundDef> defs;
    try {
        auto doc = nlohmann::json::parse(json);
        for (const auto& s : doc.at("sounds")) {
            SoundDef d;
            d.name = s.at("name").get<std::string>();
            d.category = s.at("category").get<std::string>();
            d.clips = s.value("clips", std::vector<std::string>{});
            d.volume = s.value("volume", 1.f);
            d.loop = s.value("loop", false);
            d.length = s.value("length", 0.0);
            if (d.name.empty()) return std::string("a sound without a name");
            // The negated test refuses NaN as well as negative lengths.
            if (!(d.length >= 0)) return fmt::format("sound '{}': length must be zero or positive", d.name);
            defs.push_back(std::move(d));
        }
    } catch (const std::exception& e) {
        return fmt::format("broken sound configuration: {}", e.what());
    }
    configure(std::move(defs));
    return std::nullopt;
}

void SoundLibrary::configure(std::vector<SoundDef> sounds) {
    // Playing voices point at their definition, so they end with the old configuration.
    stopAll();
    sounds_.clear();
    for (auto& s : sounds) {
        std::string name = s.name;
        // When two sounds share a name, the later one wins.
        sounds_[std::move(name)] = std::move(s);
    }
}

const SoundDef* SoundLibrary::find(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

void SoundLibrary::setBackend(std::unique_ptr<SoundBackend> backend) {
    // The voices belong to the old backend, so it gets their stops before it is replaced.
    stopAll();
    if (backend) backend_ = std::move(backend);
}

uint32_t SoundLibrary::freeSlot() {
    for (uint32_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].live) return i;
    if (voices_.size() < kMaxVoices) {
        voices_.reserve(kMaxVoices);  // all the room at the first voice: later ones allocate nothing
        voices_.emplace_back();
        return static_cast<uint32_t>(voices_.size() - 1);
    }
    // All slots are taken, so the voice with the lowest serial gives way, paused or not: of
    // serials 7, 4 and 9, the one with 4 ends. Its backend stop comes before the new start.
    uint32_t oldest = 0;
    for (uint32_t i = 1; i < voices_.size(); ++i)
        if (voices_[i].serial < voices_[oldest].serial) oldest = i;
    end(oldest);
    return oldest;
}

VoiceId SoundLibrary::play(std::string_view name) {
    const SoundDef* def = find(name);
    if (!def) return {};
    uint32_t index = freeSlot();
    Voice& v = voices_[index];
    // A new generation makes older handles to this slot stale. On wrap-around it skips 0 and goes
    // on at 1.
    v.generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v.live = true;
    v.paused = categoryPaused(def->category);
    v.serial = nextSerial_++;
    v.def = def;
    v.remaining = def->length;
    // The chosen clip's name is handed on as the definition holds it (no copy a play).
    static const std::string kNoClip;
    const std::string* clip = &kNoClip;
    if (!def->clips.empty()) {
        size_t pick = 0;
        // A single clip, or a library without a random source, takes the first clip and draws no
        // number.
        if (def->clips.size() > 1 && random_)
            pick = static_cast<size_t>(random_->range(0, static_cast<int>(def->clips.size())));
        clip = &def->clips[pick];
    }
    VoiceId id = idOf(index);
    backend_->start(id, *def, *clip);
    if (v.paused) backend_->pause(id);
    return id;
}

void SoundLibrary::end(uint32_t index) {
    Voice& v = voices_[index];
    // An idle slot is skipped, so callers may loop over all slots and a voice gets only one stop.
    if (!v.live) return;
    VoiceId id = idOf(index);
    v.live = false;
    v.def = nullptr;
    backend_->stop(id);
}

void SoundLibrary::stop(std::string_view name) {
    for (uint32_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].live && voices_[i].def->name == name) end(i);
}

void SoundLibrary::stop(VoiceId voice) {
    if (valid(voice)) end(voice.index);
}

void SoundLibrary::stopAll() {
    for (uint32_t i = 0; i < voices_.size(); ++i) end(i);
}

void SoundLibrary::pauseCategory(std::string_view category) {
    // Remembered even when nothing of the category plays, so a voice started later begins paused.
    pausedCategories_.emplace(category);
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.live && !v.paused && v.def->category == category) {
            v.paused = true;
            backend_->pause(idOf(i));
        }
    }
}

void SoundLibrary::unpauseCategory(std::string_view category) {
    if (auto it = pausedCategories_.find(category); it != pausedCategories_.end()) pausedCategories_.erase(it);
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.live && v.paused && v.def->category == category) {
            v.paused = false;
            backend_->resume(idOf(i));
        }
    }
}

void SoundLibrary::stopCategory(std::string_view category) {
    for (uint32_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].live && voices_[i].def->category == category) end(i);
}

bool SoundLibrary::isPlaying(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.live && !v.paused && v.def->name == name; });
}

bool SoundLibrary::isPaused(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.live && v.paused && v.def->name == name; });
}

bool SoundLibrary::categoryPaused(std::string_view category) const {
    return pausedCategories_.find(category) != pausedCategories_.end();
}

size_t SoundLibrary::voiceCount() const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.live; }));
}

// A handle for slot 2, generation 5 fails once slot 2 is reused as generation 6, so a late stop
// cannot end the newer voice.
bool SoundLibrary::valid(VoiceId voice) const {
    return voice.valid() && voice.index < voices_.size() && voices_[voice.index].live &&
           voices_[voice.index].generation == voice.generation;
}

void SoundLibrary::update(double seconds) {
    if (seconds < 0) seconds = 0;
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        // Paused voices keep their remaining time, and looping ones are not ended by time at all.
        if (!v.live || v.paused || v.def->loop) continue;
        v.remaining -= seconds;
        // A length of 1.5 with steps of 1.0 and 0.5 leaves 0.5, then 0, and ends. A length of zero
        // ends at the first update that finds the voice unpaused.
        if (v.remaining <= 0) end(i);
    }
}

}  // namespace engine
