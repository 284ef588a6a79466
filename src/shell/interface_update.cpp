/*
 * Puts the game's data on the screens: user zones, popups, in-game labels and buttons, found by
 * their markup id or class. Setters that need no memory work alone; the others share one `State`
 * with the animated ranks and points, the warning popup's handlers, the password and the lifted
 * weapon button. `init` must run first, as it connects the warning buttons and finds the fields
 * that animated ranks are drawn in. Rank and points animations run on `ReplayValues`, whose
 * property setters call back into `setRankReplay` and `setPtsTween`, so a tween and a direct call
 * end in the same code.
 */
#include "shell/interface_update.hpp"

#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/behaviours/spacer.hpp"
#include "framework/delay_manager.hpp"
#include "framework/display/display_text.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/math2.hpp"
#include "framework/sound_player.hpp"
#include "framework/text/str_utils.hpp"
#include "framework/text/text.hpp"
#include "framework/tween_manager.hpp"
#include "game/assets/bulle_text.hpp"
#include "game/assets/vedera_graphic.hpp"
#include "game/display/info_top_key_value.hpp"
#include "game/display/tank_info.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/easing.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/library.hpp"
#include "platform/picture.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/text/text_field.hpp"
#include "records/const.hpp"
#include "records/player_data.hpp"
#include "shell/hosting_page.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;
using framework::StrUtils;

// Ten asterisks for any password, so the mask does not tell its length.
constexpr std::string_view PASSWORD_MASK = "**********";

/// The animated values of the end-of-game popup, as properties that tweens can reach.
class ReplayValues final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    // The last values drawn, written by `setRankReplay` and `setPtsTween`; `setPopupReplayRank`
    // also sets a rank before its tween starts.
    double rankA = 0;
    double rankB = 0;
    double ptsA = 0;
    double ptsB = 0;
};

// The setters ignore the object they receive and go through the static methods, which write to the
// `values` of the shared state. This holds because the tweens here run on that instance.
const platform::ClassInfo& ReplayValues::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ReplayValues, platform::Object>("shell.ReplayValues")
            .property(
                "rankReplayA", [](const ReplayValues& v) { return v.rankA; },
                [](ReplayValues&, double rank) { InterfaceUpdate::setRankReplay("A", rank); })
            .property(
                "rankReplayB", [](const ReplayValues& v) { return v.rankB; },
                [](ReplayValues&, double rank) { InterfaceUpdate::setRankReplay("B", rank); })
            .property(
                "ptsTweenA", [](const ReplayValues& v) { return v.ptsA; },
                [](ReplayValues&, double points) { InterfaceUpdate::setPtsTween("A", points); })
            .property(
                "ptsTweenB", [](const ReplayValues& v) { return v.ptsB; },
                [](ReplayValues&, double points) { InterfaceUpdate::setPtsTween("B", points); });
    return info;
}

struct State {
    std::shared_ptr<ReplayValues> values = std::make_shared<ReplayValues>();
    // Found once by `init`; before that, `setRankReplay` stores the rank but draws nothing.
    std::shared_ptr<platform::TextField> rankFieldA;
    std::shared_ptr<platform::TextField> rankFieldB;
    // 1 when the rank number goes down, which is a better rank and drawn in green; -1 otherwise,
    // drawn in red.
    int directionA = 1;
    int directionB = 1;
    // One total for both sides, taken from the latest `setPopupReplayRank`.
    std::string totalPlayers;
    // Found by the first `setPtsTween` of each side and kept for the following steps.
    std::shared_ptr<framework::Text> ptsTextA;
    std::shared_ptr<framework::Text> ptsTextB;
    // Answers the single button as well as the OK of the pair. Empty, it makes the click do
    // nothing.
    InterfaceUpdate::ClickHandler ok;
    InterfaceUpdate::ClickHandler cancel;
    // Already cut to the length of the password field; `maskPassword` hides it on screen but does
    // not clear it.
    std::string password;
    bool weaponLifted = false;
    bool weaponEnabledByLift = false; ///< The lift enabled the weapon button, which the match had disabled.
    framework::TweenManager tweens;
};

