#pragma once
// A developer's marker: a yellow sphere of `radius` at the object and a ray from it 1000 units
// along its forward direction, drawn by the window with the scene (two render records on the
// object). Sizes are world units, so the object's scale does not change them. Headless runs
// only keep the records. Nothing in the game's flows uses it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderShape.h"

namespace duvuzev {

class GizmosDrawSphere : public engine::Component {
public:
    static constexpr float kRayLength = 1000.f;
    static constexpr float kRayWidth = 0.05f;
    static constexpr engine::Vec4 kYellow{1.f, 0.92f, 0.016f, 1.f};

    float radius = 1.f;

    engine::RenderShape* sphere() const { return sphere_.get(); }
    engine::RenderShape* ray() const { return ray_.get(); }

    void onCreate() override;
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    void fit();

    engine::Ref<engine::RenderShape> sphere_;
    engine::Ref<engine::RenderShape> ray_;
};

}  // namespace duvuzev
