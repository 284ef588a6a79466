#pragma once

#include <memory>

namespace tamblor::platform {
class Sprite;
class Stage;
class TextField;
} // namespace tamblor::platform

namespace tamblor::framework {

/// The developer's console: one line in which a click instruction of the kind "as" is typed and run with Enter,
/// searched from the stage. The A key shows it and hides it. Only developer mode installs it.
///
/// An instruction that the runner refuses is written to the warnings, and the program goes on.
class ASPannel final {
public:
    ASPannel() = delete;

    static constexpr double WIDTH = 250;
    static constexpr double HEIGHT = 50;
    static constexpr double MARGINS = 10;
    static constexpr int KEYCODE = 65; ///< A.

    /// Builds the console, hidden, and listens for its key. Calling it again builds a new one.
    static void init(platform::Stage& stage);
    static void show();
    static void hide();

    [[nodiscard]] static bool installed();
    [[nodiscard]] static bool visible();

    /// Null before `init`.
    [[nodiscard]] static std::shared_ptr<platform::TextField> input();
    [[nodiscard]] static std::shared_ptr<platform::Sprite> panel();
};

} // namespace tamblor::framework
