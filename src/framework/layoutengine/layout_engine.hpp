#pragma once

#include "framework/layoutengine/axis.hpp"
#include "framework/layoutengine/margin_object.hpp"

namespace tamblor::platform {
class Container;
class Node;
class Stage;
} // namespace tamblor::platform

namespace tamblor::framework {

class LayoutSprite;

/// Styles, sizes and places the `LayoutSprite`s of the interface. Changes queue the elements that they touch;
/// the next update measures bottom-up, places top-down and redraws the backgrounds.
class LayoutEngine final {
public:
    LayoutEngine() = delete;

    /// The box of the base container. While there is none, the stage's size stands in.
    static void setStageDims(std::optional<Dimensions> size);

    /// Reads the layout sheet and applies it to every element under the stage. What is queued stays queued.
    /// Throws for a bad selector, property or value.
    static void init(platform::Stage& stage, platform::Container& base, std::string_view sheet);

    /// Updates now, and on every frame from now on.
    static void start();

    /// Does the pending layout below `base` (by default the base container), then empties the queues, also of what
    /// lies elsewhere. After an error they stay as they are, so it comes back at the next update.
    static void update(platform::Container* base = nullptr);

    /// Queues the container and the sprites below it, and the ancestors that fit around it. Allowed before `init`.
    static void invalid(platform::Container& container);

    /// Applies the sheet to every element below the container. Elements made later are not styled otherwise.
    static void applyCSS(platform::Container& container);

    /// The size that layout reckons with: the layout size where there is one, else the drawn size without the
    /// hit area.
    [[nodiscard]] static Dimensions getObjectDimensions(platform::Node& node);

    /// The child's present position as the amount of one margin, its container's paddings left aside.
    /// @param property  "marginLeft", "marginRight", "marginTop" or "marginBottom"; throws for any other
    [[nodiscard]] static double getChildPositionInUnit(LayoutSprite& child, std::string_view property,
                                                       MarginObject::Type unit);
};

} // namespace tamblor::framework
