/*
 * Pairs the current model instance with the path it came from, so that showModel can tell a
 * repeated request from a replacement.
 */
#include "platform/ui/ModelView.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace engine {

// A model already waiting for destruction counts as gone, so showModel builds a new copy instead
// of keeping it.
GameObject* ModelView::model() const {
    GameObject* m = model_.get();
    return m && !m->destroyPending() ? m : nullptr;
}

void ModelView::clearModel() {
    if (GameObject* m = model()) engine().destroy(m);
    model_.reset();
    modelPath_.clear();
}

bool ModelView::showModel(std::string_view path) {
    if (model() && modelPath_ == path) return true;
    clearModel();
    if (!engine().resources().hasTemplate(path)) {
        engine().log().error(fmt::format("ModelView: no model template at '{}'", path));
        return false;
    }
    GameObject* m = engine().instantiate(path, &gameObject(), false);
    if (!m) return false;
    model_ = m;
    modelPath_ = std::string(path);
    return true;
}

}  // namespace engine
