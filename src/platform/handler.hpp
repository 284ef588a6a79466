#pragma once

#include "platform/event.hpp"
#include "platform/signature.hpp"
#include "platform/trackable.hpp"

#include <functional>
#include <string>
#include <type_traits>

namespace tamblor::platform {

/// What to call for an event, a frame or a timer. The code takes nothing, or a reference to its event class.
///
///     button.addEventListener(PointerEvent::CLICK, {this, &Menu::onClick});   // a method
///     button.addEventListener(PointerEvent::CLICK, {this, [this] { close(); }}); // a lambda and its owner
///     button.addEventListener(PointerEvent::CLICK, &Service::onClick);        // a function, or an ownerless lambda
///
/// The owner is not kept alive, and is never called once destroyed. Handlers are equal when they name the same
/// function, or the same method of the same owner; a lambda's handler equals only its own copies.
class Handler final {
public:
    Handler() = default;

    template <class F>
    requires(std::is_function_v<std::remove_pointer_t<F>> || requires { &F::operator(); }) &&
        (!std::is_same_v<F, Handler>)Handler(F code) : Handler(nullptr, identityOf(code), adapt<F>(code)) {}

    template <class Owner, class F>
    Handler(Owner* owner, F code) : Handler(owner, identityOf(code), bind(owner, code)) {}

    /// Both do nothing when the handler is empty or its owner is gone.
    void operator()(Event& event) const;
    void operator()() const;

    /// False when it is empty or its owner is gone.
    explicit operator bool() const;

    bool operator==(const Handler& other) const;

private:
    using Call = std::function<void(Event&)>;
    struct Target;

    Handler(const Trackable* owner, std::string identity, Call call);

    template <class F>
    static std::string identityOf(const F& code) {
        if constexpr (std::is_class_v<F>) {
            return {};
        } else {
            return {reinterpret_cast<const char*>(&code), sizeof code};
        }
    }

    template <class Declared, class F>
    static Call adapt(F code) {
        using Parameters = typename Signature<Declared>::Parameters;
        return [code]([[maybe_unused]] Event& event) mutable {
            if constexpr (std::tuple_size_v<Parameters> == 0) {
                code();
            } else {
                code(dynamic_cast<std::tuple_element_t<0, Parameters>>(event));
            }
        };
    }

    template <class Owner, class F>
    static Call bind([[maybe_unused]] Owner* owner, F code) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            return adapt<F>([owner, code](auto&... event) { (owner->*code)(event...); });
        } else {
            return adapt<F>(code);
        }
    }

    std::shared_ptr<const Target> _target;
};

} // namespace tamblor::platform
