#pragma once

#include "game/engine/physics/physics_engine_object.hpp"

#include <string_view>
#include <vector>

namespace tamblor::records {
struct RemoteAction;
}

namespace tamblor::play {
class AimMarker;
}

namespace tamblor::game {

class Character;

/// What a match shows and sends, as the sequencer drives it: the camera, the scene's effects, the coach, the
/// gauges, the buttons, the sounds and the online client. The game scene implements it; tests record it.
class MatchView {
public:
    virtual ~MatchView() = default;

    // The camera. `track` also unlocks the tracking that a pan has suspended.
    virtual void cameraUpdate(platform::Point mapSize) = 0;
    /// @param target  kept in view; may be null
    virtual void cameraTrack(const sim::BodyPtr& object, const sim::BodyPtr& target, bool straight) = 0;
    virtual void cameraStopTracking() = 0;
    virtual void cameraUnlockTracking() = 0;
    virtual void cameraPause(bool paused) = 0;
    [[nodiscard]] virtual platform::Point cameraPosition() const = 0;

    // The scene's effects.
    virtual void animPause(bool paused) = 0;
    virtual void animResetGame() = 0; ///< Also starts the leaves.
    virtual void animResetTurn() = 0;
    /// The background picture and its clouds; -1 removes the pictures.
    virtual void setBackground(int index) = 0;
    /// The leaves and the clouds follow the wind.
    virtual void setSceneWind(double wind) = 0;
    virtual void setOffsetCamera(platform::Point camera) = 0;
    virtual void playAnimVederaShoot1(const std::shared_ptr<Character>& shooter) = 0;
    virtual void playAnimVederaShoot2(const std::shared_ptr<Character>& shooter) = 0;
    virtual void showWaterDrop(const std::shared_ptr<Character>& target) = 0;
    virtual void startLocateVedera(const std::shared_ptr<Character>& target,
                                   const std::shared_ptr<Character>& shooter) = 0;
    virtual void followLocateVedera() = 0;
    virtual void stopLocateVedera() = 0;
    virtual void startCurveRealTime() = 0;
    virtual void hideCurve() = 0;

    // The aim markers, which hold the aims.
    [[nodiscard]] virtual play::AimMarker& aimMarker(const Character& character) = 0;
    virtual void setAimRotation(const Character& character, double radians) = 0;
    virtual void showAimMarker(const Character& character, bool visible) = 0;
    /// Keeps the character's name tag inside what the camera can show of the map, and whole on screen when the
    /// camera stops at an end that shows the character. For a character that has just been placed, after the camera
    /// has its map; it never moves sideways.
    virtual void placeNameTag(const Character& character) = 0;

    // The coach of the local player's turns.
    virtual void helpInitGame(const std::shared_ptr<Character>& hero, const std::shared_ptr<Character>& target) = 0;
    virtual void helpStartTurn(int indexmap, int indexTurn, std::string_view gameMode,
                               const std::vector<platform::Point>& curvePoints) = 0;
    virtual void helpStopTurn(bool isShooting) = 0;
    virtual void helpAnimShoot(bool insist) = 0;

    /// The one-line message.
    /// @param hideAuto  hides it 2 s later; otherwise it shows until the next one
    virtual void roundInfo(std::string_view text, bool hideAuto) = 0;

    // The gauges and the buttons.
    virtual void showShootBar(bool visible) = 0;
    virtual void emptyShootBar() = 0;
    virtual void setShootBarProgress(double progress) = 0;
    /// Both wind gauges and the weapon button's label.
    virtual void showWindBars(bool visible) = 0;
    /// The second wind gauge and the weapon button's label.
    virtual void showWindDetails(bool visible) = 0;
    virtual void windBarsTo(double wind) = 0;
    virtual void hideSecondTimer() = 0;
    /// Both turn timers: stopped and showing the whole time.
    virtual void resetTimers(double seconds) = 0;
    virtual void runTimers(bool running) = 0;
    virtual void setTimerSound(bool beeps) = 0;
    enum class Button { Shoot, Weapon, Pause };
    /// Its look follows.
    virtual void enableButton(Button button, bool enabled) = 0;
    virtual void showLevelCounter(int level) = 0;
    /// The world takes touches only while the match is not paused.
    virtual void setViewportTouchable(bool touchable) = 0;

    virtual void playSound(std::string_view path) = 0;
    /// A phone or a tablet, where the effects pause while the bar fills.
    [[nodiscard]] virtual bool isPhone() const = 0;

    // The online client.
    virtual void netInit(bool opponentIsBot) = 0;
    virtual void netStartCheckAction(int idGame, const std::string& idOpponent, const std::string& idHero,
                                     int botSeconds) = 0;
    virtual void netSendGameAction(int idGame, const records::RemoteAction& action, double wind,
                                   const std::string& idHero) = 0;
    virtual void netStopAll() = 0;
};

} // namespace tamblor::game
