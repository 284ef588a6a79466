#pragma once

#include "game/controller/controller.hpp"
#include "platform/input_events.hpp"

#include <map>

namespace tamblor::platform {
class Stage;
}

namespace tamblor::framework {
class TouchButton;
}

namespace tamblor::sim {
class CharacterBody;
}

namespace tamblor::play {

class CameraOperator;

/// Turns the player's touches and the Space key into fire, aim and camera pans, and reports them on itself as
/// `ControllerEvent`s. Touches are independent: one may pan while another aims and a third fires.
class HumanController final : public Controller {
public:
    /// A touch that begins closer than this to the aim's cross grabs it. Layout pixels.
    static constexpr double GRAB_DISTANCE = 65;

    /// Everything is borrowed.
    /// @param fireButton  the drawn button, which only shows the state
    /// @param fireZone    the invisible quad of the scene under that button, which takes the touches
    /// @param gamestage   the root of the match's scene, whose coordinates are layout pixels
    HumanController(platform::Stage& stage, framework::TouchButton& fireButton, platform::Node& fireZone,
                    CameraOperator& cameraman, const platform::Node& gamestage);

    /// While locked, the player can neither aim nor fire.
    void setLock(bool locked) override;

    /// While locked, a touch starts no pan. Unlocking ends a pan in progress.
    void lockPan(bool locked);

    /// The monkey that carries the aim marker. Borrowed.
    void setChar(const sim::CharacterBody& character) { _char = &character; }

    /// Aims at a point of the stage.
    /// @param useShift  keep the angle between the aim and the finger that the drag began with
    void setShootTarget(double x, double y, bool useShift = true);
    using Controller::setShootTarget;

    /// Where the aim's cross shows, in layout pixels. It needs the character and the marker.
    [[nodiscard]] platform::Point crossOnScreen() const;

private:
    using Touch = platform::TouchEvent::Touch;

    /// Decided when a touch begins, and kept until it ends.
    enum class Gesture {
        Shoot,
        DragTarget,
        Pan,
        PanIdle, ///< A pan that moves no camera: it began while panning was locked, or was ended by unlocking.
    };

    void onTouch(const platform::TouchEvent& event);
    void beginTouch(const Touch& touch);
    void moveTouch(Gesture gesture, platform::Point position);
    void endTouch(Gesture gesture, platform::Point position);
    void onKeyDown(const platform::KeyEvent& event);
    void onKeyUp(const platform::KeyEvent& event);

    [[nodiscard]] Gesture classify(const Touch& touch) const;
    [[nodiscard]] double fingerAngle(platform::Point position) const;

    framework::TouchButton& _btnshoot;
    platform::Node& _btnshootGpu;
    CameraOperator& _cameraman;
    const platform::Node& _gamestage;
    const sim::CharacterBody* _char = nullptr;
    std::map<int, Gesture> _touchList; ///< By touch id.
    double _deltaAngleTarget = 0;      ///< The aim minus the finger's angle when the drag began.
    bool _lockPan = true;
};

} // namespace tamblor::play
