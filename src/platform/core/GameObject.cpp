/*
 * Keeps an object's place in the tree and attaches its components. Changes of parent, active state
 * or components end in the engine's registry, which may run hooks before the call returns, so the
 * object's own fields are set first. A root has no parent; its siblings are the engine's roots,
 * and the sibling calls pick their list accordingly.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>

#include "platform/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {
    id_ = detail::acquireObjectSlot(this);
}

GameObject::~GameObject() { detail::releaseObjectSlot(id_); }

void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (GameObject* c : children_) c->setLayerRecursively(layer);
}

const std::string& GameObject::sceneName() const {
    static const std::string none;
    // The scene is read from the topmost object alone, so a child moved under another root reports
    // that root's scene.
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_ ? *root->scene_ : none;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->objectRegistry().refreshActivation(*this);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isChildOf(*this))) return;  // would make a cycle
    // The world pose has to be read before the parent changes, because it depends on the parent
    // chain. Activation is refreshed last, so hooks it runs see the final pose.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scale = transform_.lossyScale();
    engine_->objectRegistry().reparent(*this, parent);
    transform_.changed();  // a new parent moves the object even when its local values stay
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3(1.f);
        // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
        // scale is almost zero, the world value is kept undivided.
        auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    engine_->objectRegistry().refreshActivation(*this);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

size_t GameObject::siblingCount() const {
    return parent_ ? parent_->children_.size() : engine_->roots().size();
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->objectRegistry().rootList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions with this object already taken out: in A, B, C, moving A to 1
    // gives B, A, C, and 99 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    // Each part matches the first direct child of that name, active or not. "Arm/Hand" steps to
    // Arm, then to its Hand; a missing part or an empty path gives null.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

namespace {
std::string demangle(const char* name) {
    int status = 0;
    // The demangled name comes from malloc, hence the free, which accepts null. On failure the raw
    // name is used.
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    std::free(d);
    // Drop namespaces for readable logs.
    auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}
}  // namespace

void GameObject::attach(std::unique_ptr<Component> c, const char* typeName, uint8_t updateHooks) {
    Component& ref = *c;
    // Everything the component needs from its owner is filled in before the registry sees it,
    // since onCreate may run there. The reference outlives the move because only the pointer
    // changes hands.
    ref.owner_ = this;
    ref.updateHooks_ = updateHooks;
    ref.typeName_ = demangle(typeName);
    components_.push_back(std::move(c));
    forgetLookups();
    engine_->objectRegistry().attachComponent(*this, ref);
}

}  // namespace engine
