/*
 * Keeps the backend in a file-local slot type registered as an engine service. Setting again
 * destroys the previous backend, and setting null empties the slot, which then reads as none
 * installed.
 */
#include "platform/ui/VideoBackend.h"

#include "platform/core/Engine.h"

namespace engine {

namespace {
struct VideoBackendSlot {
    std::unique_ptr<VideoBackend> backend;
};
}  // namespace

VideoBackend* videoBackend(Engine& engine) {
    auto* slot = engine.findService<VideoBackendSlot>();
    return slot ? slot->backend.get() : nullptr;
}

void setVideoBackend(Engine& engine, std::unique_ptr<VideoBackend> backend) {
    auto* slot = engine.findService<VideoBackendSlot>();
    if (!slot) slot = &engine.addService<VideoBackendSlot>();
    slot->backend = std::move(backend);
}

}  // namespace engine
