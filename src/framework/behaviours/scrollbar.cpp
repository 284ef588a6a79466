/*
 * Scrolls one child inside a box of set height, with a handle, track and arrow buttons taken from
 * a library template. init() builds the parts and calls update(), which measures the content,
 * sizes the parts and decides whether scrolling is needed. The handle's y is the master position:
 * drags, wheel, arrows, track presses, touch and scrollTo() move the handle, clampHandle() keeps
 * it on the track, and moveContent() derives the content's place and the scroll ratio from it.
 * Holds and throws are only recorded by the pointer handlers; onFrame() carries them out frame by
 * frame.
 */
#include "framework/behaviours/scrollbar.hpp"

#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/library.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "platform/trace.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::framework {

using platform::PointerEvent;

namespace {

/// Frame 1 at rest, frame 2 under the pointer; a handle drawn with one frame keeps it.
void showFrame(platform::Clip& clip, int frame) {
    if (frame < clip.frameCount()) {
        clip.gotoAndStop(frame);
    }
}

} // namespace

// Reading height gives the layout height, not the box height that was set: while no scrolling is
// needed, evaluate() makes it the content's height.
const platform::ClassInfo& Scrollbar::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Scrollbar, LayoutSprite>("framework.behaviours.Scrollbar")
            .keepExtraFields()
            .property("template", &Scrollbar::templateName, &Scrollbar::setTemplateName)
            .property("width", &Scrollbar::boxWidth, &Scrollbar::setBoxWidth)
            .property(
                "height", [](const Scrollbar& bar) { return bar.layoutHeight(); }, &Scrollbar::setBoxHeight)
            .property("arrow", &Scrollbar::arrow, &Scrollbar::setArrow)
            .writeOnly("contentheight", &Scrollbar::setContentheight)
            .property("always_visible", &Scrollbar::alwaysVisible, &Scrollbar::setAlwaysVisible)
            .property("handleAutoSize", &Scrollbar::handleAutoSize, &Scrollbar::setHandleAutoSize)
            .writeOnly("touchMode", &Scrollbar::setTouchMode)
            .writeOnly("handleSpeed", &Scrollbar::setHandleSpeed)
            .writeOnly("click_sleep", &Scrollbar::setClickSleep)
            .writeOnly("debug", &Scrollbar::setDebug)
            .property("scroll", &Scrollbar::scroll, &Scrollbar::setScroll)
            .readOnly("scrollneeded", &Scrollbar::scrollneeded)
            .readOnly("contentWidth", &Scrollbar::contentWidth)
            .command("init", &Scrollbar::init)
            .command("update", &Scrollbar::update)
            .command("scrollTo", &Scrollbar::scrollTo);
    return info;
}

Scrollbar::Scrollbar() {
    setLayoutWidth(_width);
    setLayoutHeight(_height);
}

Scrollbar::~Scrollbar() {
    if (_started) {
        platform::Loop::removeFrameListener({this, &Scrollbar::onFrame});
    }
}

void Scrollbar::addChild(platform::NodePtr child) {
    // This limits callers to one child. init() adds the parts and the mask through
    // LayoutSprite::addChild() to get past the test.
    if (numChildren() > 0) {
        throw platform::Error("Scrollbar :: you can only add 1 child");
    }
    LayoutSprite::addChild(child);
    _target = std::move(child);
    _target->setPosition(0, 0);
}

void Scrollbar::setBoxWidth(double width) {
    _width = width;
    setLayoutWidth(width);
}

void Scrollbar::setBoxHeight(double height) {
    _height = height;
    setLayoutHeight(height);
}

void Scrollbar::setContentheight(double height) {
    _contentheight = height;
    _forceContentHeight = true;
}

void Scrollbar::onTreeFinished(int dynamicIndex) {
    LayoutSprite::onTreeFinished(dynamicIndex);
    init(&platform::Stage::current());
}

