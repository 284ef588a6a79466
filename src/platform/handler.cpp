#include "platform/handler.hpp"

namespace tamblor::platform {

struct Handler::Target {
    bool owned;
    Weak<const Trackable> owner;
    std::string identity; ///< The bytes of a function or method pointer; empty for a lambda.
    Call call;
};

Handler::Handler(const Trackable* owner, std::string identity, Call call)
    : _target(std::make_shared<Target>(Target{owner != nullptr, owner, std::move(identity), std::move(call)})) {}

void Handler::operator()(Event& event) const {
    if (!*this) {
        return;
    }
    // The code may destroy this handler, or drop the last pointer to its own owner.
    const auto target = _target;
    const auto owner = target->owned ? target->owner->weak_from_this().lock() : nullptr;
    target->call(event);
}

void Handler::operator()() const {
    Event none("");
    (*this)(none);
}

Handler::operator bool() const {
    return _target && (!_target->owned || _target->owner);
}

bool Handler::operator==(const Handler& other) const {
    if (_target == other._target) {
        return true;
    }
    return *this && other && !_target->identity.empty() && _target->identity == other._target->identity &&
           _target->owner.get() == other._target->owner.get();
}

} // namespace tamblor::platform
