/*
 * Keeps one navigation mesh for the engine and answers queued path requests at the start of later
 * frames. rescan() tries to keep the held mesh, then to load a baked one, and builds only if both
 * fail; the key computed from geometry and settings decides. request() only queues, and
 * answerDue(), run by the frame hook, searches the mesh held at that moment and calls back.
 */
#include "platform/nav/Navigation.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace engine {

Navigation::Navigation(Engine& engine) : engine_(engine) {
    engine_.addFrameHook(FramePhase::FrameStart, [this] { answerDue(); });
}

Navigation& Navigation::of(Engine& engine) {
    if (Navigation* n = engine.findService<Navigation>()) return *n;
    return engine.addService<Navigation>(engine);
}

Navigation& Navigation::current() { return of(Engine::current()); }

void Navigation::setBuildSettings(const NavBuildSettings& s) {
    // Accepted settings take effect at the next rescan, where the changed key stops the old mesh
    // from being kept.
    if (auto problem = navSettingsProblem(s)) throw std::invalid_argument("Navigation / build settings / " + *problem);
    settings_ = s;
}

// Key 255 gives Navigation/00000000000000ff.navmesh; the zero padding fixes the width at 16
// digits.
std::string Navigation::bakedMeshPath(uint64_t key) { return fmt::format("Navigation/{:016x}.navmesh", key); }

NavBuildStatus Navigation::rescan() {
    if (!source_) {
        engine_.log().error("Navigation / Rescan / no geometry source installed");
        mesh_.clear();
        meshKey_ = 0;
        origin_ = NavMeshOrigin::None;
        return NavBuildStatus::EmptyGeometry;
    }
    return rescan(source_(engine_));
}

NavBuildStatus Navigation::rescan(const NavGeometry& geometry) {
    const uint64_t key = navBuildKey(geometry, settings_);
    if (mesh_.ready() && key == meshKey_) {
        origin_ = NavMeshOrigin::Kept;
        return NavBuildStatus::Ok;
    }
    // A failed load leaves the old mesh in place, and build() below then replaces or drops it.
    if (auto baked = engine_.resources().loadBytes(bakedMeshPath(key)); baked && mesh_.load(*baked, key, settings_)) {
        meshKey_ = key;
        origin_ = NavMeshOrigin::Baked;
        return NavBuildStatus::Ok;
    }
    const NavBuildStatus st = mesh_.build(geometry, settings_);
    meshKey_ = st == NavBuildStatus::Ok ? key : 0;
    origin_ = st == NavBuildStatus::Ok ? NavMeshOrigin::Built : NavMeshOrigin::None;
    if (st != NavBuildStatus::Ok) {
        std::string why;
        if (auto problem = navSettingsProblem(settings_)) why = ": " + *problem;
        engine_.log().error(fmt::format("Navigation / Rescan / {}{} ({} triangles, {} obstacles)", toString(st), why,
                                        geometry.triangleCount(), geometry.obstacles.size()));
    }
    return st;
}

uint64_t Navigation::request(GameObject& requester, const Vec3& start, const Vec3& end, PathCallback callback) {
    // Leaves at most one entry per requester; a replaced request loses its place and goes to the
    // back of the queue.
    cancel(requester);
    // Holds the id, not the object, which may be gone when the answer is due.
    queue_.push_back({++nextNumber_, requester.id(), engine_.time().frameCount, start, end, std::move(callback)});
    return nextNumber_;
}

void Navigation::cancel(GameObject& requester) {
    std::erase_if(queue_, [&](const Request& r) { return r.requester == requester.id(); });
}

bool Navigation::pending(const GameObject& requester) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const Request& r) { return r.requester == requester.id(); });
}

void Navigation::answerDue() {
    const int64_t frame = engine_.time().frameCount;
    // Each pass searches the queue anew, because a callback may request or cancel and so
    // invalidate iterators. With 70 valid requests waiting and a limit of 32, three frames answer
    // 32, 32 and 6.
    for (int answered = 0; answered < maxAnswersPerFrame; ++answered) {
        // Oldest first; a request of this very frame waits for the next one.
        const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Request& r) { return r.frame < frame; });
        if (it == queue_.end()) return;
        // Taken out of the queue before the callback runs, so the callback can request again
        // without touching the request being answered.
        Request req = std::move(*it);
        queue_.erase(it);
        GameObject* who = detail::resolveObject(req.requester);
        if (!who || who->destroyPending() || !who->activeInHierarchy()) {
            --answered;  // a dropped request costs no search
            continue;
        }
        // One answer kept from request to request: its corner list keeps its storage.
        PathResult& result = answer_;
        result.start = req.start;
        result.end = req.end;
        result.status = mesh_.findPath(req.start, req.end, result.points);
        if (!req.callback) continue;
        // One throwing callback must not keep the other requesters from their answers.
        try {
            req.callback(result);
        } catch (...) {
            engine_.log().fault(fmt::format("path answer for {}", who->name()), describeCurrentException());
        }
    }
}

}  // namespace engine
