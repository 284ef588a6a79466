/*
 * Declares the view that ties a running match to the widgets of the game scene, and two adapters
 * through which the controllers reach the power bar and the cameraman. The scene builds the
 * widgets, hands them over in one `Widgets` value and can go on using them, since all ownership is
 * shared. The view holds no match state of its own: it keeps the widgets and one aim marker per
 * display group, and each override acts on these or on a static manager.
 */
#pragma once

#include "game/controller/camera_operator.hpp"
#include "game/controller/power_gauge.hpp"
#include "game/match_view.hpp"

#include <memory>

namespace tamblor::framework {
// Names are enough for these types, because the header only holds them by shared pointer or
// returns a reference. Code that calls their methods has to include their own headers.
class InterfaceSprite;
class TouchButton;
} // namespace tamblor::framework

namespace tamblor::sim {
class MapBG;
}

namespace tamblor::scene {
class Cameraman;
class DisplayInfoGroup;
class GameTimer;
class InfoTopKeyValue;
class ShootBar;
class WindBar;
} // namespace tamblor::scene

namespace tamblor::platform {
class Sprite;
}

namespace tamblor::game {

/// The power gauge as the computer's controller reads and writes it.
class ShootBarGauge final : public play::PowerGauge {
public:
    // The bar must not be null: both overrides use it without a test.
    explicit ShootBarGauge(std::shared_ptr<scene::ShootBar> bar) : _bar(std::move(bar)) {}

    [[nodiscard]] double progress() const override;
    void setProgress(double progress) override;

private:
    // The bar holds the only copy of the progress, so a value written elsewhere is seen at the
    // next read.
    std::shared_ptr<scene::ShootBar> _bar;
};

/// The camera as the player's controller pans it.
class CameramanOperator final : public play::CameraOperator {
public:
    // Sharing the cameraman with `SceneMatchView` makes a pan here and a tracking request there
    // act on the same camera.
    explicit CameramanOperator(std::shared_ptr<scene::Cameraman> cameraman) : _cameraman(std::move(cameraman)) {}

    [[nodiscard]] platform::Point cameraPosition() const override;
    void startPanning(double x, double y) override;
    void panning(double x, double y) override;
    void stopPanning(double x, double y) override;
    void lockPanning() override;

private:
    std::shared_ptr<scene::Cameraman> _cameraman;
};

/// The match as the game scene shows it. `AnimManager`, `HelpManager` and `InfoDisplayManager` must be
/// initialised first. It forwards the turn timer's end to the sequencer.
class SceneMatchView final : public MatchView {
public:
    // The scene's parts that a match acts on. The view uses them without testing for null, so each
    // one must be set before the first call that needs it.
    struct Widgets {
        std::shared_ptr<platform::Sprite> viewport; ///< The world layer.
        std::shared_ptr<scene::Cameraman> cameraman;
        std::shared_ptr<sim::MapBG> background;
        // The group of the character whose id is "A"; `dinfoB` serves any other id.
        std::shared_ptr<scene::DisplayInfoGroup> dinfoA;
        std::shared_ptr<scene::DisplayInfoGroup> dinfoB;
        std::shared_ptr<scene::ShootBar> shootBar;
        std::shared_ptr<scene::WindBar> windBar;
        std::shared_ptr<scene::WindBar> windBar2;
        // Shown and hidden together with `windBar2`, by both `showWindBars` and `showWindDetails`.
        std::shared_ptr<framework::InterfaceSprite> btnWeaponLabel;
        // The timer that counts for the match: its end is reported to the sequencer, and it alone
        // gets the sound setting.
        std::shared_ptr<scene::GameTimer> gameTimer;
        std::shared_ptr<scene::GameTimer> gameTimer2; ///< Kept hidden, and run with the first.
        std::shared_ptr<framework::TouchButton> btnshoot;
        std::shared_ptr<framework::TouchButton> btnpause;
        std::shared_ptr<framework::TouchButton> btnweapon;
        std::shared_ptr<scene::InfoTopKeyValue> worldCounter;
    };

    // Takes the widgets by value and moves them in, so a caller that still needs its copy passes
    // one and a caller that is done moves its own.
    explicit SceneMatchView(Widgets widgets);
    // Defined in the source file, where `Marker` is complete. A destructor generated here could
    // not delete the markers that the unique pointers own.
    ~SceneMatchView() override;

    void cameraUpdate(platform::Point mapSize) override;
    void cameraTrack(const sim::BodyPtr& object, const sim::BodyPtr& target, bool straight) override;
    void cameraStopTracking() override;
    void cameraUnlockTracking() override;
    void cameraPause(bool paused) override;
    [[nodiscard]] platform::Point cameraPosition() const override;

    void animPause(bool paused) override;
    void animResetGame() override;
    void animResetTurn() override;
    void setBackground(int index) override;
    void setSceneWind(double wind) override;
    void setOffsetCamera(platform::Point camera) override;
    void playAnimVederaShoot1(const std::shared_ptr<Character>& shooter) override;
    void playAnimVederaShoot2(const std::shared_ptr<Character>& shooter) override;
    void showWaterDrop(const std::shared_ptr<Character>& target) override;
    void startLocateVedera(const std::shared_ptr<Character>& target,
                           const std::shared_ptr<Character>& shooter) override;
    void followLocateVedera() override;
    void stopLocateVedera() override;
    void startCurveRealTime() override;
    void hideCurve() override;

    [[nodiscard]] play::AimMarker& aimMarker(const Character& character) override;
    void setAimRotation(const Character& character, double radians) override;
    void showAimMarker(const Character& character, bool visible) override;
    void placeNameTag(const Character& character) override;

    void helpInitGame(const std::shared_ptr<Character>& hero, const std::shared_ptr<Character>& target) override;
    void helpStartTurn(int indexmap, int indexTurn, std::string_view gameMode,
                       const std::vector<platform::Point>& curvePoints) override;
    void helpStopTurn(bool isShooting) override;
    void helpAnimShoot(bool insist) override;

    void roundInfo(std::string_view text, bool hideAuto) override;

    void showShootBar(bool visible) override;
    void emptyShootBar() override;
    void setShootBarProgress(double progress) override;
    void showWindBars(bool visible) override;
    void showWindDetails(bool visible) override;
    void windBarsTo(double wind) override;
    void hideSecondTimer() override;
    void resetTimers(double seconds) override;
    void runTimers(bool running) override;
    void setTimerSound(bool beeps) override;
    void enableButton(Button button, bool enabled) override;
    void showLevelCounter(int level) override;
    void setViewportTouchable(bool touchable) override;

    void playSound(std::string_view path) override;
    [[nodiscard]] bool isPhone() const override;

    void netInit(bool opponentIsBot) override;
    void netStartCheckAction(int idGame, const std::string& idOpponent, const std::string& idHero,
                             int botSeconds) override;
    void netSendGameAction(int idGame, const records::RemoteAction& action, double wind,
                           const std::string& idHero) override;
    void netStopAll() override;

private:
    // Only declared here, which keeps the aim target's header out of this one.
    class Marker;

    // Const, yet it gives a group that can be changed: the constness of the view covers its
    // pointers and not the widgets behind them.
    [[nodiscard]] scene::DisplayInfoGroup& groupOf(const Character& character) const;

    // Must stay declared before the markers: members are initialised in this order, and the
    // markers are made from the display groups held here.
    Widgets _widgets;
    // Made once with the view and kept until its end, so a reference from `aimMarker` is good for
    // as long as the view lives.
    std::unique_ptr<Marker> _markerA;
    std::unique_ptr<Marker> _markerB;
};

} // namespace tamblor::game
