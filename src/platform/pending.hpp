#pragma once

#include <functional>
#include <utility>

namespace tamblor::platform {

/// Work that reports later. Destroying or replacing the handle cancels it, so that its callback may
/// safely capture whoever keeps the handle. The callback itself may do either.
class [[nodiscard]] Pending final {
public:
    Pending() = default;

    /// @param cancel  must be harmless once the work has reported
    explicit Pending(std::function<void()> cancel) : _cancel(std::move(cancel)) {}

    Pending(Pending&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}

    Pending& operator=(Pending&& other) noexcept {
        Pending replaced(std::exchange(_cancel, std::exchange(other._cancel, nullptr)));
        return *this;
    }

    ~Pending() { cancel(); }

    void cancel() {
        if (_cancel) {
            std::exchange(_cancel, nullptr)();
        }
    }

    /// Lets the work go on and report without the handle.
    void detach() { _cancel = nullptr; }

private:
    std::function<void()> _cancel;
};

} // namespace tamblor::platform
