#pragma once
// Type-keyed services of one engine (physics, navigation, tweens, HTTP ...): one instance per
// type, made by the family on first use (`Family::of(engine)`) through Engine::addService.
//
// Lifetime: owned here; cleared by the Engine after every object is gone, newest first, so a
// service may use the ones added before it until its own end.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class ServiceRegistry {
public:
    // Adds (or replaces) the service of type T.
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* find() const;
    // Newest first.
    void clear() {
        for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->ptr.reset();
        services_.clear();
    }

private:
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> ptr;
    };
    std::vector<Slot> services_;
};

template <class T, class... Args>
T& ServiceRegistry::add(Args&&... args) {
    auto ptr = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *ptr;
    for (auto& s : services_)
        if (s.type == std::type_index(typeid(T))) {
            s.ptr = std::move(ptr);
            return ref;
        }
    services_.push_back({std::type_index(typeid(T)), std::move(ptr)});
    return ref;
}

template <class T>
T* ServiceRegistry::find() const {
    for (const auto& s : services_)
        if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
    return nullptr;
}

}  // namespace engine
