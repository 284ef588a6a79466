/*
 * Pages through a player ranking that the server delivers in blocks, and searches it by nickname.
 * A reset opens a new generation, empties the block cache and sends a first request, whose reply
 * fixes the number of pages and the page to start on. Page changes are then served from the blocks
 * received, or ask for the block that is lacking and draw the page when it comes. Replies and
 * errors carry the generation they were asked under and are dropped after a later reset. Search
 * results have a map of their own, and the search flag decides which map the paging, reveal and
 * click code reads. exec() has to bind the row places before rows can appear in them.
 */
#include "shell/ascode_ranking.hpp"

#include "events/input_text_change_event.hpp"
#include "framework/ajax.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/cookie.hpp"
#include "framework/delay_manager.hpp"
#include "framework/device_type.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/text/str_utils.hpp"
#include "framework/text/text.hpp"
#include "game/assets/vedera_graphic.hpp"
#include "net/server_interface.hpp"
#include "platform/class_builder.hpp"
#include "platform/input_events.hpp"
#include "platform/json_text.hpp"
#include "platform/node.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/text/text_field.hpp"
#include "records/const.hpp"
#include "records/facebook_friends.hpp"
#include "records/level_calculation.hpp"
#include "shell/ascode_state.hpp"
#include "shell/interface_update.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tamblor::shell {
namespace {

using framework::Cookie;
using framework::ObjectSearch;
using framework::Text;
using framework::TouchButton;

struct State {
    // Not owned: the constructor sets it and the destructor clears it.
    ASCodeRanking* current = nullptr;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

// The comma goes in only once something has been written: "4" and "7" give "4,7", and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) {
        out += (out.empty() ? "" : ",") + id;
    }
    return out;
}

std::string stored(std::string_view key) {
    return Cookie::getValue(key).toText();
}

/// Outside numbers are kept within a range that no count or index overflows.
int wholeNumber(const std::string& text) {
    // std::stod reads a leading number and throws when there is none or when it does not fit a
    // double; both cases end as 0. So "12.7" gives 12, "-0.5" gives -1, "1e12" gives 100000000,
    // and "nan" gives 0.
    try {
        const double value = std::floor(std::stod(text));
        return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1e8, 1e8)) : 0;
    } catch (...) {
        return 0;
    }
}

/// Rounds halves up, as the detail popup's percentages do.
int percent(double part, double whole) {
    // The zero whole is answered before the division. 3 out of 8 is 37.5 and gives 38.
    return whole == 0 ? 0 : platform::clampToInt(platform::roundHalfUp(part / whole * 100));
}

// The value is taken as HTML, so names and numbers that come from a server row are escaped by the
// caller, as displayData() does. A null text is passed over.
void setText(const std::shared_ptr<Text>& text, const std::string& html) {
    if (text) {
        text->setValue(html);
        text->updateText();
    }
}

// An id that finds no node is passed over, so an element may be absent from the markup.
void show(std::string_view id, bool shown) {
    if (auto node = std::dynamic_pointer_cast<platform::Node>(ObjectSearch::getID(id))) {
        node->setVisible(shown);
    }
}

// Gives the same text whether the server sends a number or a string: 0 and "0" both become "0",
// which the tests on "reg" rely on. A missing key and a null both become an empty string.
std::string rowText(const nlohmann::json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return "";
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    if (it->is_number_integer()) {
        return std::to_string(it->get<long long>());
    }
    return it->dump();
}

// Gives null when the markup has fewer elements than there are places, or one of another type.
// This is why the members of a place are tested before use.
template <class T>
std::shared_ptr<T> nth(const std::vector<platform::NodePtr>& nodes, std::size_t i) {
    return i < nodes.size() ? std::dynamic_pointer_cast<T>(nodes[i]) : nullptr;
}

} // namespace

