#pragma once

#include "framework/asxml/object_search.hpp"
#include "framework/display/interface_sprite.hpp"
#include "support/test_runtime.hpp"

namespace tamblor::framework {

/// A runtime whose stage shows markup in a layout of 480 x 320, with the framework's classes registered.
///
///     TestScreen screen;
///     screen.build(R"(<is id="box"/>)", "#box{margin-left:10px;}");
///     EXPECT_EQ(screen.get("box")->x(), 10);
class TestScreen final {
public:
    /// @param settings  its stage size is replaced by the layout size times `uiScale`
    explicit TestScreen(int uiScale = 1, platform::Settings settings = {});
    ~TestScreen();

    /// Replaces the screen by a new one, taken through the whole start-up to its first layout. Throws what that throws.
    /// @param elements  the content of the root element
    void build(std::string_view elements, std::string_view layoutSheet = "");

    /// The message of the error that `build` throws.
    [[nodiscard]] std::string errorOf(std::string_view elements, std::string_view layoutSheet = "");

    /// Replaces the picture library by these entries. Call it before anything is taken from the library.
    void setLibrary(std::string_view entries) const;

    template <class T = InterfaceSprite>
    [[nodiscard]] std::shared_ptr<T> get(std::string_view id) const {
        return ObjectSearch::getID<T>(id);
    }

    [[nodiscard]] platform::Sprite& base() const { return *_base; }

    /// Through the real hit test. Positions are layout pixels.
    void click(std::string_view id);
    void press(platform::Point position);
    void move(platform::Point position);
    void release(platform::Point position);

    /// Gives `writeData`, `takeWarnings` and `tap`.
    [[nodiscard]] support::TestRuntime& runtime() { return _runtime; }

    /// Gives `advance`, `advanceFrames`, `stage`, `input` and `drawFrame`.
    platform::Runtime* operator->() { return _runtime.operator->(); }

private:
    void clear();

    support::TestRuntime _runtime;
    platform::SpritePtr _base;
};

} // namespace tamblor::framework