State& state() {
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

// Passes over nodes that have the class but are not a `T`, so one of another type does not hide a
// later match. Null when none fits.
template <class T = platform::Node>
std::shared_ptr<T> firstOfClass(const platform::Container& container, std::string_view className) {
    for (const platform::NodePtr& node : ObjectSearch::getClass(container, className)) {
        if (auto found = std::dynamic_pointer_cast<T>(node)) {
            return found;
        }
    }
    return nullptr;
}

/// The first descendant of that class; the markup must declare it.
template <class T = platform::Container>
std::shared_ptr<T> requireClass(const platform::Container& container, std::string_view className,
                                std::string_view zoneId) {
    // A node with the class but of another type counts as undefined too, and ends in the error
    // below.
    if (auto found = firstOfClass<T>(container, className)) {
        return found;
    }
    throw platform::Error("class ." + std::string(className) + " is not defined in #" + std::string(zoneId));
}

// The text is markup: anything typed by a player or sent by a server must go through `escape`
// before it comes here.
void writeText(framework::Text& text, const std::string& html) {
    text.setValue(html);
    text.updateText();
}

void writeClassText(const platform::Container& container, std::string_view className, const std::string& html,
                    std::string_view zoneId) {
    writeText(*requireClass<framework::Text>(container, className, zoneId), html);
}

std::string escape(const std::string& text) {
    return StrUtils::escapeHtml(text);
}

std::string constant(std::string_view key) {
    return framework::Constantes::get(key).toText();
}

// NaN and the infinities give "0". Anything past the bound is written as the bound itself, and the
// cast drops whatever fraction is left.
std::string number(double value) {
    // A cast of a real beyond `long long` would be undefined; no count shown comes near the bound.
    const double rounded = framework::Math2::round(value, 1);
    return std::to_string(std::isfinite(rounded) ? static_cast<long long>(std::clamp(rounded, -1e15, 1e15)) : 0);
}

void setDisplayText(std::string_view id, const std::string& text) {
    auto display = ObjectSearch::getID<framework::DisplayText>(id);
    display->setText(text);
    display->updateDisplayText();
}

/// The monkey of a user zone, made at the first fill.
std::shared_ptr<scene::VederaGraphic> zoneFigure(platform::Container& holder) {
    // The name set below is the key of this search. If only one of the two changed, each fill
    // would add another figure on top of the last.
    if (auto existing = std::dynamic_pointer_cast<scene::VederaGraphic>(holder.childByName("vederaGraphic"))) {
        return existing;
    }
    auto figure = std::make_shared<scene::VederaGraphic>();
    figure->setName("vederaGraphic");
    figure->setScaleX(1);
    // At the holder's origin: the style sheet places the holder where the figure, centred on that origin, stands.
    figure->setX(0);
    figure->gotoImg(0);
    figure->autoAnimate();
    holder.addChild(figure);
    return figure;
}

// An empty text or a level of -1 means "leave what is shown". `setPopupReplayRank` relies on this
// to change the rank and nothing else.
void fillZone(std::string_view zoneId, const std::string& nickname, int level, const std::string& points,
              const std::string& rank, const std::string& total, bool showRank, bool showBottom) {
    auto zone = ObjectSearch::getID<platform::Container>(zoneId);
    auto figure = zoneFigure(*requireClass(*zone, "zone_user_vedera", zoneId));
    if (level != -1) {
        figure->updateLevel(level);
    }
    auto texts = requireClass(*zone, "zone_user_info_texts", zoneId);
    auto bottom = requireClass<framework::InterfaceSprite>(*texts, "zone_user_info_texts2", zoneId);
    bottom->setVisible(showBottom);
    auto rankText = requireClass<framework::Text>(*bottom, "user_rank", zoneId);
    auto rankKey = requireClass<framework::Text>(*bottom, "user_rank_key", zoneId);
    if (!nickname.empty()) {
        writeClassText(*texts, "user_nickname", escape(nickname), zoneId);
    }
    if (level != -1) {
        writeClassText(*bottom, "user_lvl", std::to_string(level), zoneId);
    }
    if (!points.empty()) {
        writeClassText(*bottom, "user_nbpts", escape(points), zoneId);
    }
    if (!rank.empty()) {
        // Rank 12 with a total of 3400 reads "12/3400". Without a total the rank stands alone,
        // with commas as separators.
        writeText(*rankText, escape(total.empty() ? StrUtils::addSeparator(rank, 3, ",") : rank + "/" + total));
    }
    std::shared_ptr<platform::Node> spacer;
    // Only direct children are looked at, and the first spacer is taken: it is the one that comes
    // and goes with the rank.
    for (const platform::NodePtr& child : bottom->children()) {
        if (std::dynamic_pointer_cast<framework::Spacer>(child)) {
            spacer = child;
            break;
        }
    }
    // The first behaviour of the line must be its layout, since the rank's nodes are taken out of
    // it and put back below.
    const std::shared_ptr<framework::Behaviour> layout = bottom->getBehaviour(0);
    if (!spacer || !layout) {
        throw platform::Error("the bottom line of #" + std::string(zoneId) + " needs a Spacer and a layout");
    }
    // Spacer, rank and key leave the layout and return to it together. Each goes in at position 0,
    // so after coming back from a hidden rank the order is key, rank, spacer, ahead of the other
    // entries.
    for (const platform::NodePtr& node : {spacer, std::static_pointer_cast<platform::Node>(rankText),
                                          std::static_pointer_cast<platform::Node>(rankKey)}) {
        // Asking `contains` first lets the zone be filled again and again: a node is not entered
        // twice, nor removed when it is already out.
        if (!showRank && layout->contains(*node)) {
            layout->remove(*node);
        } else if (showRank && !layout->contains(*node)) {
            layout->addAt(node, 0);
        }
    }
    rankText->setVisible(showRank);
    rankKey->setVisible(showRank);
    // Comes last, so that the layout works with the new texts and the new list of nodes.
    bottom->updateBehaviours();
}

// The field may not exist before the text is first updated, so an update is forced when there is
// none. `init` keeps the result, and the rank animation then writes straight into it.
std::shared_ptr<platform::TextField> rankField(std::string_view zoneId) {
    auto zone = ObjectSearch::getID<platform::Container>(zoneId);
    auto text = requireClass<framework::Text>(*zone, "user_rank", zoneId);
    if (!text->textField()) {
        text->updateText();
    }
    return text->textField();
}

// Any side but "A" is taken as B.
std::shared_ptr<framework::Text> ptsText(std::string_view side) {
    const std::string zoneId = side == "A" ? "ui_player_A" : "ui_player_B";
    auto zone = ObjectSearch::getID<platform::Container>(zoneId);
    // A path of direct children, as the popup's markup declares it.
    auto text = ObjectSearch::search(*zone, ".zone_user_info_texts/.zone_user_info_texts2/.user_nbpts")
                    .object<framework::Text>();
    if (!text) {
        throw platform::Error("the points of #" + zoneId + " are not a Text");
    }
    return text;
}

// Returns the length of the tween in seconds, the same 1 that the tween is given, so that
// `tweenAllPts` can time the other side by it.
double tweenPoints(std::string_view side, double start, double end) {
    State& s = state();
    s.tweens.tween(*s.values, side == "A" ? "ptsTweenA" : "ptsTweenB", start, end, 1, 0, &platform::easing::linear);
    // Equal ends leave nothing to count, so there is no sound. Otherwise the sound is stopped
    // after 1000 ms, when the tween of 1 second is over.
    if (start != end) {
        framework::SoundPlayer::play("sound/ui/score_tween.mp3", 0.35, false, "score");
        framework::DelayManager::add("nostop", 1000, [] { framework::SoundPlayer::stopChannel("score"); });
    }
    return 1;
}

} // namespace