void Scrollbar::init(platform::Stage* stage) {
    if (!stage) {
        throw platform::Error("Scrollbar :: arg stage is null in method init()");
    }
    if (!_target) {
        throw platform::Error("Scrollbar :: you must addChild something before use method init");
    }
    if (_template.empty()) {
        throw platform::Error("Scrollbar : you must set template property");
    }
    const std::shared_ptr<platform::Clip> parts = platform::Library::create(_template);
    auto handle = std::dynamic_pointer_cast<platform::Clip>(parts->childByName("mcHandle"));
    auto track = std::dynamic_pointer_cast<platform::Clip>(parts->childByName("mcTrack"));
    auto up = std::dynamic_pointer_cast<platform::Clip>(parts->childByName("mcBtnup"));
    auto down = std::dynamic_pointer_cast<platform::Clip>(parts->childByName("mcBtndown"));
    // The casts give null both for a missing name and for a part that is not a Clip, so one test
    // covers both.
    if (!handle || !track || !up || !down) {
        throw platform::Error(
            "Scrollbar : template must contain occurences named mcHandle, mcTrack, mcBtnup, mcBtndown");
    }
    // The sizing error must come before anything is attached or heard.
    const double trackHeight = _arrow ? _height - up->height() - down->height() : _height;
    if (!_handleAutoSize && trackHeight < handle->height()) {
        throw platform::Error("Scrollbar :: if !handleAutoSize, property height must be > than handle.height "
                              "(the handle's height is the one drawn in the template)");
    }
    _handle = handle;
    _track = track;
    _btnUp = up;
    _btnDown = down;
    for (const auto& part : {_track, _handle, _btnUp, _btnDown}) {
        LayoutSprite::addChild(part);
    }
    _btnUp->setVisible(_arrow);
    _btnDown->setVisible(_arrow);
    // Lines all parts up on the handle's left edge: width 200 and a handle 15 wide give x 185.
    // evaluate() later uses that x as the mask's width, so the content is cut off where the column
    // begins.
    const double column = _width - _handle->width();
    for (const auto& part : {_track, _handle, _btnUp, _btnDown}) {
        part->setX(column);
    }
    _hold = Hold::None;
    _isDraging = false;
    _clickCount = 0;
    if (_rectMask) {
        _rectMask->removeFromParent();
    }
    _rectMask = std::make_shared<platform::Shape>();
    LayoutSprite::addChild(_rectMask);

    // The stage must be known before update() runs, since evaluate() may attach wheel and move
    // listeners to it.
    _stage = stage;
    sizeParts(_height);
    _btnUp->setY(0);
    _track->setY(_top);
    _handle->setY(_top);
    for (const auto& part : {_track, _handle, _btnUp, _btnDown}) {
        showFrame(*part, 0);
    }
    for (const auto& part : {_handle, _btnUp, _btnDown}) {
        part->setButtonMode(true);
    }
    // Set before update(), which sends a show or hide event: a listener that reads scroll() would
    // otherwise get the exception.
    _started = true;
    update();
    // A stage resize judges the need for scrolling again with the stored content height; the child
    // is not measured.
    _stage->addEventListener(platform::Stage::RESIZE, {this, &Scrollbar::evaluate});
    moveContent();
    platform::Loop::addFrameListener({this, &Scrollbar::onFrame});
    if (_touchMode) {
        _target->addEventListener(PointerEvent::MOUSE_DOWN, {this, &Scrollbar::onContentPress});
        _target->addEventListener(PointerEvent::MOUSE_UP, {this, &Scrollbar::onContentRelease});
        _target->addEventListener(PointerEvent::MOUSE_MOVE, {this, &Scrollbar::onContentMove});
        layTouchBackground();
    }
}

