/*
 * Forwards path requests to the engine's Navigation service, with the owning game object as the
 * key.
 */
#include "platform/nav/PathRequester.h"

#include "platform/core/Engine.h"

namespace engine {

uint64_t PathRequester::startPath(const Vec3& start, const Vec3& end, PathCallback callback) {
    return Navigation::of(engine()).request(gameObject(), start, end, std::move(callback));
}

void PathRequester::cancel() {
    if (Navigation* n = engine().findService<Navigation>()) n->cancel(gameObject());
}

bool PathRequester::isDone() const {
    const Navigation* n = engine().findService<Navigation>();
    // Without a navigation service nothing can be pending, so that counts as done.
    return !n || !n->pending(gameObject());
}

}  // namespace engine