// The strings are the names that reflection exposes. They do not follow the C++ identifiers, so
// renaming a method here leaves its command name as it was.
const platform::ClassInfo& ASCodeRanking::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ASCodeRanking, framework::ASCode>("shell.ASCodeRanking")
            .field("needUpdateRank", &ASCodeRanking::needUpdateRank)
            .command("showRanking", &ASCodeRanking::showRanking)
            .command("reset", &ASCodeRanking::reset)
            .command("clickBack", &ASCodeRanking::clickBack)
            .command("eraseInput", &ASCodeRanking::eraseInput)
            .command("clickPrev", &ASCodeRanking::clickPrev)
            .command("clickNext", &ASCodeRanking::clickNext)
            .command("clickPrevDouble", &ASCodeRanking::clickPrevDouble)
            .command("clickNextDouble", &ASCodeRanking::clickNextDouble);
    return info;
}

// The latest screen constructed is the one that instance() returns.
ASCodeRanking::ASCodeRanking() {
    state().current = this;
}

ASCodeRanking::~ASCodeRanking() {
    // A screen that a newer one has already replaced must not unregister the newer one.
    if (state().current == this) {
        state().current = nullptr;
    }
}

// May be null, before a first construction or once the registered screen is gone.
ASCodeRanking* ASCodeRanking::instance() {
    return state().current;
}

// Binds the places by order alone: the j-th element of each class list is taken to belong to row
// j, so the markup has to list the elements of all rows in the same order.
void ASCodeRanking::exec() {
    platform::Container& root = *c();
    const auto items = ObjectSearch::getClass(root, "rank_item");
    const auto rolls = ObjectSearch::getClass(root, "rank_item_roll");
    const auto nicks = ObjectSearch::getClass(root, "ranking_text_nick");
    const auto ranks = ObjectSearch::getClass(root, "ranking_text_rank");
    const auto rankKeys = ObjectSearch::getClass(root, "ranking_text_rank_key");
    const auto lvls = ObjectSearch::getClass(root, "ranking_text_lvl");
    const auto pts = ObjectSearch::getClass(root, "ranking_text_pts");
    const auto infos = ObjectSearch::getClass(root, "ranking_text_infos");
    for (std::size_t j = 0; j < _listfield.size(); ++j) {
        Place& place = _listfield[j];
        place.item = nth<platform::Node>(items, j);
        place.roll = nth<TouchButton>(rolls, j);
        place.nick = nth<Text>(nicks, j);
        place.rank = nth<Text>(ranks, j);
        place.rankKey = nth<Text>(rankKeys, j);
        place.lvl = nth<Text>(lvls, j);
        place.pts = nth<Text>(pts, j);
        place.infos = nth<framework::InterfaceSprite>(infos, j);
        // Without a container to hold it no figure is made, and displayData() then skips the level
        // drawing.
        if (auto container = std::dynamic_pointer_cast<platform::Container>(place.item)) {
            place.figure = std::make_shared<scene::VederaGraphic>();
            place.figure->setName("vederaGraphic");
            place.figure->setX(22);
            place.figure->setY(-1);
            place.figure->setScaleX(1);
            place.figure->gotoImg(0);
            container->addChild(place.figure);
        }
        if (place.item) {
            // Only the row's index on the screen is captured. clickInvitePlayer() adds the page
            // that is current at the time of the click, so one listener serves every page.
            const int index = static_cast<int>(j);
            place.item->addEventListener(platform::PointerEvent::CLICK, [this, index] { clickInvitePlayer(index); });
        }
    }
    if (auto input = ObjectSearch::getID<Text>("input_ranking"); input && input->textField()) {
        events::InputTextChangeEvent::init(*input->textField(), 3, 0.6, {this, &ASCodeRanking::onInputChange});
    }
}

void ASCodeRanking::showRanking(bool inviteFriend) {
    // Set before reset(), which picks the mode from it; clickBack() reads it later to find the way
    // back.
    _inviteFriend = inviteFriend;
    ASCodeState::get().goto_screen("ranking", -1);
    reset();
}