void Scrollbar::sizeParts(double boxHeight) {
    const double trackHeight = _arrow ? boxHeight - _btnUp->height() - _btnDown->height() : boxHeight;
    _track->setHeight(trackHeight);
    if (!_handleAutoSize && _track->height() < _handle->height()) {
        throw platform::Error("Scrollbar :: if !handleAutoSize, property height must be > than handle.height "
                              "(the handle's height is the one drawn in the template)");
    }
    _btnDown->setY(boxHeight - _btnDown->height());
    // A box of 200 with arrows of 20 gives a track of 160, _top 20 and _bottom 180. Without arrows
    // the limits are those of the whole box, 0 and 200.
    _top = _arrow ? _btnUp->height() : 0;
    _bottom = _arrow ? boxHeight - _btnDown->height() : boxHeight;
}

// The order matters: sizing sets the track height and limits, evaluate() derives the handle's
// height from the track, clampHandle() needs both, and moveContent() reads the handle's final
// place.
void Scrollbar::update() {
    if (!_forceContentHeight) {
        _contentheight = reportedContentHeight();
    }
    sizeParts(_height);
    evaluate();
    clampHandle();
    moveContent();
    if (_touchMode) {
        layTouchBackground();
    }
}

double Scrollbar::reportedContentHeight() const {
    return _target ? _target->height() : 0;
}

void Scrollbar::evaluate() {
    if (!_target) {
        throw platform::Error("Scrollbar :: child must be added before calling method init()");
    }
    // The handle is to the track as the box is to the content: track 160, box 200 and content 400
    // give 80. Content of 100 would give 320, so the result is capped at the track's 160.
    if (_handleAutoSize) {
        // No content at all shows the whole of it: the handle fills the track.
        const double share = _contentheight > 0 ? _track->height() * _height / _contentheight : _track->height();
        _handle->setHeight(std::min(share, _track->height()));
    }
    _rectMask->graphics().clear();
    _rectMask->graphics().fillRect({0, 0, _handle->x(), _height}, platform::BLACK);
    _target->setMask(_rectMask);
    if (_debug) {
        tr("Scrollbar content height " + platform::numberToText(_contentheight) + ", box height " +
           platform::numberToText(_height) + ", mask 0 0 " + platform::numberToText(_handle->x()) + " " +
           platform::numberToText(_height));
    }
    // The margin keeps tiny excesses from calling up the bar: content of 200.05 in a box of 200
    // counts as fitting.
    if (_contentheight > _height + 0.1) {
        _scrollneeded = true;
        dispatchEvent(ScrollbarEvent(ScrollbarEvent::SCROLL_SHOW));
        setLayoutHeight(_height);
        showParts(true);
        removePointerListeners();
        addPointerListeners();
    } else {
        _scrollneeded = false;
        dispatchEvent(ScrollbarEvent(ScrollbarEvent::SCROLL_HIDE));
        // Only the layout height follows the content. _height keeps the full box, which the next
        // evaluation compares against.
        setLayoutHeight(_contentheight);
        showParts(false);
        // Brings the handle back to _top and the content to 0, so a list that was scrolled down
        // does not stay shifted once it fits.
        scrollTo(0);
        removePointerListeners();
    }
}

void Scrollbar::showParts(bool visible) {
    _handle->setVisible(visible);
    // With always_visible set, only the handle comes and goes. Without arrows the buttons are left
    // alone, as init() has hidden them.
    if (!_always_visible) {
        _track->setVisible(visible);
        if (_arrow) {
            _btnUp->setVisible(visible);
            _btnDown->setVisible(visible);
        }
    }
}

double Scrollbar::travel() const {
    return _track->height() - _handle->height();
}

void Scrollbar::clampHandle() {
    if (_handle->y() > _bottom - _handle->height()) {
        _handle->setY(_bottom - _handle->height());
    } else if (_handle->y() < _top) {
        _handle->setY(_top);
    }
}

void Scrollbar::moveContent() {
    const double run = travel();
    if (run == 0) {
        // A handle as long as its track has nowhere to go: the content stays at the top.
        _target->setY(0);
        _scroll = 0;
        return;
    }
    // Maps handle travel to content travel: _top 20, handle at 60, run 80, content 400 and box 200
    // give 40 * -200 / 80 = -100, and a scroll of 0.5.
    _target->setY((_handle->y() - _top) * -(_contentheight - _height) / run);
    _scroll = (_handle->y() - _top) / run;
}

