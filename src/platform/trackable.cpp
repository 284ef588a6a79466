/*
 * The token is made on first request and expires with its only owner.
 */
#include "platform/trackable.hpp"

namespace tamblor::platform {

std::weak_ptr<const void> Trackable::lifetime() const {
    if (!_lifetime) {
        _lifetime = std::make_shared<char>();
    }
    return _lifetime;
}

} // namespace tamblor::platform
