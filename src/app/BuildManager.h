#pragma once
// A developer's restart key: when F1 goes down, the running scenes are replaced by the entry
// scene (a single-mode load), so the whole start-up runs again from the first scene. The entry
// scene carries it in a developer build (log switch on). WebGLCanvas and WarningPanel are kept
// for the scenes that set them; nothing reads them.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class BuildManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "BuildManager";

    engine::ObjectRef WebGLCanvas;
    engine::ObjectRef WarningPanel;

    void onUpdate() override;
};

}  // namespace duvuzev