void Scrollbar::moveHandleBy(double pixels) {
    _handle->setY(_handle->y() + pixels);
    clampHandle();
    moveContent();
}

void Scrollbar::scrollTo(double percent) {
    // A percent of 50 with _top 20, _bottom 180 and a handle of 80 gives 20 + 0.5 * 80 = 60.
    // Values outside 0 to 100 end at the nearer limit through clampHandle().
    _handle->setY(_top + percent / 100 * (_bottom - _handle->height() - _top));
    clampHandle();
    moveContent();
}

double Scrollbar::scroll() const {
    if (!_started) {
        throw platform::Error("Scrollbar :: init() must run before scroll is used");
    }
    return _scroll;
}

void Scrollbar::setScroll(double ratio) {
    if (!_started) {
        throw platform::Error("Scrollbar :: init() must run before scroll is used");
    }
    scrollTo(ratio * 100);
}

double Scrollbar::contentWidth() const {
    double widest = 0;
    for (const auto& part : {_handle, _track, _btnUp, _btnDown}) {
        // Before init() there are no parts yet, so the result is the full width.
        if (part) {
            widest = std::max(widest, part->width());
        }
    }
    return _width - widest;
}

double Scrollbar::pointerY() const {
    return pointerPosition().y;
}

void Scrollbar::addPointerListeners() {
    _listening = true;
    wirePointerListeners(true);
}

void Scrollbar::removePointerListeners() {
    if (!_listening) {
        return;
    }
    _listening = false;
    wirePointerListeners(false);
}

void Scrollbar::wirePointerListeners(bool add) {
    // One list for both directions, so a listener added is always one that is later removed.
    const auto wire = [add](platform::EventDispatcher& target, std::string_view type,
                            const platform::Handler& handler) {
        if (add) {
            target.addEventListener(type, handler);
        } else {
            target.removeEventListener(type, handler);
        }
    };
    wire(*_handle, PointerEvent::MOUSE_DOWN, {this, &Scrollbar::onHandlePress});
    wire(*_handle, PointerEvent::MOUSE_UP, {this, &Scrollbar::endHolds});
    wire(*_track, PointerEvent::MOUSE_DOWN, {this, &Scrollbar::onTrackPress});
    wire(*_track, PointerEvent::MOUSE_UP, {this, &Scrollbar::endHolds});
    wire(*_btnUp, PointerEvent::MOUSE_DOWN, {this, &Scrollbar::onUpPress});
    wire(*_btnDown, PointerEvent::MOUSE_DOWN, {this, &Scrollbar::onDownPress});
    for (const auto& arrow : {_btnUp, _btnDown}) {
        wire(*arrow, PointerEvent::MOUSE_UP, {this, &Scrollbar::endHolds});
        // An arrow's hold also ends when the pointer leaves the button; a track hold lasts until a
        // release or until the handle reaches the pointer.
        wire(*arrow, PointerEvent::ROLL_OUT, {this, &Scrollbar::endHolds});
    }
    for (const auto& part : {_handle, _track, _btnUp, _btnDown}) {
        wire(*part, PointerEvent::ROLL_OVER, {this, &Scrollbar::onPartOver});
        wire(*part, PointerEvent::ROLL_OUT, {this, &Scrollbar::onPartOut});
        wire(*part, PointerEvent::MOUSE_UP, {this, &Scrollbar::onPartOut});
    }
    wire(*_stage, PointerEvent::MOUSE_WHEEL, {this, &Scrollbar::onWheel});
    wire(*_stage, PointerEvent::MOUSE_MOVE, {this, &Scrollbar::onStageMove});
}