// The click handlers are added here once and read `state()` at the click, so `setPopupWarning` can
// change what the buttons do without adding listeners. A second call would add a second set, and
// each click would then run its handler twice.
void InterfaceUpdate::init() {
    State& s = state();
    ObjectSearch::getID<platform::Node>("popup_warning_btn")->addEventListener(platform::PointerEvent::CLICK, [] {
        if (state().ok) {
            state().ok();
        }
    });
    ObjectSearch::getID<platform::Node>("popup_warning_btn_ok")->addEventListener(platform::PointerEvent::CLICK, [] {
        if (state().ok) {
            state().ok();
        }
    });
    ObjectSearch::getID<platform::Node>("popup_warning_btn_cancel")
        ->addEventListener(platform::PointerEvent::CLICK, [] {
            if (state().cancel) {
                state().cancel();
            }
        });
    s.rankFieldA = rankField("ui_player_A");
    s.rankFieldB = rankField("ui_player_B");
    // With nothing typed yet, this draws the field's hint.
    ObjectSearch::getID<framework::Text>("text_edit_nickname_init")->updateText();
}

void InterfaceUpdate::updateInfoUser(const std::string& nickname, const std::string& rank, const std::string& total,
                                     const std::string& points, int level) {
    // A new account is stored with rank "0", so both that and an empty rank mean "no rank yet" and
    // hide it.
    const bool showRank = !rank.empty() && rank != "0";
    fillZone("zone_user_info_home", nickname, level, points, rank, total, showRank, true);
    // No total is passed on here, so the waiting screen shows the rank alone and not as
    // "rank/total".
    fillZone("zone_user_info_waiting", nickname, level, points, rank, "", showRank, true);
    if (!nickname.empty()) {
        setFieldText("text_edit_nickname", nickname);
    }
}

