#pragma once
// Weak handles. ObjectRef observes a GameObject, Ref<T> a component; both read empty
// (nullptr) once the target is destroyed, and are safe to keep in statics across engines.

#include "platform/core/GameObject.h"

namespace engine {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* obj) : id_(obj ? obj->id() : ObjectId{}) {}  // NOLINT: implicit by design
    GameObject* get() const { return detail::resolveObject(id_); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* c) : owner_(c ? static_cast<const Component*>(c)->gameObject().id() : ObjectId{}), ptr_(c) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const {
        if (!ptr_ || !detail::resolveObject(owner_)) return nullptr;
        return static_cast<const Component*>(ptr_)->removed() ? nullptr : ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        owner_ = {};
        ptr_ = nullptr;
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    ObjectId owner_;
    T* ptr_ = nullptr;
};

}  // namespace engine
