#pragma once
// The entry canvas, on the object "GameCanvas" of the entry scene. One frame after it starts
// it opens the debug console (only while the log switch is on) and adds the scenes "Core" and
// "StartLoader" to the running scene.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class GameCanvas : public engine::Component {
public:
    static constexpr const char* kObjectName = "GameCanvas";

    // The component of the object "GameCanvas"; nullptr (nothing logged) without that object.
    static GameCanvas* Instance();
    static void SetInstance();
    static void ResetForTests() { _instance.reset(); }

    void onStart() override;
    void onDestroy() override;

private:
    void Init();
    static engine::Ref<GameCanvas> _instance;
};

}  // namespace duvuzev