void ASCodeRanking::reset() {
    // Makes every request still under way stale: a reply asked for under generation 4 is ignored
    // once this is 5.
    ++_generation;
    _modeSearch = false;
    _firstLoad = true;
    _sidenavig = "next";
    InterfaceUpdate::showRankingLoading(1);
    hideBtnNavig(false);
    const bool computerOnline = framework::DeviceType::getType() == framework::DeviceType::COMPUTER &&
                                ObjectSearch::hostvars("is_online") == "1";
    // The whole ranking unless the screen was opened to invite. For an invitation, "friends" needs
    // both a computer and the page's "is_online" at "1"; otherwise it is "avonly".
    _mode = !_inviteFriend ? "all" : (computerOnline ? "friends" : "avonly");
    _data.clear();
    _indexLoadeds.clear();
    _indexAsked.clear();
    _blockCount = 0;
    // The -1 leaves it to the server to choose the block with the player's own page. The mode, the
    // first-load flag and the empty caches have to be in place by now, since the request is built
    // from them.
    loadDataGlobal(-1);
    // Cleared only after the request above has copied it into "uprank".
    needUpdateRank = false;
    show("btn_erase_rank", false);
    show("rank_warning", false);
    if (auto input = ObjectSearch::getID<Text>("input_ranking")) {
        if (input->textField()) {
            input->textField()->setText("");
        }
        input->updateText();
    }
}

void ASCodeRanking::loadDataGlobal(int block) {
    // The player's id, points and level go only with the opening request; later blocks are asked
    // for by number alone.
    const bool first = _firstLoad && block < 0;
    auto ajax = std::make_shared<framework::Ajax>();
    ajax->id = "loadDataGlobal";
    auto& vars = ajax->varsIn;
    vars["id_hero"] = first ? stored("id_user") : "";
    // The modes other than "all" get their list in a single reply, so they have no other block to
    // name.
    vars["indexload"] = _mode == "all" ? std::to_string(block) : "0";
    vars["nickname_search"] = "";
    vars["nbentryload"] = std::to_string(NB_ENTRY_LOAD);
    vars["nbentrypage"] = std::to_string(NB_ENTRY_PER_PAGE);
    vars["mode"] = _mode;
    vars["uprank"] = needUpdateRank ? "1" : "0";
    if (_mode == "friends" || (_mode == "all" && framework::DeviceType::getType() == framework::DeviceType::COMPUTER)) {
        vars["friends"] = joined(records::FacebookFriends::friends());
    }
    if (_mode != "all") {
        vars["pw"] = joined(records::FacebookFriends::list_PW);
    }
    if (first) {
        vars["id_user"] = stored("id_user");
        vars["nb_pts"] = stored("nb_pts");
        vars["level"] = stored("level");
    }
    ajax->setOutputMode(framework::Ajax::OUTPUT_DATA);
    // The listener belongs to the request, so capturing the shared pointer in it would make a
    // cycle that keeps the request alive for good. The plain pointer is enough while the request
    // delivers its own event.
    framework::Ajax* sender = ajax.get();
    const int generation = _generation;
    // The modes other than "all" only ever receive block 0.
    const int expected = _mode == "all" ? block : 0;
    ajax->addEventListener(platform::Event::COMPLETE, [this, sender, generation, expected] {
        onDataGlobalLoaded(sender->outputData(), generation, expected);
    });
    ajax->addEventListener(platform::Event::IO_ERROR, [this, generation, block] {
        // After a reset the set of asked blocks belongs to the newer generation and must not be
        // touched. In the current one, erasing the block lets a later page change ask for it
        // again.
        if (generation == _generation) {
            _indexAsked.erase(block);
        }
        onIOError(generation);
    });
    // Noted before the call, so that displayPageGlobal() does not ask twice for a block under way.
    // The opening -1 is not noted, because only the reply tells which block it stands for.
    if (block >= 0) {
        _indexAsked.insert(block);
    }
    ajax->call(net::ServerInterface::getURL(net::ServerInterface::SLAVE, "ranking.php"));
}

