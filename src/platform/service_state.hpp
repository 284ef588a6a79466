#pragma once

#include <memory>

namespace tamblor::platform {

/// The state that services keep for the life of the program, each made on its first use. Every state is held
/// by a `ServiceState`, so that one call can start them all again.
class ServiceStates final {
public:
    ServiceStates() = delete;

    /// Drops every state, the newest first: each is made afresh at its next use, as in a program that has just
    /// started. Only tests call it, between two tests, with no runtime running.
    static void resetAll();

private:
    template <class T>
    friend class ServiceState;

    using Drop = void (*)(void* holder);

    static void add(void* holder, Drop drop);
    static void remove(void* holder);
};

/// One service's state, made on first use. It lives in the function that reaches it:
///
///     State& state() {
///         static platform::ServiceState<State> instance;
///         return *instance;
///     }
///
/// Made with `*new`, it is never destroyed, for services that may still be called while the program ends.
template <class T>
class ServiceState final {
public:
    ServiceState() { ServiceStates::add(this, &drop); }
    ServiceState(const ServiceState&) = delete;
    ServiceState& operator=(const ServiceState&) = delete;
    ~ServiceState() { ServiceStates::remove(this); }

    T& operator*() {
        if (!_value) {
            _value = std::make_unique<T>();
        }
        return *_value;
    }
    T* operator->() { return &**this; }

private:
    static void drop(void* holder) {
        // Taken out first: dropping a handler can destroy objects that call back into the service, and
        // they find a fresh state.
        const std::unique_ptr<T> old = std::move(static_cast<ServiceState*>(holder)->_value);
    }

    std::unique_ptr<T> _value;
};

} // namespace tamblor::platform