// Fills the larger user zone, whose texts sit in other boxes than those of `fillZone`. Here too a
// level of -1 and an empty nickname leave what is shown, but the points are written even when
// empty.
void InterfaceUpdate::updateInfoUserDetail(const std::string& zoneId, const std::string& nickname, int level,
                                           const std::string& points, const std::string& rank, const std::string& total,
                                           bool showRank, const std::string& dateCreation, int games, int percentWon,
                                           int percentLost, int percentWinningShots, bool showStats) {
    auto zone = ObjectSearch::getID<platform::Container>(zoneId);
    auto figure = zoneFigure(*requireClass(*zone, "zone_user_vedera2", zoneId));
    if (level != -1) {
        figure->updateLevel(level);
    }
    // The nickname comes from a player and is escaped; the constant goes in as it is and may hold
    // markup.
    setText("popup_detail_invite_text", constant("texts.CONFIRM_INVITE") + escape(nickname) + " ?");
    auto texts = requireClass(*zone, "zone_user_info_textsdetail", zoneId);
    auto bottom = requireClass(*texts, "zone_user_info_texts2", zoneId);
    if (!nickname.empty()) {
        writeClassText(*texts, "user_nickname", escape(nickname), zoneId);
    }
    if (level != -1) {
        writeClassText(*bottom, "user_lvl", std::to_string(level), zoneId);
    }
    writeClassText(*bottom, "user_nbpts", escape(points), zoneId);
    auto box = requireClass(*texts, "zone_user_info_textsrank", zoneId);
    auto rankText = requireClass<framework::Text>(*box, "user_rank", zoneId);
    auto rankKey = requireClass<framework::Text>(*box, "user_rank_key", zoneId);
    if (!rank.empty() && rank != "0") {
        writeText(*rankText, escape(rank + "/" + total));
    }
    rankText->setVisible(showRank);
    rankKey->setVisible(showRank);
    auto stats = requireClass(*zone, "zone_user_info_textssupp", zoneId);
    stats->setVisible(showStats);
    // Hidden statistics keep their former texts, so the date, games and percentages are ignored
    // when `showStats` is false.
    if (!showStats) {
        return;
    }
    const auto percent = [](int value) { return std::to_string(value) + "%"; };
    auto since = requireClass(*stats, "zone_user_info_textssupp2", zoneId);
    writeClassText(*since, "user_date_creation", escape(dateCreation), zoneId);
    auto counts = requireClass(*stats, "zone_user_info_textssupp3", zoneId);
    writeClassText(*counts, "user_nbgames", std::to_string(games), zoneId);
    writeClassText(*counts, "user_percent_won", percent(percentWon), zoneId);
    writeClassText(*counts, "user_percent_lost", percent(percentLost), zoneId);
    auto hits = requireClass(*stats, "zone_user_info_textssupp4", zoneId);
    writeClassText(*hits, "user_winning_shots", percent(percentWinningShots), zoneId);
}

// An unknown type changes nothing. The three footers exclude one another: "introgame" shows
// neither the nickname part nor the invitation, hides the close button, and moves the zone down
// 55px with its title shown.
void InterfaceUpdate::setPopupDetailFooter(std::string_view type) {
    if (type != "nickname" && type != "invite" && type != "introgame") {
        return;
    }
    auto zone = ObjectSearch::getID<framework::LayoutSprite>("zone_user_info_detail");
    zone->setMarginTop(type == "introgame" ? "55px" : "0px");
    show("popup_detail_nickname", type == "nickname");
    show("popup_detail_invite", type == "invite");
    show("btn_close", type != "introgame");
    show("intro_game_title", type == "introgame");
}

void InterfaceUpdate::setPtsCounterInGame(const records::PlayerData& player) {
    ObjectSearch::getID<scene::InfoTopKeyValue>("game_ptscounter")->update("Pts", std::to_string(player.nb_pts));
}

void InterfaceUpdate::setIngameVederaInfo(const records::PlayerData& sideA, const records::PlayerData& sideB,
                                          const records::PlayerData& opponent) {
    setIngameVederaNickname("A", sideA.nickname);
    setIngameVederaNickname("B", sideB.nickname);
    setIngameVederaColor("A", sideA.level);
    setIngameVederaColor("B", sideB.level);
    // Follows the opponent's level, whichever side the opponent plays.
    ObjectSearch::getID<scene::VederaFigure>("vederaGraphic_locator")->updateLevel(opponent.level);
}

void InterfaceUpdate::setIngameVederaColor(std::string_view side, int level) {
    ObjectSearch::getID<scene::VederaFigure>(side == "A" ? "vederaGraphicA_ingame" : "vederaGraphicB_ingame")
        ->updateLevel(level);
}

void InterfaceUpdate::setIngameVederaNickname(std::string_view side, const std::string& nickname) {
    ObjectSearch::getID<scene::TankInfo>(side == "A" ? "tankInfoA" : "tankInfoB")->setName(nickname);
}

// The timer and the map counter exclude each other; any mode but online gets the map counter.
void InterfaceUpdate::setHeaderGameMode(std::string_view gameMode) {
    const bool online = gameMode == records::Const::MODE_ONLINE;
    show("gametimer_container", online);
    show("game_mapcounter", !online);
}

void InterfaceUpdate::setPopupOverVisible(bool visible) {
    show("gameui_overpopup", visible);
}

void InterfaceUpdate::setSessionScore(const std::string& scoreA, const std::string& scoreB) {
    setText("session_scoreA", escape(scoreA));
    setText("session_scoreB", escape(scoreB));
}

void InterfaceUpdate::displaySessionScore(bool visible) {
    show("session_scores", visible);
}

void InterfaceUpdate::setPopupGameConfig(std::string_view type) {
    // Hidden for every type, even an unknown one, so that a level change from an earlier round is
    // not still showing. `setPopupReplayLevelChange` brings one back when it is needed.
    for (std::string_view id : {"bonusLevelA", "malusLevelA", "bonusLevelB", "malusLevelB"}) {
        show(id, false);
    }
    const bool pause = type == "pause";
    if (!pause && type != "replay") {
        return;
    }
    show("popup_game_pause", pause);
    show("popup_game_replay", !pause);
    // "replay" shows all four, and `setPopupReplayInfoRound` then hides those that do not fit the
    // sign of the points. Called the other way round, this would bring them back.
    for (std::string_view id : {"bonusDisplayA", "malusDisplayA", "bonusDisplayB", "malusDisplayB"}) {
        show(id, !pause);
    }
}