// No further request follows: paging through the matches reads only what this one reply brought.
void ASCodeRanking::loadDataSearch(const std::string& nickname) {
    auto ajax = std::make_shared<framework::Ajax>();
    ajax->id = "loadDataSearch";
    auto& vars = ajax->varsIn;
    vars["nickname_hero"] = "";
    vars["indexload"] = "-1";
    vars["nickname_search"] = nickname;
    vars["nbentryload"] = std::to_string(NB_ENTRY_LOAD);
    vars["nbentrypage"] = std::to_string(NB_ENTRY_PER_PAGE);
    vars["uprank"] = needUpdateRank ? "1" : "0";
    ajax->setOutputMode(framework::Ajax::OUTPUT_DATA);
    framework::Ajax* sender = ajax.get();
    const int generation = _generation;
    ajax->addEventListener(platform::Event::COMPLETE,
                           [this, sender, generation] { onDataSearchLoaded(sender->outputData(), generation); });
    ajax->addEventListener(platform::Event::IO_ERROR, [this, generation] { onIOError(generation); });
    ajax->call(net::ServerInterface::getURL(net::ServerInterface::SLAVE, "ranking.php"));
    hideBtnNavig(false);
}

// An entry that is not an object gives nothing, while a missing field only gives an empty string.
// The nickname is cut to the game's maximum length here, before it is stored.
std::optional<ASCodeRanking::Row> ASCodeRanking::readRow(const nlohmann::json& row) {
    if (!row.is_object()) {
        return std::nullopt;
    }
    const std::string nickname(platform::firstCharacters(rowText(row, "n"), records::Const::NICKNAME_MAX_CHARS));
    // The values are matched by position, so their order has to follow the members of Row.
    return Row{rowText(row, "id"), nickname,           rowText(row, "r"),  rowText(row, "p"), rowText(row, "reg"),
               rowText(row, "gw"), rowText(row, "gl"), rowText(row, "sh"), rowText(row, "dc")};
}

