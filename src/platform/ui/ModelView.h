#pragma once
// Shows a 3D model inside an interface rectangle: the model is a copy of the template at
// `modelPath`, kept as a child of this element (the renderer draws it into the rectangle).
// Showing the same path again keeps the model; another path replaces it.
//
// Lifetime: the model copy belongs to this element's object; it is observed, not owned.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class ModelView : public Component {
public:
    // False when no template exists at `path` (the old model is gone, nothing is shown).
    bool showModel(std::string_view path);
    void clearModel();
    const std::string& modelPath() const { return modelPath_; }
    GameObject* model() const;

private:
    std::string modelPath_;
    ObjectRef model_;
};

}  // namespace engine
