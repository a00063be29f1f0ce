#pragma once
// Events of interface elements, with two kinds of listeners kept apart:
//   bindings  - set when a template is built: a target component, the name of one of its public
//               handlers and an optional constant argument (the template's wiring);
//   listeners - added by code at run time.
// removeAllListeners() removes only run-time listeners, so code that resets its own listeners
// never unwires a template. An invoke runs the bindings in order, then the listeners in order.
//
// Lifetime: a binding observes its target through a weak handle; once the target is destroyed
// the binding does nothing (it never dangles).

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    struct Binding {
        std::string component;                // the target's type name
        std::string handler;                  // the handler's public name
        std::optional<std::string> argument;  // the constant argument as text, when there is one
        std::function<void(Args...)> call;
        std::function<bool()> targetAlive;
    };

    // A handler without arguments (the event's own arguments are dropped).
    template <class T>
    void bind(T& target, std::string handler, void (T::*fn)()) {
        Ref<T> ref(&target);
        add(target, std::move(handler), std::nullopt, [ref, fn](Args...) {
            if (T* t = ref.get()) (t->*fn)();
        }, ref);
    }

    // A handler with one constant argument given in the template.
    template <class T, class A, class V>
    void bind(T& target, std::string handler, void (T::*fn)(A), V constant) {
        using Stored = std::decay_t<A>;
        Stored value = static_cast<Stored>(std::move(constant));
        std::string text;
        if constexpr (std::is_enum_v<Stored>) text = fmt::format("{}", static_cast<std::underlying_type_t<Stored>>(value));
        else text = fmt::format("{}", value);
        Ref<T> ref(&target);
        add(target, std::move(handler), std::move(text), [ref, fn, value](Args...) {
            if (T* t = ref.get()) (t->*fn)(value);
        }, ref);
    }

    // A handler that receives the event's own arguments.
    template <class T, class... Params>
    void bindDynamic(T& target, std::string handler, void (T::*fn)(Params...)) {
        static_assert(sizeof...(Params) == sizeof...(Args), "the handler takes the event's arguments");
        Ref<T> ref(&target);
        add(target, std::move(handler), std::nullopt, [ref, fn](Args... args) {
            if (T* t = ref.get()) (t->*fn)(args...);
        }, ref);
    }

    const std::vector<Binding>& bindings() const { return bindings_; }
    void clearBindings() { bindings_.clear(); }

    ListenerId addListener(std::function<void(Args...)> fn) { return listeners_.add(std::move(fn)); }
    bool removeListener(ListenerId id) { return listeners_.remove(id); }
    void removeAllListeners() { listeners_.removeAll(); }
    size_t listenerCount() const { return listeners_.count(); }
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

    void invoke(Args... args) const {
        auto snapshot = bindings_;
        for (const auto& b : snapshot) b.call(args...);
        listeners_.invoke(args...);
    }

private:
    template <class T>
    void add(T& target, std::string handler, std::optional<std::string> argument, std::function<void(Args...)> call,
             Ref<T> ref) {
        bindings_.push_back(Binding{static_cast<Component&>(target).typeName(), std::move(handler),
                                    std::move(argument), std::move(call), [ref] { return ref.get() != nullptr; }});
    }

    std::vector<Binding> bindings_;
    Event<Args...> listeners_;
};

}  // namespace engine
