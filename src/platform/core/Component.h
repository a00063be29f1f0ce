#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle (the engine calls these; see docs/ARCHITECTURE.md for the frame order):
//   onCreate     once, when the object is first active in hierarchy (even if the component is disabled)
//   onEnable     each time the component becomes enabled while the object is active in hierarchy
//   onStart      once, before the first onUpdate (or onFixedUpdate) of the component
//   onUpdate / onFixedUpdate / onLateUpdate   per frame / per 0.02 s physics step / after updates
//   onDisable    each time it stops being enabled-and-active (also just before destruction)
//   onDestroy    once, at destruction, only if onCreate ran
// Enable/disable run synchronously inside the call that causes them (setActive, setEnabled,
// setParent). Exceptions escaping a hook are caught by the engine, logged to the fault channel
// with the hook and the object's name, and the frame goes on.
//
// Lifetime: owned by its GameObject. A removed component stays allocated (inert) until its
// object is freed, so Ref<T> can always check it safely.

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;

// The per-frame hooks. The frame keeps one list per hook of the enabled components whose type
// overrides it, so the many components with no per-frame code (shapes, colliders, interface
// elements) cost nothing in a frame.
enum class UpdateHook : uint8_t { Fixed, Update, Late };
inline constexpr int kUpdateHookCount = 3;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in hierarchy (and not removed).
    bool isActiveAndEnabled() const { return enabledState_; }
    bool removed() const { return removed_; }
    bool created() const { return created_; }
    bool started() const { return started_; }

    // A readable name for logs: the component type's name as given at creation.
    const std::string& typeName() const { return typeName_; }

    // Hooks, called by the engine only.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class GameObject;
    friend class ObjectRegistry;

    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // onEnable ran and onDisable has not
    bool removed_ = false;
    bool startQueued_ = false;
    uint8_t updateHooks_ = 0;    // bit per UpdateHook its type overrides (set at attach)
    int32_t updateSlots_[kUpdateHookCount] = {-1, -1, -1};  // index in each update list, -1 when not listed
};

namespace detail {

constexpr uint8_t updateHookBit(UpdateHook h) { return static_cast<uint8_t>(1u << static_cast<int>(h)); }

// The update hooks T overrides. `&T::onUpdate` has the type of a member of the class that last
// declared the hook on the way down to T: Component itself only when nobody overrides it. An
// override out of reach here (protected or private) counts as one: a listed no-op costs only time.
template <class T>
constexpr uint8_t updateHooksOf() {
    using Base = void (Component::*)();
    uint8_t m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onFixedUpdate), Base>; })
        m |= updateHookBit(UpdateHook::Fixed);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onUpdate), Base>; })
        m |= updateHookBit(UpdateHook::Update);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onLateUpdate), Base>; })
        m |= updateHookBit(UpdateHook::Late);
    return m;
}

}  // namespace detail

}  // namespace engine
