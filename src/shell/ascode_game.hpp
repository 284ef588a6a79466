#pragma once

#include "framework/asxml/as_code.hpp"

#include <cstdint>

namespace tamblor::events {
class MainEvent;
class OnlineGameEvent;
} // namespace tamblor::events

namespace tamblor::records {
struct GameData;
struct PlayerData;
} // namespace tamblor::records

namespace tamblor::sim {
class GameEngine;
class Map;
class WeaponDefinitionList;
} // namespace tamblor::sim

namespace tamblor::play {
class ComputerController;
class HumanController;
} // namespace tamblor::play

namespace tamblor::scene {
class Cameraman;
class DisplayInfoGroup;
} // namespace tamblor::scene

namespace tamblor::game {
class Character;
class MatchView;
} // namespace tamblor::game

namespace tamblor::framework {
class InterfaceSprite;
}

namespace tamblor::platform {
class Sprite;
}

namespace tamblor::shell {

class ASCodeLocalMode;

/// The game scene, built once at start-up, and the matches on it: start, pause, game over and its popups, replay
/// and quit. Markup id "ascodegame".
class ASCodeGame final : public framework::ASCode {
    TAMBLOR_REFLECTED

public:
    ASCodeGame();
    ~ASCodeGame() override;

    void exec() override;

    // Start and pause.
    void startLocalGame(int indexmap);
    void startOnlineGame(std::shared_ptr<records::GameData> gameData, std::shared_ptr<records::PlayerData> opponent);
    /// -1 opens the page of the stored progress.
    void gotoLocalScreen(int indexmapcomplete = -1);
    void onClickPause();
    void onClickResume();
    void resetSessionScores();
    void quitGameFromOutside();
    void emptyfunc() {}

    // Game over.
    void onGameOver(events::MainEvent& event);
    void onInfoGameOverSent(events::OnlineGameEvent& event);
    void onBackToPopupWeapon();

    // Replay and quit.
    /// 1 plays again; anything else quits.
    void onClickPlayAgain(int answer);
    void onClickQuit();
    void quitGame(const std::string& mode);

    [[nodiscard]] int sessionScoreA() const { return _sessionScoreA; }
    [[nodiscard]] bool replayAfterGameOver() const { return _replayAfterGameOver; }
    [[nodiscard]] bool sceneVisible() const;
    /// The terrain of the last match; empty before the first.
    [[nodiscard]] const sim::Map* terrain() const { return _map.get(); }

private:
    void showGame();
    /// The one way a replay ends: a quit, no answer in time, or the opponent gone.
    void endReplay();
    void hideGame(bool playBG = true);
    void onDisplayPopupReplay(double startA, double endA, double startB, double endB, int deltaA, int deltaB);
    void fakebotAnswerPlayAgain(std::string idBot, int botLevel, std::string idPlayer, int idGame);
    void onOpponentIddle(events::OnlineGameEvent& event);
    void onHeroKickout(events::OnlineGameEvent& event);
    void onMaxWaitingInvitation();
    void onOpponentQuitGame();
    void onConnexionLostIngame();
    void onInvitationCancel();
    void onTimeout();
    void onAfterOpponentIddle();
    void clickAfterErrorOnlineGame();
    void startMusic();

    std::shared_ptr<sim::WeaponDefinitionList> _weaponDefinitions;
    std::shared_ptr<platform::Sprite> _gamestage;
    std::shared_ptr<framework::InterfaceSprite> _gameui;
    std::shared_ptr<framework::InterfaceSprite> _gameui2;
    std::shared_ptr<framework::InterfaceSprite> _gameinfo;
    std::shared_ptr<sim::Map> _map;
    std::shared_ptr<game::Character> _charA;
    std::shared_ptr<game::Character> _charB;
    std::shared_ptr<scene::DisplayInfoGroup> _dinfoGroupA;
    std::shared_ptr<scene::DisplayInfoGroup> _dinfoGroupB;
    std::shared_ptr<scene::Cameraman> _cameraman;
    std::shared_ptr<sim::GameEngine> _gameEngine;
    std::shared_ptr<play::HumanController> _humanCont;
    std::shared_ptr<play::ComputerController> _computerCont;
    std::shared_ptr<game::MatchView> _view;
    std::shared_ptr<platform::Node> _fireZone;
    std::shared_ptr<ASCodeLocalMode> _ascodelm;

    std::string _gameMode;
    int _curindexmap = 0;
    std::shared_ptr<records::PlayerData> _dataA;
    std::shared_ptr<records::PlayerData> _dataB;
    std::shared_ptr<records::PlayerData> _dataHero;
    std::shared_ptr<records::PlayerData> _dataOpponent;
    std::shared_ptr<records::GameData> _gameData;
    int _sessionScoreA = 0;
    int _sessionScoreB = 0;
    double _ptstartA = 0;
    double _ptendA = 0;
    double _ptstartB = 0;
    double _ptendB = 0;
    int _deltaLevelA = 0;
    int _deltaLevelB = 0;
    bool _herowon = false;
    bool _draw = false;
    bool _endGame = false;
    bool _replayAfterGameOver = false; ///< From a replay press until `endReplay`.
    std::int64_t _tsFakebotAccept = 0;
};

} // namespace tamblor::shell
