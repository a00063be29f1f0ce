#pragma once
// The component through which an object asks for paths (a bot's requester). One request
// at a time: a new one replaces the pending one. Disabling the object drops its pending
// request, so a character returned to its pool gets no late answer.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/nav/Navigation.h"

namespace engine {

class PathRequester : public Component {
public:
    // The callback runs in a later frame, on the main thread.
    uint64_t startPath(const Vec3& start, const Vec3& end, PathCallback callback);
    void cancel();
    bool isDone() const;

    void onDisable() override { cancel(); }
};

}  // namespace engine
