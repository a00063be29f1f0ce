#pragma once
// Shows a 3D model inside an interface rectangle: the model is a copy of the template at
// `modelPath`, kept as a child of this element (the renderer draws it into the rectangle).
// Showing the same path again keeps the model; another path replaces it. The window draws the
// model inside the element's rectangle (cut by the masks above it) with a camera and a light of
// its own, turning it slowly about its upright axis.
//
// Lifetime: the model copy belongs to this element's object; it is observed, not owned.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiDrawables.h"

namespace engine {

class ModelView : public Component {
public:
    float yawDegrees = 0.f;         // the pose: 0 faces the viewer
    float turnDegreesPerSecond = 30.f;  // 0 keeps the pose

    // False when no template exists at `path` (the old model is gone, nothing is shown).
    bool showModel(std::string_view path);
    void clearModel();
    const std::string& modelPath() const { return modelPath_; }
    GameObject* model() const;

    void onEnable() override { listDrawable(*this, UiDrawKind::ModelView); }
    void onDisable() override { unlistDrawable(*this); }

private:
    std::string modelPath_;
    ObjectRef model_;
};

}  // namespace engine
