#include "platform/nav/Navigation.h"

#include <algorithm>
#include <exception>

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

NavBuildStatus Navigation::rescan() {
    if (!source_) {
        engine_.log().error("Navigation / Rescan / no geometry source installed");
        mesh_.clear();
        return NavBuildStatus::EmptyGeometry;
    }
    return rescan(source_(engine_));
}

NavBuildStatus Navigation::rescan(const NavGeometry& geometry) {
    const NavBuildStatus st = mesh_.build(geometry, settings_);
    if (st != NavBuildStatus::Ok) {
        engine_.log().error(fmt::format("Navigation / Rescan / {} ({} triangles, {} obstacles)", toString(st),
                                        geometry.triangleCount(), geometry.obstacles.size()));
    }
    return st;
}

uint64_t Navigation::request(GameObject& requester, const Vec3& start, const Vec3& end, PathCallback callback) {
    cancel(requester);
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
    for (int answered = 0; answered < maxAnswersPerFrame; ++answered) {
        // Oldest first; a request of this very frame waits for the next one.
        const auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Request& r) { return r.frame < frame; });
        if (it == queue_.end()) return;
        Request req = std::move(*it);
        queue_.erase(it);
        GameObject* who = detail::resolveObject(req.requester);
        if (!who || who->destroyPending() || !who->activeInHierarchy()) {
            --answered;  // a dropped request costs no search
            continue;
        }
        PathResult result;
        result.start = req.start;
        result.end = req.end;
        result.status = mesh_.findPath(req.start, req.end, result.points);
        if (!req.callback) continue;
        try {
            req.callback(result);
        } catch (...) {
            engine_.log().fault(fmt::format("path answer for {}", who->name()), describeCurrentException());
        }
    }
}

}  // namespace engine