void Scrollbar::endHolds() {
    _hold = Hold::None;
    _clickCount = 0;
    if (_isDraging) {
        _isDraging = false;
        showFrame(*_handle, 0);
        _stage->removeEventListener(PointerEvent::MOUSE_MOVE, {this, &Scrollbar::onDragMove});
        _stage->removeEventListener(PointerEvent::MOUSE_UP, {this, &Scrollbar::endHolds});
    }
    // In touch mode a release away from the content ends here without a throw. onContentRelease()
    // needs _touchMouseDown still set, so it makes a throw only when it runs before this.
    if (_touchMode) {
        endTouch();
        _stage->removeEventListener(PointerEvent::MOUSE_UP, {this, &Scrollbar::endHolds});
    }
}

void Scrollbar::startHold(Hold hold) {
    if (_touchMode) {
        // A throw still running would move the handle along with the hold, so it is dropped first.
        _touchThrowDelta.reset();
    }
    _hold = hold;
}

void Scrollbar::onHandlePress() {
    if (_touchMode) {
        _touchThrowDelta.reset();
    }
    _isDraging = true;
    showFrame(*_handle, 1);
    // Remembers where the handle was gripped: handle at 60 and pointer at 75 give -15, so a
    // pointer at 95 puts the handle at 80 and it does not jump to the pointer.
    _shiftDrag = _handle->y() - pointerY();
    _stage->addEventListener(PointerEvent::MOUSE_MOVE, {this, &Scrollbar::onDragMove});
    _stage->addEventListener(PointerEvent::MOUSE_UP, {this, &Scrollbar::endHolds});
}

void Scrollbar::onTrackPress() {
    startHold(Hold::Track);
}

void Scrollbar::onUpPress() {
    startHold(Hold::Up);
}

void Scrollbar::onDownPress() {
    startHold(Hold::Down);
}

void Scrollbar::onPartOver(PointerEvent& event) {
    if (&event.targetNode() == _handle.get()) {
        showFrame(*_handle, 1);
    }
}

void Scrollbar::onPartOut(PointerEvent& event) {
    if (&event.targetNode() == _handle.get() && !_isDraging) {
        showFrame(*_handle, 0);
    }
}

void Scrollbar::onDragMove() {
    if (!_isDraging) {
        return;
    }
    _handle->setY(pointerY() + _shiftDrag);
    clampHandle();
    moveContent();
}

void Scrollbar::onWheel(PointerEvent& event) {
    if (_touchMode) {
        _touchThrowDelta.reset();
    }
    const double now = platform::Loop::nowMs();
    // Events that come too early are dropped without renewing _date1. With a limit of 50, events
    // at 0, 30 and 60 let the first and third through, as 60 is measured from 0.
    if (_date1 && now - *_date1 < _timelimitScrollMs) {
        return;
    }
    _date1 = now;
    if (_mouseOver) {
        moveHandleBy(-event.delta * WHEEL_STEP);
    }
}

void Scrollbar::onStageMove() {
    // In the bar's own coordinates, where its box size lives. Taken as stage pixels at UI scale 2, the box would
    // shrink to its top-left quarter, and the wheel would do nothing over the rest of the list.
    const platform::Point local = pointerPosition();
    _mouseOver = local.x > 0 && local.x < _width && local.y > 0 && local.y < _height;
}

