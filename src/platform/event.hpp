#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tamblor::platform {

class EventDispatcher;

/// A named notification. Subclasses add their payload as public fields.
class Event {
public:
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view IO_ERROR = "ioError";

    enum class Phase { AtTarget, Bubbling };

    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;

    [[nodiscard]] const std::string& type() const { return _type; }
    [[nodiscard]] bool bubbles() const { return _bubbles; }
    [[nodiscard]] bool cancelable() const { return _cancelable; }
    [[nodiscard]] Phase phase() const { return _target == _currentTarget ? Phase::AtTarget : Phase::Bubbling; }

    /// What the event was dispatched on, and what the running listener was added to. Valid during the dispatch.
    [[nodiscard]] EventDispatcher* target() const { return _target; }
    [[nodiscard]] EventDispatcher* currentTarget() const { return _currentTarget; }

    /// The other listeners of the current target still run; its ancestors hear nothing.
    void stopPropagation() { _stopped = true; }

    /// An event of the same class, type and flags, with its payload at the initial values.
    [[nodiscard]] virtual std::unique_ptr<Event> clone() const;

    /// For traces: the class, the type, the flags and the phase.
    [[nodiscard]] virtual std::string toString() const;

protected:
    /// The same with a subclass's own fields, as `name="value"` pairs, after the type.
    [[nodiscard]] std::string toString(std::string_view fields) const;

private:
    friend class EventDispatcher;

    std::string _type;
    bool _bubbles;
    bool _cancelable;
    bool _stopped = false;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
};

/// The base to derive from: `class Ping : public EventOf<Ping> { public: using EventOf::EventOf; };`
template <class Self>
class EventOf : public Event {
public:
    using Event::Event;

    [[nodiscard]] std::unique_ptr<Event> clone() const override {
        return std::make_unique<Self>(type(), bubbles(), cancelable());
    }
};

} // namespace tamblor::platform