// Chooses one answer button, one message and the signed points of each side. `endGame` matters
// only for a round won in local mode.
void InterfaceUpdate::setPopupReplayInfoRound(bool heroWon, bool draw, int pointsA, int pointsB, bool opponentIddle,
                                              bool heroKickout, const records::PlayerData& hero,
                                              const records::PlayerData& opponent, std::string_view gameMode,
                                              bool endGame) {
    (void)hero;
    const bool local = gameMode == records::Const::MODE_LOCAL;
    bool replay = false;
    bool next = false;
    bool quit = false;
    // One of the three is always true. Locally, a win leads on to the next map and anything else
    // to a replay. Online, an idle opponent or a hero who was kicked out leaves only quitting.
    if (local) {
        replay = !heroWon;
        next = heroWon;
    } else if (opponentIddle || heroKickout) {
        quit = true;
    } else {
        replay = true;
    }
    show("btns_answer_replay", replay);
    show("btns_answer_next", next);
    show("btns_answer_quit", quit);
    // An idle opponent loses the round, so a hero who did not win contradicts the caller's own
    // data.
    if (opponentIddle && !heroWon) {
        throw platform::Error("wait... hero lost alors que opponent_iddle...");
    }
    // The order of the tests ranks the reasons: a kick-out or an idle opponent is told before a
    // draw or a win. A round won online because the opponent was idle therefore reads as idle, not
    // as a win.
    std::string text;
    if (local && heroWon) {
        text = constant(endGame ? "texts.local_replay.end_game" : "texts.local_replay.win_local");
    } else if (local) {
        text = constant("texts.local_replay.lost");
    } else if (heroKickout) {
        text = constant("texts.local_replay.hero_kickout");
    } else if (opponentIddle) {
        text = escape(opponent.nickname) + "<br />" + constant("texts.local_replay.iddle");
    } else if (draw) {
        text = constant("texts.local_replay.draw");
    } else if (heroWon) {
        text = constant("texts.local_replay.win_online");
    } else {
        text = constant("texts.local_replay.lost");
    }
    setText("popup_replay_text", text);
    // Shows one display at most: 30 gives the bonus "+ 30", -20 gives the malus "- 20", and 0
    // hides both. The sign is written by hand with a space, hence the negated number.
    const auto points = [](std::string_view side, int p) {
        const std::string bonus = "bonusDisplay" + std::string(side);
        const std::string malus = "malusDisplay" + std::string(side);
        show(bonus, p > 0);
        show(malus, p < 0);
        if (p > 0) {
            setDisplayText(bonus, "+ " + std::to_string(p));
        } else if (p < 0) {
            setDisplayText(malus, "- " + std::to_string(-p));
        }
    };
    points("A", pointsA);
    points("B", pointsB);
}

// `showBottomB` false hides B's level, points and rank together, since all three sit in the bottom
// line; the nickname stays.
void InterfaceUpdate::setPopupReplayInfoPlayer(const records::PlayerData& a, const records::PlayerData& b,
                                               bool showRanks, bool showBottomB) {
    fillZone("ui_player_A", a.nickname, a.level, std::to_string(a.nb_pts), std::to_string(a.rank),
             std::to_string(a.total_player), showRanks, true);
    fillZone("ui_player_B", b.nickname, b.level, std::to_string(b.nb_pts), std::to_string(b.rank),
             std::to_string(b.total_player), showRanks, showBottomB);
}

void InterfaceUpdate::setPopupReplayRank(std::string_view side, const std::string& oldRank, const std::string& newRank,
                                         const std::string& total) {
    State& s = state();
    // Set before the tween starts, because each of its steps writes "rank/total" with this value.
    s.totalPlayers = total;
    // The old rank goes up first, and the tween counts on from it. The empty texts and the -1 keep
    // nickname, level and points as they are.
    fillZone(side == "A" ? "ui_player_A" : "ui_player_B", "", -1, "", oldRank, total, true, true);
    const double from = platform::Value(oldRank).toNumber();
    const double to = platform::Value(newRank).toNumber();
    (side == "A" ? s.directionA : s.directionB) = from > to ? 1 : -1;
    // Equal ranks, or one that is not a finite number, start no tween, and the text just written
    // by `fillZone` stays.
    if (from != to && std::isfinite(from) && std::isfinite(to)) {
        (side == "A" ? s.values->rankA : s.values->rankB) = from;
        s.tweens.tween(*s.values, side == "A" ? "rankReplayA" : "rankReplayB", from, to, 0.9, 0,
                       &platform::easing::linear);
    }
}

