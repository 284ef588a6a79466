#pragma once

#include "platform/color.hpp"
#include "platform/container.hpp"

namespace tamblor::platform {

/// The root of the interface. The game scene is a second root, drawn below it.
/// Pointer and key events bubble up to the stage; touch events bubble up to the scene.
class Stage final : public Container {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view RESIZE = "resize";
    /// The window gains or loses the player's attention.
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    /// The window is closing: the last chance to save.
    static constexpr std::string_view CLOSE = "close";
    /// The scene can be drawn: sent for `startScene`, and again whenever a lost graphics device is back.
    static constexpr std::string_view SCENE_READY = "sceneReady";

    Stage(int width, int height);
    ~Stage() override;

    /// The running program's stage. Throws when there is no `Runtime`.
    [[nodiscard]] static Stage& current();

    /// In stage pixels, whatever the stage holds.
    [[nodiscard]] int stageWidth() const { return _width; }
    [[nodiscard]] int stageHeight() const { return _height; }

    /// Sends "resize".
    void resize(int width, int height);

    [[nodiscard]] Container& scene() const { return *_scene; }

    /// Sends "sceneReady" on a later turn of the loop.
    void startScene();

    /// What shows where nothing is drawn.
    [[nodiscard]] Rgb color() const { return _color; }
    void setColor(Rgb color) { _color = color; }

    /// Stage pixels per layout pixel. The stage scales nothing itself: text uses this to draw sharp glyphs.
    [[nodiscard]] double uiScale() const { return _uiScale; }
    void setUiScale(double scale) { _uiScale = scale; }

    /// The node that gets key and text events first; null when none does.
    [[nodiscard]] Node* focus() const { return _focus.get(); }

    /// Sends "focusOut" from the old node, then "focusIn" from the new one.
    void setFocus(Node* node);

    /// The last known position of the pointer, in stage pixels.
    [[nodiscard]] Point pointer() const { return _pointer; }
    void setPointer(Point position) { _pointer = position; }

    /// The interface node that a press at that position would target: the stage itself when there is no other.
    [[nodiscard]] Node& pointerTarget(Point position);

    /// The front-most touchable drawing of the scene at that position, or the scene itself.
    [[nodiscard]] Node& touchTarget(Point position) const;

private:
    int _width;
    int _height;
    std::shared_ptr<Container> _scene;
    Rgb _color = BLACK;
    double _uiScale = 1;
    Weak<Node> _focus;
    Point _pointer;
};

} // namespace tamblor::platform
