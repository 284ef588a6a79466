#pragma once

#include <memory>

namespace tamblor::platform {
class Node;
class Sprite;
class Stage;
class TextField;
} // namespace tamblor::platform

namespace tamblor::framework {

/// The developer's inspector of the display tree, switched by the P key. A press selects the innermost element
/// under the pointer; pressing it again without moving climbs to its parents, up to a child of the stage; a drag or
/// the arrow keys move the selection. The panel shows the element's registry description and position.
///
/// Only elements on the stage at the first switch on are inspected; the press and release listeners stay on them.
class DebugPannel final {
public:
    DebugPannel() = delete;

    static constexpr int KEYCODE = 80; ///< P.
    static constexpr double WIDTH = 280;
    static constexpr double HEIGHT = 150;
    static constexpr double MARGINS = 10;
    static constexpr unsigned COLOR_HIGHLIGHT = 0xDD0000;

    /// Builds the inspector, off, and listens for its key and for frames.
    static void init(platform::Stage& stage);

    [[nodiscard]] static bool installed();
    [[nodiscard]] static bool enabled();

    /// The selected element; null when there is none.
    [[nodiscard]] static std::shared_ptr<platform::Node> selected();
    [[nodiscard]] static std::shared_ptr<platform::TextField> textField();
    [[nodiscard]] static std::shared_ptr<platform::Sprite> panel();
};

} // namespace tamblor::framework
