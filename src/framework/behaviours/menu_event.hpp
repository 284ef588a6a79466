#pragma once

#include "platform/event.hpp"

#include <vector>

namespace tamblor::framework {

/// What the pointer did to an item of a `Menu`.
class MenuEvent final : public platform::Event {
public:
    static constexpr std::string_view CLICK = "MenuEvent_click";
    static constexpr std::string_view ROLLOVER = "MenuEvent_rollover";
    static constexpr std::string_view ROLLOUT = "MenuEvent_rollout";
    static constexpr std::string_view MOVE = "MenuEvent_move"; ///< `Menu` itself never sends it.

    explicit MenuEvent(std::string_view type, int index = 0) : Event(type), id(index) {}

    int id;                         ///< The item's index.
    std::vector<int> id_recursives; ///< For menus within menus; `Menu` leaves it empty.

    [[nodiscard]] std::unique_ptr<Event> clone() const override { return std::make_unique<MenuEvent>(type(), id); }
    [[nodiscard]] std::string toString() const override {
        return Event::toString() + " [id : " + std::to_string(id) + "]";
    }
};

} // namespace tamblor::framework