void ASCodeRanking::onDataGlobalLoaded(const std::string& text, int generation, int requestedBlock) {
    // Comes before anything else, so that a stale reply changes neither the asked blocks nor the
    // list.
    if (generation != _generation) {
        return;
    }
    // Whatever its content, the request is over: a block that did not come may be asked for again.
    _indexAsked.erase(requestedBlock);
    const nlohmann::json reply = platform::readJson(text);
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
        onIOError(generation);
        return;
    }
    const nlohmann::json& rows = reply["data"];
    const int count = static_cast<int>(rows.size());
    // Copied now, because the flag is still needed at the end and is cleared there.
    const bool first = _firstLoad;
    // A reply without a block number gets -1, which the check below refuses.
    const int indexLoad = reply.contains("indexload") ? wholeNumber(rowText(reply, "indexload")) : -1;
    int pageNickname = 0;
    if (first) {
        pageNickname = std::max(0, wholeNumber(rowText(reply, "indexpagenickname")));
    }
    // The block must be the one asked for; a first request of the whole ranking asks for the player's own.
    int wanted = requestedBlock;
    // Turns the player's page into the block that holds it. With, say, 10 rows a page and 100 a
    // block, page 23 starts at row 230, in block 2. The product is taken in long long because an
    // outside page number may reach 1e8.
    if (wanted < 0) {
        wanted = _inviteFriend
                     ? 0
                     : static_cast<int>(static_cast<long long>(pageNickname) * NB_ENTRY_PER_PAGE / NB_ENTRY_LOAD);
    }
    if (indexLoad != wanted || indexLoad < 0) {
        onIOError(generation);
        return;
    }
    if (first) {
        _indexPageNickname = pageNickname;
        _totalUserGame = std::max(0, wholeNumber(rowText(reply, "total_user")));
        const int total = static_cast<int>(_totalUserGame);
        // A search shown meanwhile keeps its own pages; leaving it reloads the list from the start anyway.
        if (!_modeSearch) {
            _indexPage = _inviteFriend ? 0 : _indexPageNickname;
            const int shown = _inviteFriend ? count : total;
            // The index of the last page, counted from 0: with 10 rows a page, 41 rows give 4 and
            // 40 rows give 3. An empty list still has page 0.
            _indexPageEnd = shown > 0 ? (shown - 1) / NB_ENTRY_PER_PAGE : 0;
        }
        _data.clear();
        _indexLoadeds.clear();
        // Only received blocks take memory: the total only bounds the block numbers.
        _blockCount = std::max(indexLoad + 1, (total + NB_ENTRY_LOAD - 1) / NB_ENTRY_LOAD);
    }
    // A first reply passes here in any case, since the count was just made at least indexLoad + 1,
    // even with a total of 0.
    if (indexLoad >= _blockCount) {
        onIOError(generation);
        return;
    }
    _indexLoad = indexLoad;
    // Has to be noted before displayPageGlobal() runs below. The block is no longer among those
    // asked for, so it would otherwise be requested again.
    _indexLoadeds.insert(_indexLoad);
    // Rows are keyed by their place in the whole list: with 100 rows a block, block 2 fills keys
    // from 200 on. displayData() reaches the same keys from the page number.
    const std::size_t base = static_cast<std::size_t>(_indexLoad) * NB_ENTRY_LOAD;
    // A list of friends comes whole, in the one block that these modes ask for: all of its pages are kept.
    const std::size_t kept = _mode == "all" ? std::min<std::size_t>(rows.size(), NB_ENTRY_LOAD) : rows.size();
    for (std::size_t i = 0; i < kept; ++i) {
        // An unreadable entry leaves its key empty, and the rows after it keep their positions.
        if (std::optional<Row> row = readRow(rows[i])) {
            _data[base + i] = std::move(*row);
        }
    }
    if (count == 0) {
        const bool computer = framework::DeviceType::getType() == framework::DeviceType::COMPUTER;
        setTextWarning(framework::Constantes::get("texts.network.no_ranking_friends").toText(), computer, !computer);
        InterfaceUpdate::showRankingLoading(2);
    }
    displayPageGlobal(_indexPage);
    if (first) {
        const std::string rank = rowText(reply, "rank");
        const std::string total = std::to_string(static_cast<long long>(_totalUserGame));
        InterfaceUpdate::updateInfoUser("", rank, total, "", -1);
        // An empty rank leaves the one stored earlier in the cookie.
        if (!rank.empty()) {
            Cookie::setValue("rank", rank);
        }
        Cookie::setValue("total_player", total);
    }
    _firstLoad = false;
}

// Draws the page if its rows are there; if not, asks for its block and returns, and the reply
// calls this method again. A search never asks for more.
void ASCodeRanking::displayPageGlobal(int page) {
    if (_modeSearch) {
        displayData(_datasearch, page);
        updateBtns();
        return;
    }
    // Outside the whole ranking the one reply holds every page.
    const int block = _mode == "all" ? page * NB_ENTRY_PER_PAGE / NB_ENTRY_LOAD : 0;
    if (_indexLoadeds.contains(block)) {
        // With no row at all, the warning that onDataGlobalLoaded() has just put up stays visible.
        if (!_data.empty()) {
            InterfaceUpdate::showRankingLoading(0);
        }
        hideBtnNavig(true);
        displayData(_data, page);
    } else if (block < _blockCount && !_indexAsked.contains(block) && _mode == "all") {
        InterfaceUpdate::showRankingLoading(1);
        hideBtnNavig(false);
        loadDataGlobal(block);
    } else {
        // No reply can fill this page: a block already asked for in vain, or beyond block 0 outside "all".
        InterfaceUpdate::showRankingLoading(1);
    }
    // This sets which buttons are enabled; whether they are visible is decided by hideBtnNavig().
    updateBtns();
}

