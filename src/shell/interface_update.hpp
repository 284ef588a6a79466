#pragma once

#include "platform/handler.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tamblor::records {
struct PlayerData;
}

namespace tamblor::shell {

/// Writes run-time values into the screens. It takes finished values: in the user zones an empty text, or a level of
/// -1, leaves that field as it is. Texts from players or servers go in as plain text, whatever they hold.
class InterfaceUpdate final {
public:
    InterfaceUpdate() = delete;

    using ClickHandler = std::function<void()>;

    /// Once, when the controllers start.
    static void init();

    // The user zones and the detail popup.
    static void updateInfoUser(const std::string& nickname, const std::string& rank, const std::string& total,
                               const std::string& points, int level);
    static void updateInfoUserDetail(const std::string& zoneId, const std::string& nickname, int level,
                                     const std::string& points, const std::string& rank, const std::string& total,
                                     bool showRank, const std::string& dateCreation, int games, int percentWon,
                                     int percentLost, int percentWinningShots, bool showStats);
    /// "nickname", "invite" or "introgame"; any other changes nothing.
    static void setPopupDetailFooter(std::string_view type);

    // The match header.
    static void setPtsCounterInGame(const records::PlayerData& player);
    static void setIngameVederaInfo(const records::PlayerData& sideA, const records::PlayerData& sideB,
                                    const records::PlayerData& opponent);
    static void setIngameVederaColor(std::string_view side, int level);
    static void setIngameVederaNickname(std::string_view side, const std::string& nickname);
    static void setHeaderGameMode(std::string_view gameMode);
    static void setPopupOverVisible(bool visible);
    static void setSessionScore(const std::string& scoreA, const std::string& scoreB);
    static void displaySessionScore(bool visible);

    // The end-of-game popup.
    /// "pause" or "replay".
    static void setPopupGameConfig(std::string_view type);
    static void setPopupReplayInfoRound(bool heroWon, bool draw, int pointsA, int pointsB, bool opponentIddle,
                                        bool heroKickout, const records::PlayerData& hero,
                                        const records::PlayerData& opponent, std::string_view gameMode, bool endGame);
    static void setPopupReplayInfoPlayer(const records::PlayerData& a, const records::PlayerData& b, bool showRanks,
                                         bool showBottomB);
    static void setPopupReplayRank(std::string_view side, const std::string& oldRank, const std::string& newRank,
                                   const std::string& total);
    /// B's count follows A's; NaN for B counts A only.
    static void tweenAllPts(double startA, double endA, double startB, double endB);
    static void setPopupReplayLevelChange(std::string_view side, int delta);
    static void setPopupLevel1Detail(std::string_view weaponId);
    /// Lifts the weapon button above the popups, with its hint, or puts it back.
    static void showClickBtnWeapon(bool lifted);
    [[nodiscard]] static bool weaponButtonLifted();

    // The animated values.
    static void setRankReplay(std::string_view side, double rank);
    static void setPtsTween(std::string_view side, double points);

    // The warning popup. It is opened by the caller; each handler decides what its click does.
    /// Throws "_nbbutton must be between [0,2]" for another number.
    static void setPopupWarning(const std::string& content, ClickHandler ok, ClickHandler cancel, int buttons,
                                std::string_view cssClass = "popup_message");

    static void setPopupWaitingTitle(const std::string& html);
    static void setTextIncomingInvite(const std::string& html);
    /// "share" or "rate".
    static void setPopupRateMode(std::string_view mode);
    static void setSoundBtnActive(bool active);

    static void setPopupNicknameLoading(bool loading);
    static void setPopupNicknameError();

    static void setPopupInitType(std::string_view deviceType);
    /// The field's own text, never markup.
    static void fillNicknameInit(const std::string& text);
    [[nodiscard]] static std::string getNicknameInit();

    static void setPopupPasswordLoading(bool loading);
    static void setPopupPasswordError(const std::string& message);
    /// @param label     HTML, with the nickname already escaped
    /// @param password  plain; shown as ten "*" until the player clicks it
    static void setDisplayPassword(const std::string& label, const std::string& password);
    /// Shows the password itself, until the popup opens again.
    static void revealPassword();
    /// Hides it again: every opening of the login popup.
    static void maskPassword();

    /// 0 the list, 1 the loading sign, 2 the warning; any other hides all three.
    static void showRankingLoading(int state);
    static void setLockWeaponNumbers(int levelSlice);
    static void displayLinksType(std::string_view deviceType);

    // Small helpers on elements by id.
    static void show(std::string_view id, bool visible);
    static void setText(std::string_view id, const std::string& html);
    /// What the player typed into an input text; never its hint or its error.
    [[nodiscard]] static std::string fieldText(std::string_view id);
    static void setFieldText(std::string_view id, const std::string& text);
};

} // namespace tamblor::shell