// Reached through the properties "rankReplayA" and "rankReplayB" while a tween runs.
void InterfaceUpdate::setRankReplay(std::string_view side, double rank) {
    State& s = state();
    (side == "A" ? s.values->rankA : s.values->rankB) = rank;
    const std::shared_ptr<platform::TextField>& field = side == "A" ? s.rankFieldA : s.rankFieldB;
    if (!field) {
        return;
    }
    // Written straight into the field and not through its `Text`: rank 118 of 3400 players reads
    // "118/3400".
    field->setText(number(rank) + "/" + s.totalPlayers);
    field->setTextColor((side == "A" ? s.directionA : s.directionB) == 1 ? 0x00FF00 : 0xFF1111);
}

void InterfaceUpdate::setPtsTween(std::string_view side, double points) {
    State& s = state();
    (side == "A" ? s.values->ptsA : s.values->ptsB) = points;
    // A reference into the state, so the text found below is kept there for the next step.
    std::shared_ptr<framework::Text>& text = side == "A" ? s.ptsTextA : s.ptsTextB;
    if (!text) {
        text = ptsText(side);
    }
    writeText(*text, number(points));
}

// A NaN `startB` means that only side A counts.
void InterfaceUpdate::tweenAllPts(double startA, double endA, double startB, double endB) {
    const double seconds = tweenPoints("A", startA, endA);
    if (!std::isnan(startB)) {
        // A's tween lasts 1 second, so B starts after 1 * 1000 + 450 = 1450 ms. That is 450 ms
        // after A's sound was stopped, and the two sides, which share the channel "score", do not
        // cut each other off.
        framework::DelayManager::add("", seconds * 1000 + 450, [startB, endB] { tweenPoints("B", startB, endB); });
    }
}

// Both badges are hidden at once and the chosen one appears 400 ms later, with its text already in
// place.
void InterfaceUpdate::setPopupReplayLevelChange(std::string_view side, int delta) {
    const std::string bonus = "bonusLevel" + std::string(side);
    const std::string malus = "malusLevel" + std::string(side);
    show(bonus, false);
    show(malus, false);
    const std::string target = delta > 0 ? bonus : malus;
    // Only the plus is added by hand, as a negative number brings its own sign: 2 gives "Lvl +2"
    // and -1 gives "Lvl -1".
    setDisplayText(target, "Lvl " + std::string(delta > 0 ? "+" : "") + std::to_string(delta));
    // The id is captured as a string of its own, because the view in `side` may be gone by the
    // time this runs.
    framework::DelayManager::add("", 400, [target] { show(target, true); });
}

void InterfaceUpdate::setPopupLevel1Detail(std::string_view weaponId) {
    std::string icon;
    std::string title;
    if (weaponId == sim::BananaWeapon::ID) {
        icon = "MenuIconBanana";
        title = "BANANA";
    } else if (weaponId == sim::AnanasWeapon::ID) {
        icon = "MenuIconGrenade";
        title = "PINEAPPLE";
    } else if (weaponId == sim::ShurikenWeapon::ID) {
        icon = "MenuIconShuriken";
        title = "SHURIKEN";
    } else {
        // Thrown before the popup is touched, so an unknown weapon leaves the former title and
        // icon in place.
        throw platform::Error("weapon id " + std::string(weaponId) + " doesn't exist");
    }
    setText("popup_levelup_title_weapon", title);
    auto holder = ObjectSearch::getID<framework::InterfaceSprite>("popup_levelup_icon_weapon");
    for (const platform::NodePtr& child : holder->children()) {
        // The child of this name is part of the holder and not an icon, so it is spared.
        if (child->name() != "clickable_sprite") {
            holder->removeChild(*child);
        }
    }
    holder->simpleAddChild(std::make_shared<platform::Picture>(platform::Library::bitmap(icon)));
}

// The one weapon button moves between two parents: the layer above the popups while it is lifted,
// and the game's own layer otherwise. `weaponButtonLifted` tells which of the two was asked for
// last.
void InterfaceUpdate::showClickBtnWeapon(bool lifted) {
    State& s = state();
    s.weaponLifted = lifted;
    auto button = ObjectSearch::getID<framework::TouchButton>("btn_weapon_container");
    auto target = ObjectSearch::getID<framework::InterfaceSprite>(lifted ? "gameui_overpopup_const" : "gameui2");
    // Asking twice for the same place does not add the button again.
    if (button->parent() != target.get()) {
        target->simpleAddChild(button);
    }
    // The winning shot left the button disabled; lifted above the level-up popup it must answer the press that its
    // bubble asks for. Put back under the cover, it is as the match left it.
    if (lifted && button->state() == "disabled") {
        button->enableButton();
        // Remembered so that only a button enabled here is disabled on the way back; one that was
        // usable before the lift stays usable.
        s.weaponEnabledByLift = true;
    } else if (!lifted && s.weaponEnabledByLift) {
        button->disableButton();
        s.weaponEnabledByLift = false;
    }
    auto holder = ObjectSearch::getID<framework::InterfaceSprite>("btn_weapon_bulleclick");
    holder->setVisible(lifted);
    // The bubble is made at the first call, even one that does not lift, and afterwards only shown
    // or hidden with its holder.
    if (holder->numChildren() == 0) {
        auto bubble = std::make_shared<scene::BulleText>();
        bubble->update(110, "CLICK HERE TO\nCHANGE WEAPON", true, "bottom", 0.15, false);
        holder->simpleAddChild(bubble);
    }
}

