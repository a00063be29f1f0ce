/*
 * Drives coroutines that belong to game objects. start() takes over the handle and runs the first
 * segment; after that the two phases resume, through step(), the records whose wait is due and end
 * those whose owner is gone or inactive. finish() destroys the frame of a started sequence, but
 * its record stays in the list until sweep() runs at the end of a phase. beginFrame() sets the
 * frame and time that a start() outside the phases works with.
 */
#include "platform/core/Sequence.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

SequenceRunner::~SequenceRunner() { clear(); }

void SequenceRunner::clear() {
    for (auto& r : records_)
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    records_.clear();
}

bool SequenceRunner::start(GameObject& owner, std::string name, Sequence sequence) {
    auto h = sequence.release();
    if (!h) return false;
    if (!owner.activeInHierarchy() || owner.destroyPending()) {
        // release() gave the handle away, so no destructor frees a refused coroutine; it has to be
        // destroyed by hand.
        h.destroy();
        return false;
    }
    auto rec = std::make_unique<Record>();
    rec->owner = owner.id();
    rec->name = std::move(name);
    rec->handle = h;
    // Records are held by pointer, so r stays valid when the first segment starts further
    // sequences and records_ grows.
    Record& r = *rec;
    records_.push_back(std::move(rec));
    step(r, frame_, gameTime_);
    return true;
}

void SequenceRunner::step(Record& r, int64_t frame, double gameTime) {
    if (r.finished || !r.handle) return;
    // While this is set, finish() only notes a stop request, because a coroutine must not be
    // destroyed while it runs.
    r.running = true;
    r.handle.promise().wait = Sequence::WaitKind::None;
    r.handle.resume();
    r.running = false;
    auto& p = r.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (...) {
            log().fault(fmt::format("sequence '{}'", r.name), describeCurrentException());
        }
        finish(r);
        return;
    }
    // A stop requested during the segment is carried out here, once the coroutine has suspended.
    if (r.handle.done() || r.stopRequested) {
        finish(r);
        return;
    }
    r.frame = frame;
    // An end-of-frame wait made during the end-of-frame phase belongs to the next frame's end.
    r.endOfFrameNotBefore = inEndOfFrame_ ? frame + 1 : frame;
    // seconds(0.5) at game time 10.0 gives 10.5.
    r.due = gameTime + p.seconds;
}

void SequenceRunner::finish(Record& r) {
    if (r.finished) return;
    // Set before the destroy, so that a local's destructor that stops the same sequence finds it
    // already finished.
    r.finished = true;
    if (r.running) {
        r.stopRequested = true;  // destroyed when it suspends
        r.finished = false;
        return;
    }
    if (r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

// Several sequences of one object may share a name; this ends all of them.
void SequenceRunner::stop(GameObject& owner, std::string_view name) {
    for (auto& r : records_)
        if (!r->finished && r->owner == owner.id() && r->name == name) finish(*r);
}

void SequenceRunner::stopAll(GameObject& owner) {
    for (auto& r : records_)
        if (!r->finished && r->owner == owner.id()) finish(*r);
}

bool SequenceRunner::isRunning(const GameObject& owner, std::string_view name) const {
    return std::any_of(records_.begin(), records_.end(), [&](const auto& r) {
        return !r->finished && !r->stopRequested && r->owner == owner.id() && r->name == name;
    });
}

size_t SequenceRunner::count() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                             [](const auto& r) { return !r->finished && !r->stopRequested; }));
}

void SequenceRunner::runSequencePhase(int64_t frame, double gameTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    // Index loop: sequences started during the phase are appended and wait for a later frame.
    size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (r.finished || !r.handle) continue;
        GameObject* owner = detail::resolveObject(r.owner);
        // Tested before the frame and the wait, so a sequence ends with its owner even when it is
        // not due.
        if (!owner || !owner->activeInHierarchy()) {
            finish(r);
            continue;
        }
        // A sequence started or resumed in this frame waits for a later one, even after
        // seconds(0).
        if (r.frame >= frame) continue;
        auto kind = r.handle.promise().wait;
        bool due = kind == Sequence::WaitKind::NextFrame || (kind == Sequence::WaitKind::Seconds && gameTime >= r.due);
        if (due) step(r, frame, gameTime);
    }
    // Erasing is left until the loop is over, as it would shift the indexes.
    sweep();
}

void SequenceRunner::beginFrame(int64_t frame, double gameTime) {
    frame_ = frame;
    gameTime_ = gameTime;
}

void SequenceRunner::runEndOfFramePhase(int64_t frame) {
    inEndOfFrame_ = true;
    size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (r.finished || !r.handle) continue;
        // Sequences with other waits are skipped even if their owner is gone; the next sequence
        // phase ends them.
        if (r.handle.promise().wait != Sequence::WaitKind::EndOfFrame) continue;
        GameObject* owner = detail::resolveObject(r.owner);
        if (!owner || !owner->activeInHierarchy()) {
            finish(r);
            continue;
        }
        if (r.endOfFrameNotBefore > frame) continue;
        step(r, frame, gameTime_);
    }
    inEndOfFrame_ = false;
    sweep();
}

void SequenceRunner::sweep() {
    for (auto& r : records_)
        if (r->stopRequested && !r->running && !r->finished) {
            r->stopRequested = false;
            finish(*r);
        }
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return r->finished; }),
                   records_.end());
}

}  // namespace engine
