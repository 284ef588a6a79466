#pragma once

#include "platform/container.hpp"

namespace tamblor::framework {

/// Hit areas: an invisible child that takes every press on or near its container, whose listeners hear the events
/// as they bubble.
class ClickableSprite final {
public:
    ClickableSprite() = delete;

    static constexpr std::string_view CLICKABLE_SPRITE_NAME = "clickable_sprite";

    /// Gives the container its hit area, or measures it again, and takes the pointer from everything else in it.
    static void updateClickable(platform::Container& container);
    [[nodiscard]] static bool isClickable(const platform::Container& container);

    /// Switches pointer input off (true) or on (false) for the node and everything below it.
    /// Text fields become unselectable either way.
    static void preventMouseEvent(platform::Node& node, bool prevent);

    /// Both act on every container that has ever been given a hit area. `hideAll` takes the hit areas out; the
    /// containers stay listed, and a later `updateClickable` gives each a new one.
    static void updateAll();
    static void hideAll();

    /// Runs `measure` with the container's hit area taken out, then puts that back as the last child.
    template <class Measure>
    static auto withoutHitArea(platform::Container& container, Measure measure) {
        const platform::NodePtr hitArea = container.childByName(CLICKABLE_SPRITE_NAME);
        if (!hitArea) {
            return measure();
        }
        container.removeChild(*hitArea);
        const auto result = measure();
        container.addChild(hitArea);
        return result;
    }
};

} // namespace tamblor::framework
