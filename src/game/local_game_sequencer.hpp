#pragma once

#include "platform/numeric.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace tamblor::platform {
class Node;
} // namespace tamblor::platform

namespace tamblor::events {
class MainEvent;
}

namespace tamblor::records {
struct GameData;
struct PlayerData;
} // namespace tamblor::records

namespace tamblor::sim {
class GameEngine;
class Map;
} // namespace tamblor::sim

namespace tamblor::play {
class ComputerController;
class HumanController;
} // namespace tamblor::play

namespace tamblor::game {

class Character;
class MatchView;
class WeaponPicker;

/// Runs one match at a time, in practice against the bot ("modeLocal") or online ("modeOnline"): the turns, the
/// wind, the controllers, the one engine step per frame, deaths and the winner. It answers with "gameOver" on the
/// bus, and online with "timeOut", "heroKickout" and "opponentIddle".
///
/// Every delayed call goes in the delay group "game", which the shell cancels when it leaves a game.
class LocalGameSequencer final {
public:
    LocalGameSequencer() = delete;

    /// The objects of the game scene, which live as long as the program.
    struct Setup {
        std::shared_ptr<sim::GameEngine> engine;
        std::shared_ptr<sim::Map> map;
        std::shared_ptr<Character> charA;
        std::shared_ptr<Character> charB;
        std::shared_ptr<play::HumanController> human;
        std::shared_ptr<play::ComputerController> computer;
        std::shared_ptr<WeaponPicker> weapons;
        std::shared_ptr<MatchView> view;
    };

    /// Once: keeps the objects and listens to the engine, the frames and the bus for the life of the program.
    static void init(Setup setup);

    /// Nothing that a later match reads.
    static void resetSession();

    /// Timers back to 20 s, no weapon in flight, no background, no aim marker.
    static void resetGame();

    /// Prepares a match.
    /// @param idFirst    "A" or "B"
    /// @param indexmap   the practice level, from 0; -1 online
    /// @param gameData   the online game; null in practice
    /// Throws "map index N is not defined" for a level that does not exist, and the record's own error for a bad one.
    static void initGame(std::string_view idFirst, int indexmap, bool firstGame,
                         std::shared_ptr<records::PlayerData> dataA, std::shared_ptr<records::PlayerData> dataB,
                         bool points, std::string_view gameMode, std::shared_ptr<records::GameData> gameData);

    static void startGame();

    /// Timers stopped, no more frame steps, no weapon in flight; the throw, the bot's shot and the turn change still
    /// due are dropped.
    static void finishGame();

    /// The camera and the effects hold; the timers and the polling do not.
    static void pause(bool value);

    /// Stops or starts both turn timers of a running match.
    static void pauseTimer(bool value);

    /// The turn timer has run out.
    static void onTimerComplete();

    [[nodiscard]] static const std::string& gameMode();
    /// Turns started in this match.
    [[nodiscard]] static int indexTurn();
    /// The "gameOver" prepared when the opponent went idle or this player was kicked out; null before.
    [[nodiscard]] static const std::shared_ptr<events::MainEvent>& evt_gameover_iddle();

    [[nodiscard]] static bool started();
    [[nodiscard]] static bool paused();
    /// Whose turn it is: "A" or "B".
    [[nodiscard]] static std::string playingId();
    /// The winner of the last match; empty for a draw.
    [[nodiscard]] static const std::string& idwinner();
    /// The first round, from 0, from which the bot aims to kill.
    [[nodiscard]] static int turnAISuccess();
    /// The developer's red cross, made at `init` and on no layer: it stands at the first explosion point of the
    /// last shot, silent or shown, that had one. Null before `init`.
    [[nodiscard]] static const platform::Node* crossDebug();
};

} // namespace tamblor::game