void Scrollbar::onFrame() {
    if (!_started) {
        return;
    }
    // The parts' repeats are pointer listeners: they are heard only while scrolling is needed.
    if (_listening && _hold == Hold::Track) {
        // The first frame acts at once, then the hold waits before repeating: with a _clickSleep
        // of 10, counts 1 to 10 do nothing and from 11 on each frame moves the handle.
        if (_clickCount == 0 || _clickCount > _clickSleep) {
            const double y = pointerY();
            // Pages by one handle length toward the pointer and stops once the handle lies under
            // it; otherwise the next repeat would carry it past.
            moveHandleBy(y < _handle->y() ? -_handle->height() : _handle->height());
            if (y > _handle->y() && y < _handle->y() + _handle->height()) {
                endHolds();
            }
        }
        ++_clickCount;
    } else if (_listening && (_hold == Hold::Up || _hold == Hold::Down)) {
        if (_clickCount == 0 || _clickCount > _clickSleep) {
            moveHandleBy(_hold == Hold::Up ? -_handleSpeed : _handleSpeed);
        }
        ++_clickCount;
    }
    // Every frame of a touch drag from the first after the press on, so that the press's own place is the first
    // sample and a flick of two frames still throws.
    if (_touchMouseDown) {
        _listScrollMove.push_back(pointerY());
    }
    // The speed is applied first and then scaled by THROW_FRICTION, and the throw ends once its
    // size is below THROW_STOP. At either end of the track clampHandle() holds the handle while
    // the rest runs out.
    if (_touchThrowDelta) {
        moveHandleBy(*_touchThrowDelta);
        *_touchThrowDelta *= THROW_FRICTION;
        if (std::abs(*_touchThrowDelta) < THROW_STOP) {
            _touchThrowDelta.reset();
        }
    }
}

void Scrollbar::layTouchBackground() {
    auto* content = _target->asContainer();
    if (!content) {
        return;
    }
    if (!_bgTarget) {
        _bgTarget = std::make_shared<platform::Sprite>();
        content->addChildAt(_bgTarget, 0);
    }
    // Cleared before the height is read for the new rectangle, because the sprite sits inside the
    // content and its old area could count toward that height.
    _bgTarget->graphics().clear();
    _bgTarget->graphics().fillRect({0, 0, _width, reportedContentHeight()}, 0xFF0000, 0);
    if (_debug) {
        tr("Scrollbar touch background " + platform::numberToText(_bgTarget->width()) + " x " +
           platform::numberToText(_bgTarget->height()));
    }
}

void Scrollbar::onContentPress() {
    _touchPosition = pointerPosition();
    _touchPositionInit = {_target->x(), _target->y()};
    _touchMouseDown = true;
    _listScrollMove.clear();
    _stage->addEventListener(PointerEvent::MOUSE_UP, {this, &Scrollbar::endHolds});
}

void Scrollbar::onContentMove() {
    if (!_touchMouseDown) {
        return;
    }
    // The content's children lose the mouse only at the first move, so a press and release without
    // movement can still reach them. endTouch() gives it back.
    if (!_targetClickDisabled) {
        if (auto* container = _target->asContainer()) {
            container->setMouseChildren(false);
        }
        _targetClickDisabled = true;
    }
    // With content 400 in a box of 200, free is -200. Content that started at -50 and is dragged
    // up by 50 wants -100, a ratio of 0.5.
    const double wanted = _touchPositionInit.y + (pointerY() - _touchPosition.y);
    const double free = _height - reportedContentHeight();
    // Content exactly as tall as the box has no room to move.
    setScroll(free == 0 ? 0 : wanted / free);
}

void Scrollbar::endTouch() {
    _touchMouseDown = false;
    if (_targetClickDisabled) {
        if (auto* container = _target->asContainer()) {
            container->setMouseChildren(true);
        }
        _targetClickDisabled = false;
    }
}

void Scrollbar::onContentRelease() {
    if (!_touchMouseDown) {
        return;
    }
    endTouch();
    double speed = 0;
    const std::size_t count = _listScrollMove.size();
    // Four samples span three frame steps: 10, 30, 60, 100 give 90 times THROW_FACTOR. Shorter
    // drags measure from their first sample, and a single sample gives 0.
    if (count >= 4) {
        speed = THROW_FACTOR * (_listScrollMove[count - 1] - _listScrollMove[count - 4]);
    } else if (count > 0) {
        speed = THROW_FACTOR * (_listScrollMove[count - 1] - _listScrollMove[0]);
    }
    _touchThrowDelta = speed;
}

} // namespace tamblor::framework
