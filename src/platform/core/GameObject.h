#pragma once
// A scene object: name, active flag, tag, layer, transform, ordered children, components.
//
// Ownership: the Engine owns every GameObject; parents hold raw child pointers that are
// valid until the deferred destroy point of the frame in which destroy() was called.
// Observe objects across frames with ObjectRef or Ref<T>, never with raw pointers.

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Transform.h"

namespace engine {

class Engine;
class Sequence;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    ObjectId id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        transform_.changed();  // colliders take their object's layer
    }
    void setLayerRecursively(int layer);
    const std::string& sceneName() const;

    // Own flag and the effective one (own flag and every ancestor's).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable/disable hooks of this object and its children before returning.
    void setActive(bool active);
    // True from destroy() until the object is freed at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    // Counts every loss of activeInHierarchy; owner-tied timers compare it.
    uint64_t deactivationCount() const { return deactivations_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy. worldPositionStays keeps the world placement across the move.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    bool isChildOf(const GameObject& ancestor) const;
    // Direct child by name, or a slash path "A/B/C" below this object.
    GameObject* find(std::string_view path) const;
    // Room for `count` children, made now: an object that takes a child now and then (an
    // effect's anchor on a pooled character) then never allocates for it in a match.
    void reserveChildren(size_t count) { children_.reserve(count); }

    // Components. addComponent runs onCreate/onEnable at once when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then each ancestor.
    template <class T>
    T* getComponentInParent() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class ObjectRegistry;
    friend class Transform;

    size_t siblingCount() const;
    // Calls visit(T*) on each live component that is a T, in order, until visit returns true.
    template <class T, class Visit>
    void visitComponents(Visit&& visit) const;
    template <class T>
    uint64_t matchesOf() const;
    template <class T>
    static T* as(Component* c);
    // The kept matches go whenever the set of live components changes.
    void forgetLookups() {
        lookupCount_ = 0;
        moreLookups_.clear();
    }
    void attach(std::unique_ptr<Component> c, const char* typeName, uint8_t updateHooks);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;   // built by a scene or template builder; hooks wait for the build end
    bool destroyPending_ = false;
    bool destroying_ = false;
    uint64_t deactivations_ = 0;
    const std::string* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Which live components are a T, by the asked type: the same few types are asked for again
    // and again (every frame, every collision candidate), and a dynamic_cast that fails walks the
    // whole class tree. Kept until a component is added or removed.
    struct Lookup {
        const std::type_info* type;
        uint64_t matches;  // bit i: components_[i] is live and a T
    };
    static constexpr size_t kLookupLimit = 64;  // an object with more components is scanned each time
    // The first few types asked are kept in the object itself, so that a pooled copy asked for
    // its parts at its first use in a match (most are asked for no more than this) allocates nothing.
    static constexpr size_t kInlineLookups = 6;
    mutable Lookup lookups_[kInlineLookups] = {};
    mutable uint8_t lookupCount_ = 0;
    mutable std::vector<Lookup> moreLookups_;
    Transform transform_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), typeid(T).name(), detail::updateHooksOf<T>());
    return ref;
}

template <class T>
T* GameObject::as(Component* c) {
    // A kept match is known to be a T: only a cast across to a base outside Component needs RTTI.
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}

template <class T>
uint64_t GameObject::matchesOf() const {
    const std::type_info& type = typeid(T);
    for (size_t i = 0; i < lookupCount_; ++i)
        if (lookups_[i].type == &type) return lookups_[i].matches;
    for (const Lookup& l : moreLookups_)
        if (l.type == &type) return l.matches;
    uint64_t m = 0;
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->removed() && dynamic_cast<T*>(components_[i].get())) m |= uint64_t{1} << i;
    if (lookupCount_ < kInlineLookups) lookups_[lookupCount_++] = Lookup{&type, m};
    else moreLookups_.push_back(Lookup{&type, m});
    return m;
}

template <class T, class Visit>
void GameObject::visitComponents(Visit&& visit) const {
    if (components_.size() > kLookupLimit) {
        for (const auto& c : components_)
            if (!c->removed())
                if (auto* t = dynamic_cast<T*>(c.get()); t && visit(t)) return;
        return;
    }
    for (uint64_t m = matchesOf<T>(); m; m &= m - 1)
        if (visit(as<T>(components_[static_cast<size_t>(std::countr_zero(m))].get()))) return;
}

template <class T>
T* GameObject::getComponent() const {
    T* found = nullptr;
    visitComponents<T>([&](T* t) {
        found = t;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    visitComponents<T>([&](T* t) {
        out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_ && !constructing_) return;
    visitComponents<T>([&](T* t) {
        out.push_back(t);
        return firstOnly;
    });
    if (firstOnly && !out.empty()) return;
    for (GameObject* ch : children_) {
        ch->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace engine
