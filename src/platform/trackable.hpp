#pragma once

#include <memory>

namespace tamblor::platform {

/// Something that listeners, timers and tweens can point to without owning it: once it is destroyed
/// they leave it alone. This works from the constructor on, and however the object is owned.
class Trackable : public std::enable_shared_from_this<Trackable> {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    /// Expires when this object is destroyed.
    [[nodiscard]] std::weak_ptr<const void> lifetime() const;

private:
    mutable std::shared_ptr<const void> _lifetime;
};

/// A pointer that reads null once its object is destroyed.
template <class T>
class Weak final {
public:
    Weak() = default;
    Weak(T* object) : _object(object), _lifetime(object ? object->lifetime() : std::weak_ptr<const void>()) {}

    [[nodiscard]] T* get() const { return _lifetime.expired() ? nullptr : _object; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _lifetime;
};

/// One more owner for an object that a `shared_ptr` already owns; throws for any other.
template <class T>
[[nodiscard]] std::shared_ptr<T> share(T& object) {
    return std::shared_ptr<T>(object.shared_from_this(), &object);
}

} // namespace tamblor::platform