bool InterfaceUpdate::weaponButtonLifted() {
    return state().weaponLifted;
}

// The number of buttons picks the layout: 0 shows none, 1 the single button, 2 the OK and cancel
// pair. `content` is markup, so names inside it must arrive escaped.
void InterfaceUpdate::setPopupWarning(const std::string& content, ClickHandler ok, ClickHandler cancel, int buttons,
                                      std::string_view cssClass) {
    auto message = ObjectSearch::getID<framework::Text>("popup_warning_msg");
    // Set before the text is written, so that the update of the text finds the new class.
    message->cssClass = cssClass;
    if (buttons < 0 || buttons > 2) {
        throw platform::Error("_nbbutton must be between [0,2]");
    }
    show("popup_warning_btn", buttons == 1);
    show("popup_warning_btn_list", buttons == 2);
    writeText(*message, content);
    // Both handlers are replaced, even by empty ones, so the action of an earlier warning cannot
    // answer a click on this one.
    state().ok = std::move(ok);
    state().cancel = std::move(cancel);
}

void InterfaceUpdate::setPopupWaitingTitle(const std::string& html) {
    setText("popup_waiting_msg", html);
}

// Takes markup: the caller escapes any nickname it puts in.
void InterfaceUpdate::setTextIncomingInvite(const std::string& html) {
    setText("text_incoming_invite", html);
}

// Any mode but "share" and "rate" leaves the popup as it is.
void InterfaceUpdate::setPopupRateMode(std::string_view mode) {
    std::string title;
    std::string caption;
    if (mode == "share") {
        title = constant("texts.share.TEXT_PLEASE_SHARE") +
                "<br />1 share = " + std::to_string(records::Const::NB_PTS_SHARE) + " pts";
        caption = "SHARE";
    } else if (mode == "rate") {
        title = constant("texts.share.TEXT_PLEASE_RATE");
        caption = "RATE";
    } else {
        return;
    }
    auto button = ObjectSearch::getID<framework::TouchButton>("popup_rate_btn");
    button->setProperty("text_tf", caption);
    // Comes after the caption was changed, so that the button is set up with the new one.
    button->initTouchButton();
    setText("popup_rate_title", title);
}

void InterfaceUpdate::setSoundBtnActive(bool active) {
    auto button = ObjectSearch::getID<framework::TouchButton>("btn_sound2");
    button->setState(active ? "out" : "disabled");
    // The speaker is drawn over every look: crossed, it still tells a muted sound once the pointer has passed over
    // the button and given it another look.
    button->setMclabel(active ? "sound_on" : "sound_off");
    button->updateMcLabel();
}

// Buttons and loading sign take turns, and an error still showing from an earlier try is cleared.
void InterfaceUpdate::setPopupNicknameLoading(bool loading) {
    show("popup_nickname_btns", !loading);
    show("popup_nickname_loading", loading);
    show("change_nickname_msg_error", false);
}

// The error takes the place of the buttons for 2000 ms, and then they come back for another try.
void InterfaceUpdate::setPopupNicknameError() {
    show("popup_nickname_btns", false);
    show("popup_nickname_loading", false);
    show("change_nickname_msg_error", true);
    framework::DelayManager::add("", 2000, [] {
        show("popup_nickname_btns", true);
        show("change_nickname_msg_error", false);
    });
}

// The device type is not used: each device gets the same margin and the same zone.
void InterfaceUpdate::setPopupInitType(std::string_view /*deviceType*/) {
    ObjectSearch::getID<framework::LayoutSprite>("popup_init_nickname")->setMarginTop("0px");
    show("popup_init_fb", true);
}

void InterfaceUpdate::fillNicknameInit(const std::string& text) {
    setFieldText("text_edit_nickname_init", text);
    if (text.empty()) {
        // An empty field shows its hint again.
        ObjectSearch::getID<framework::Text>("text_edit_nickname_init")->updateText();
    }
}

std::string InterfaceUpdate::getNicknameInit() {
    return fieldText("text_edit_nickname_init");
}

void InterfaceUpdate::setPopupPasswordLoading(bool loading) {
    show("popup_login_btns", !loading);
    show("popup_login_loading", loading);
    show("login_msg_error", false);
}

// `message` goes in as markup between the span tags, so the caller must escape whatever comes from
// outside. After 2000 ms the buttons return.
void InterfaceUpdate::setPopupPasswordError(const std::string& message) {
    show("popup_login_btns", false);
    show("popup_login_loading", false);
    show("login_msg_error", true);
    setText("login_msg_error", "<span class='msg_error'>" + message + "</span>");
    framework::DelayManager::add("", 2000, [] {
        show("popup_login_btns", true);
        show("login_msg_error", false);
    });
}

