#pragma once

#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/numeric.hpp"

namespace tamblor::platform {
class Clip;
class PointerEvent;
class Shape;
class Stage;
} // namespace tamblor::platform

namespace tamblor::framework {

/// "scrollShow" when the content is taller than the box, "scrollHide" when it fits. Sent at every evaluation.
class ScrollbarEvent final : public platform::EventOf<ScrollbarEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view SCROLL_SHOW = "scrollShow";
    static constexpr std::string_view SCROLL_HIDE = "scrollHide";

    [[nodiscard]] std::string toString() const { return Event::toString() + "\n[]"; }
};

/// Shows its one child, the content, through a box of fixed size and scrolls it vertically. The handle, the track
/// and the two arrows come from the library symbol named by `template` and stand in a column at the right edge.
/// Lengths are pixels of the bar's own coordinates.
///
/// The content must be added before `init`; a second child throws. Errors in `init` leave no listener behind.
class Scrollbar final : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    /// Wheel lines to handle pixels.
    static constexpr double WHEEL_STEP = 6;
    /// The throw loses this share of its speed every frame, and stops below `THROW_STOP` pixels a frame.
    static constexpr double THROW_FRICTION = 0.86;
    static constexpr double THROW_STOP = 0.5;
    /// Handle pixels per content pixel of the last three frames of a touch drag.
    static constexpr double THROW_FACTOR = -0.4;

    Scrollbar();
    ~Scrollbar() override;

    void addChild(platform::NodePtr child) override;

    /// Builds the parts and starts the bar.
    void init(platform::Stage* stage);

    /// Measures the content again and evaluates.
    void update();

    /// @param percent  of the handle's travel; the result is clamped, not the argument
    void scrollTo(double percent);

    /// 0 with the handle at the top of its travel, 1 at the bottom. Both need `init`.
    [[nodiscard]] double scroll() const;
    void setScroll(double ratio);

    [[nodiscard]] bool scrollneeded() const { return _scrollneeded; }

    /// The box width less the widest part: the room left for the content.
    [[nodiscard]] double contentWidth() const;

    [[nodiscard]] double boxWidth() const { return _width; }
    void setBoxWidth(double width);
    void setBoxHeight(double height);

    void setContentheight(double height);
    void setArrow(bool arrow) { _arrow = arrow; }
    [[nodiscard]] bool arrow() const { return _arrow; }
    [[nodiscard]] bool alwaysVisible() const { return _always_visible; }
    void setAlwaysVisible(bool visible) { _always_visible = visible; }
    [[nodiscard]] bool handleAutoSize() const { return _handleAutoSize; }
    void setHandleAutoSize(bool automatic) { _handleAutoSize = automatic; }
    [[nodiscard]] const std::string& templateName() const { return _template; }
    void setTemplateName(std::string name) { _template = std::move(name); }
    void setTouchMode(bool touch) { _touchMode = touch; }
    void setHandleSpeed(double speed) { _handleSpeed = speed; }
    void setClickSleep(int frames) { _clickSleep = frames; }
    void setDebug(bool debug) { _debug = debug; }

    /// The parts, for whoever draws or tests the bar; null before `init`.
    [[nodiscard]] const std::shared_ptr<platform::Clip>& handle() const { return _handle; }
    [[nodiscard]] const std::shared_ptr<platform::Clip>& track() const { return _track; }
    [[nodiscard]] const std::shared_ptr<platform::Clip>& upArrow() const { return _btnUp; }
    [[nodiscard]] const std::shared_ptr<platform::Clip>& downArrow() const { return _btnDown; }
    [[nodiscard]] const platform::NodePtr& content() const { return _target; }

protected:
    /// The markup builder's last step: starts the bar on the stage.
    void onTreeFinished(int dynamicIndex) override;

private:
    enum class Hold { None, Track, Up, Down };

    void sizeParts(double boxHeight);
    void evaluate();
    void clampHandle();
    void moveContent();
    void moveHandleBy(double pixels);
    void addPointerListeners();
    void removePointerListeners();
    /// Adds or removes every pointer listener of the parts and the stage.
    void wirePointerListeners(bool add);
    /// Shows or hides the handle, and the track and arrows unless they are always shown.
    void showParts(bool visible);
    void endHolds();
    /// Ends a press on the content in touch mode, and gives the content its clicks back.
    void endTouch();
    void layTouchBackground();
    [[nodiscard]] double reportedContentHeight() const;
    [[nodiscard]] double travel() const;
    [[nodiscard]] double pointerY() const;

    void onHandlePress();
    void onTrackPress();
    void onUpPress();
    void onDownPress();
    void onPartOver(platform::PointerEvent& event);
    void onPartOut(platform::PointerEvent& event);
    void onDragMove();
    void onWheel(platform::PointerEvent& event);
    void onStageMove();
    void onFrame();
    void onContentPress();
    void onContentMove();
    void onContentRelease();
    void startHold(Hold hold);

    platform::NodePtr _target;
    std::shared_ptr<platform::Clip> _handle;
    std::shared_ptr<platform::Clip> _track;
    std::shared_ptr<platform::Clip> _btnUp;
    std::shared_ptr<platform::Clip> _btnDown;
    std::shared_ptr<platform::Shape> _rectMask;
    std::shared_ptr<platform::Sprite> _bgTarget;
    platform::Stage* _stage = nullptr;
    bool _started = false;
    bool _listening = false;

    Hold _hold = Hold::None;
    bool _isDraging = false;
    int _clickCount = 0;
    double _width = 150;
    double _height = 200;
    double _shiftDrag = 0;
    double _top = 0;
    double _bottom = 0;
    bool _mouseOver = false;
    double _contentheight = platform::UNSET;
    bool _forceContentHeight = false;
    std::optional<double> _date1;
    double _timelimitScrollMs = 10;
    double _handleSpeed = 5;
    int _clickSleep = 10;
    bool _debug = false;
    double _scroll = 0;
    bool _arrow = false;
    bool _handleAutoSize = false;
    bool _always_visible = true;
    std::string _template;
    bool _scrollneeded = false;
    bool _touchMode = false;
    platform::Point _touchPosition;
    platform::Point _touchPositionInit;
    bool _touchMouseDown = false;
    std::optional<double> _touchThrowDelta;
    bool _targetClickDisabled = false;
    std::vector<double> _listScrollMove;
};

} // namespace tamblor::framework