// Fills the places from one page of the map and counts those filled. The rows are modified on
// purpose: an unregistered player's points and name are replaced in the map itself, so the detail
// popup opened by a click shows the same values.
void ASCodeRanking::displayData(Rows& rows, int page) {
    int filled = 0;
    const std::string self = stored("id_user");
    for (std::size_t j = 0; j < _listfield.size(); ++j) {
        const std::size_t position = static_cast<std::size_t>(page) * NB_ENTRY_PER_PAGE + j;
        const auto found = rows.find(position);
        if (found == rows.end()) {
            // The place keeps its old content, but animDisplay() hides it and does not reveal it
            // again.
            continue;
        }
        Row& row = found->second;
        Place& place = _listfield[j];
        // Only "0" means unregistered; a row without the field counts as registered.
        const bool registered = row.reg != "0";
        if (!registered) {
            row.p = std::to_string(records::Const::NB_PTS_INIT);
            // Without a friend entry (always so on phones) the name that the server sent stays, or a dash.
            const auto entry = records::FacebookFriends::getObjOnlineFriend(row.id);
            if (entry && entry->name && !entry->name->empty()) {
                row.n = *entry->name;
            } else if (row.n.empty()) {
                row.n = "-";
            }
        }
        showRank(place, registered);
        setText(place.nick, framework::StrUtils::escapeHtml(row.n));
        setText(place.rank, framework::StrUtils::escapeHtml(framework::StrUtils::addSeparator(row.r, 3, ",")));
        const int level = records::LevelCalculation::getLevel(wholeNumber(row.p));
        setText(place.lvl, std::to_string(level));
        if (place.figure) {
            place.figure->updateLevel(level);
        }
        setText(place.pts, framework::StrUtils::escapeHtml(row.p));
        if (place.roll) {
            // The places are reused from page to page, so the rows of other players have to be set
            // back to "out" as well.
            const bool own = row.id == self;
            place.roll->setInvert(own);
            place.roll->setState(own ? "over" : "out");
        }
        if (place.infos) {
            // Comes after the texts and showRank(), so that the layout is refreshed with the new
            // contents.
            place.infos->updateBehaviours();
        }
        ++filled;
    }
    animDisplay(_sidenavig, filled);
}

void ASCodeRanking::showRank(Place& place, bool shown) {
    // A hidden rank also leaves the row's layout, so that the level and the points do not leave a gap for it.
    const std::shared_ptr<framework::Behaviour> layout = place.infos ? place.infos->getBehaviour(0) : nullptr;
    // The key goes back to slot 1 and the rank to slot 2, which restores their order after the
    // nickname. A text that the markup lacks takes no slot.
    int index = 1; // Right after the nickname.
    for (const std::shared_ptr<Text>& text : {place.rankKey, place.rank}) {
        if (!text) {
            continue;
        }
        text->setVisible(shown);
        // Testing for membership lets the method run again with the same value without removing or
        // adding a text twice.
        if (layout && !shown && layout->contains(*text)) {
            layout->remove(*text);
        } else if (layout && shown && !layout->contains(*text)) {
            layout->addAt(text, index);
        }
        ++index;
    }
}

// Hides all the rows, then reveals the filled ones one after the other. It reads _indexPage and
// the search flag rather than taking the rows, so both must already match what displayData() has
// just drawn.
void ASCodeRanking::animDisplay(const std::string& order, int count) {
    // Reveals still pending from the previous page could otherwise show a row that this page
    // leaves empty.
    framework::DelayManager::resetGroup(REVEAL_GROUP);
    for (const Place& place : _listfield) {
        if (place.item) {
            place.item->setVisible(false);
        }
    }
    int j = 0;
    for (std::size_t i = 0; i < _listfield.size() && j < count; ++i) {
        const std::size_t position = static_cast<std::size_t>(_indexPage) * NB_ENTRY_PER_PAGE + i;
        // The same test as in displayData(), so j counts exactly the rows filled there.
        if (!(_modeSearch ? _datasearch : _data).contains(position)) {
            continue;
        }
        // Going back, the rows appear from the bottom up: three rows get the delays 270, 180 and
        // 90, against 90, 180 and 270 going forward.
        const int k = order == "prev" ? count - 1 - j : j;
        std::shared_ptr<platform::Node> item = _listfield[i].item;
        if (item) {
            // The shared pointer in the capture keeps the node alive until its reveal has run.
            framework::DelayManager::add(REVEAL_GROUP, (k + 1) * 90.0, [item] { item->setVisible(true); });
        }
        ++j;
    }
}