void InterfaceUpdate::setDisplayPassword(const std::string& label, const std::string& password) {
    // Shown as the password field would hold it: a stored one may come from any server.
    state().password = std::string(platform::firstCharacters(password, records::Const::PASSWORD_MAX_CHARS));
    setText("text_display_password1", label);
    // It opens the account on any device: hidden until the player clicks it, it is not on the screen for whoever
    // looks at it whenever the popup opens.
    maskPassword();
}

// Puts the real password on the screen, where it stays until `maskPassword` or a new
// `setDisplayPassword` covers it. It is escaped because a stored one can hold characters that
// markup would read as its own.
void InterfaceUpdate::revealPassword() {
    setText("text_display_password2", "<span class='center'>" + escape(state().password) + "</span>");
}

void InterfaceUpdate::maskPassword() {
    setText("text_display_password2", "<span class='center'>" + std::string(PASSWORD_MASK) + "</span>");
}

// 0 shows the list, 1 the loading sign and 2 the warning; any other number hides all three.
void InterfaceUpdate::showRankingLoading(int shown) {
    show("rank_scroll_id", shown == 0);
    show("ranking_loading", shown == 1);
    show("rank_warning", shown == 2);
}

// The buttons must stand in the markup in the order of the level table, as button `i` gets the
// level of entry `i`.
void InterfaceUpdate::setLockWeaponNumbers(int levelSlice) {
    auto list = ObjectSearch::getID<platform::Container>("weapon_menu_list");
    const std::vector<platform::NodePtr> buttons = ObjectSearch::getClass(*list, "btnweaponmenu");
    const auto& unlockLevels = records::Const::TAB_LEVEL_UNLOCK_WEAPON;
    // With fewer buttons than levels, `buttons[i]` below would run past the end. Extra buttons are
    // accepted and left alone.
    if (buttons.size() < unlockLevels.size()) {
        throw platform::Error("#weapon_menu_list holds " + std::to_string(buttons.size()) +
                              " buttons of class .btnweaponmenu, not " + std::to_string(unlockLevels.size()));
    }
    // Starts at 1: the first weapon gets no requirement text.
    for (std::size_t i = 1; i < unlockLevels.size(); ++i) {
        const int level = unlockLevels[i];
        auto button = std::dynamic_pointer_cast<framework::TouchButton>(buttons[i]);
        // Each lookup passes a null on to the next, so a wrong button, a missing look and a
        // missing field all end in the one error below.
        const std::shared_ptr<platform::Container> look = button ? button->objtpl() : nullptr;
        auto disabled = look ? std::dynamic_pointer_cast<platform::Container>(look->childByName("disabled")) : nullptr;
        auto field =
            disabled ? std::dynamic_pointer_cast<platform::TextField>(disabled->childByName("require")) : nullptr;
        if (!field) {
            throw platform::Error("weapon button " + std::to_string(i) +
                                  " of #weapon_menu_list has no text field \"require\" in its \"disabled\" look");
        }
        // With a slice of 500 points and level 3 the text is "LEVEL 3" over "1500 pts". The
        // product is made in `long long`, so it cannot overflow an `int`.
        field->setText("LEVEL " + std::to_string(level) + "\n" +
                       std::to_string(static_cast<long long>(levelSlice) * level) + " pts");
    }
}

void InterfaceUpdate::displayLinksType(std::string_view deviceType) {
    const bool computer = deviceType == "computer";
    // The links talk to the hosting page: a computer without one would offer a share whose OK does nothing.
    const bool links = computer && hostingPageServes();
    for (std::string_view id : {"online_links", "rank_links", "btn_invite_fb2", "btn_post_invite_wall2",
                                "btn_invite_fb", "btn_post_invite_wall"}) {
        show(id, links);
    }
    show("text_no_result_mobile", !computer);
    // The online screen's own notice; the ranking's warning drives "text_no_result_mobile" from here on.
    show("online_mode_phone", !computer);
    // A computer keeps the margin that the list already has.
    if (!computer) {
        ObjectSearch::getID<framework::LayoutSprite>("om_list")->setMarginTop("37px");
    }
}

// Changes the visibility only. A node that must also give up its place in a line has to leave the
// layout, as in `fillZone`.
void InterfaceUpdate::show(std::string_view id, bool visible) {
    ObjectSearch::getID<platform::Node>(id)->setVisible(visible);
}

// Takes markup, written as it comes: callers escape names and server texts first.
void InterfaceUpdate::setText(std::string_view id, const std::string& html) {
    writeText(*ObjectSearch::getID<framework::Text>(id), html);
}

std::string InterfaceUpdate::fieldText(std::string_view id) {
    return ObjectSearch::getID<framework::Text>(id)->typedText();
}

// Takes plain text, unlike `setText`: `updateInfoUser` passes the nickname here without escaping
// it.
void InterfaceUpdate::setFieldText(std::string_view id, const std::string& text) {
    ObjectSearch::getID<framework::Text>(id)->setTypedText(text);
}

} // namespace tamblor::shell