void ASCodeRanking::updateBtns() {
    auto look = [](std::string_view id, bool enabled) {
        if (auto button = ObjectSearch::getID<TouchButton>(id)) {
            enabled ? button->enableButton() : button->disableButton();
        }
    };
    look("rank_btn_prev2", _indexPage > 0);
    look("rank_btn_prev", _indexPage > 0);
    look("rank_btn_next2", _indexPage < _indexPageEnd);
    look("rank_btn_next", _indexPage < _indexPageEnd);
}

// Despite the name, true shows the four buttons and false hides them.
void ASCodeRanking::hideBtnNavig(bool shown) {
    for (std::string_view id : {"rank_btn_prev2", "rank_btn_prev", "rank_btn_next", "rank_btn_next2"}) {
        show(id, shown);
    }
}

void ASCodeRanking::clickPrev() {
    _sidenavig = "prev";
    // The page moves even if its block has not come yet, because the reply draws whatever
    // _indexPage then holds. The direction is set first, since the drawing reads it for the order
    // of the reveal.
    _indexPage = std::max(0, _indexPage - 1);
    displayPageGlobal(_indexPage);
}

void ASCodeRanking::clickNext() {
    _sidenavig = "next";
    // The bound is the last page of the list on display, be it the ranking or a search.
    _indexPage = std::min(_indexPageEnd, _indexPage + 1);
    displayPageGlobal(_indexPage);
}

void ASCodeRanking::clickPrevDouble() {
    _indexPage = 0;
    _sidenavig = "prev";
    displayPageGlobal(_indexPage);
}

void ASCodeRanking::clickNextDouble() {
    _sidenavig = "next";
    _indexPage = _indexPageEnd;
    displayPageGlobal(_indexPage);
}

void ASCodeRanking::onInputChange() {
    auto input = ObjectSearch::getID<Text>("input_ranking");
    // A pause that began at three characters may end on fewer: such a text is no search, and neither is the
    // hint, which is longer than anything the field lets the player type.
    if (!input || !input->textField()) {
        return;
    }
    const std::string& typed = input->textField()->text();
    // Counts characters, not bytes: "éa" takes three bytes in UTF-8 but is two characters, so it
    // starts no search.
    if (platform::decodeUtf8(typed).size() < 3 || (!input->legendText.empty() && typed == input->legendText)) {
        return;
    }
    if (!_modeSearch) {
        show("btn_erase_rank", true);
    }
    show("rank_warning", false);
    // Set as soon as the search is sent, so that a first ranking reply arriving before the result
    // does not set the page numbers.
    _modeSearch = true;
    loadDataSearch(input->textField()->text());
    _sidenavig = "next";
    InterfaceUpdate::showRankingLoading(1);
}

void ASCodeRanking::onDataSearchLoaded(const std::string& text, int generation) {
    if (generation != _generation) {
        return;
    }
    const nlohmann::json reply = platform::readJson(text);
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
        onIOError(generation);
        return;
    }
    _datasearch.clear();
    std::size_t position = 0;
    // The position advances for unreadable entries too, so it stays in step with the count that
    // the pages are worked out from.
    for (const nlohmann::json& row : reply["data"]) {
        if (std::optional<Row> read = readRow(row)) {
            _datasearch[position] = std::move(*read);
        }
        ++position;
    }
    if (framework::DeviceType::getType() == framework::DeviceType::ANDROID && stage()) {
        stage()->setFocus(nullptr);
    }
    const int count = static_cast<int>(reply["data"].size());
    _indexPage = 0;
    // With 10 rows a page, 11 matches give 1 and 10 give 0; an empty result also ends at 0.
    _indexPageEnd = std::max(0, (count - 1) / NB_ENTRY_PER_PAGE);
    displayData(_datasearch, 0);
    updateBtns();
    if (count == 0) {
        setTextWarning(framework::Constantes::get("texts.network.no_ranking_result").toText(), false,
                       framework::DeviceType::getType() != framework::DeviceType::COMPUTER);
        InterfaceUpdate::showRankingLoading(2);
    } else {
        InterfaceUpdate::showRankingLoading(0);
    }
    // An empty result has nothing to page through, so the buttons stay hidden under the warning.
    hideBtnNavig(count > 0);
}

void ASCodeRanking::eraseInput() {
    // The search is not simply closed: reset() drops a result still under way and loads the list
    // again from the server.
    _modeSearch = false;
    reset();
}

// Sets all the optional parts on each call, so nothing from an earlier warning stays on the
// screen.
void ASCodeRanking::setTextWarning(const std::string& text, bool socialLinks, bool phoneText) {
    setText(ObjectSearch::getID<Text>("rank_warning_text"), text);
    show("btn_invite_fb", socialLinks);
    show("btn_post_invite_wall", socialLinks);
    show("text_no_result_mobile", phoneText);
}

void ASCodeRanking::onIOError(int generation) {
    // A request that fails after a reset must not cover the newer list with its warning.
    if (generation != _generation) {
        return;
    }
    setTextWarning(framework::Constantes::get("texts.network.ranking_no_connexion").toText(), false, false);
    InterfaceUpdate::showRankingLoading(2);
}

void ASCodeRanking::clickInvitePlayer(int place) {
    ASCodeState::get().goto_popup("popup_detail");
    const auto& rows = _modeSearch ? _datasearch : _data;
    // The same key as in displayData(), worked out from the page shown at the time of the click.
    const std::size_t position =
        static_cast<std::size_t>(_indexPage) * NB_ENTRY_PER_PAGE + static_cast<std::size_t>(place);
    const auto found = rows.find(position);
    if (found == rows.end()) {
        return;
    }
    const Row& row = found->second;
    const bool registered = row.reg != "0";
    // The player's own row offers the nickname in the footer; all others offer an invitation.
    InterfaceUpdate::setPopupDetailFooter(row.id == stored("id_user") ? "nickname" : "invite");
    // Counts below 0 would let a share of the games pass 100%.
    const double won = std::max(0, wholeNumber(row.gw));
    const double games = won + std::max(0, wholeNumber(row.gl));
    const int wonPercent = percent(won, games);
    // Taken as the remainder so that both shares add up to 100: 3 won and 5 lost give 38 and 62,
    // where rounding each on its own would give 38 and 63.
    const int lostPercent = games == 0 ? 0 : 100 - wonPercent;
    const int shotPercent = games == 0 ? 0 : percent(won, std::max(0, wholeNumber(row.sh)));
    // Leaves the opponent in the session, where ASCodeMain::clickConfirmInvite() finds whom to
    // invite.
    framework::Sessions::set("id_opponent", row.id);
    framework::Sessions::set("nickname_opponent", row.n);
    InterfaceUpdate::updateInfoUserDetail("zone_user_info_detail", row.n,
                                          records::LevelCalculation::getLevel(wholeNumber(row.p)), row.p, row.r,
                                          std::to_string(static_cast<long long>(_totalUserGame)), registered, row.dc,
                                          static_cast<int>(games), wonPercent, lostPercent, shotPercent, registered);
}

} // namespace tamblor::shell

namespace tamblor::shell {

void ASCodeRanking::clickBack() {
    // Returns to where the ranking was opened from. reset() leaves the flag alone, so it still
    // holds what showRanking() was given.
    ASCodeState::get().goto_screen(_inviteFriend ? "online_mode" : "home", 1);
}

} // namespace tamblor::shell
