#pragma once

#include "framework/asxml/as_code.hpp"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tamblor::platform {
class Node;
}

namespace tamblor::scene {
class VederaGraphic;
}

namespace tamblor::framework {
class InterfaceSprite;
class Text;
class TouchButton;
} // namespace tamblor::framework

namespace tamblor::shell {

/// The ranking screen: six players a page, fetched in blocks of 180, and a nickname search. Markup id "ascoderank".
class ASCodeRanking final : public framework::ASCode {
    TAMBLOR_REFLECTED

public:
    static constexpr int NB_ENTRY_LOAD = 180;
    static constexpr int NB_ENTRY_PER_PAGE = 6;
    /// The delay group of the row reveal; cancelling it leaves every other delayed call alone. A reply is shown when it
    /// comes, also after the player has left the screen, so a reveal that cancelled every delayed call would cancel
    /// those of whatever runs by then, such as the start of a match or the turns of the one being played.
    static constexpr std::string_view REVEAL_GROUP = "ranking_reveal";

    ASCodeRanking();
    ~ASCodeRanking() override;

    /// The one instance, once the markup has built it; null before.
    [[nodiscard]] static ASCodeRanking* instance();

    void exec() override;

    void showRanking(bool inviteFriend);
    void reset();
    void clickBack();
    void eraseInput();
    void clickPrev();
    void clickNext();
    void clickPrevDouble();
    void clickNextDouble();

    [[nodiscard]] bool inviteFriend() const { return _inviteFriend; }
    [[nodiscard]] int indexPage() const { return _indexPage; }
    [[nodiscard]] int indexPageEnd() const { return _indexPageEnd; }
    [[nodiscard]] const std::string& mode() const { return _mode; }
    [[nodiscard]] bool modeSearch() const { return _modeSearch; }
    /// Counts `reset`s; replies are handed on with the count at their request.
    [[nodiscard]] int generation() const { return _generation; }

    bool needUpdateRank = true;

    /// The replies, as the requests hand them on; public so that tests can feed them.
    /// @param generation  the `reset` count when the request was sent
    void onDataGlobalLoaded(const std::string& text, int generation, int requestedBlock);
    void onDataSearchLoaded(const std::string& text, int generation);
    void onInputChange();
    void clickInvitePlayer(int place);

private:
    struct Row {
        std::string id, n, r, p, reg, gw, gl, sh, dc;
    };
    /// Rows by global position; only those received are here.
    using Rows = std::map<std::size_t, Row>;
    struct Place {
        std::shared_ptr<platform::Node> item;
        std::shared_ptr<framework::TouchButton> roll;
        std::shared_ptr<framework::Text> nick, rank, rankKey, lvl, pts;
        std::shared_ptr<framework::InterfaceSprite> infos;
        std::shared_ptr<scene::VederaGraphic> figure;
    };

    void loadDataGlobal(int block);
    void loadDataSearch(const std::string& nickname);
    void displayPageGlobal(int page);
    void displayData(Rows& rows, int page);
    static void showRank(Place& place, bool shown);
    void animDisplay(const std::string& order, int count);
    void updateBtns();
    void hideBtnNavig(bool shown);
    void setTextWarning(const std::string& text, bool socialLinks, bool phoneText);
    void onIOError(int generation);
    [[nodiscard]] static std::optional<Row> readRow(const nlohmann::json& row);

    bool _inviteFriend = false;
    std::string _mode = "all";
    bool _firstLoad = true;
    bool _modeSearch = false;
    Rows _data;
    std::set<int> _indexLoadeds; ///< Received blocks.
    std::set<int> _indexAsked;   ///< Blocks whose request is under way.
    int _blockCount = 0;
    int _indexLoad = 0;
    Rows _datasearch;
    int _indexPage = 0;
    int _indexPageEnd = 0;
    int _indexPageNickname = 0;
    double _totalUserGame = 0;
    std::string _sidenavig = "next";
    /// Counts `reset`s; a reply from before the last one is dropped: it answers another opening (the whole ranking
    /// where now the friends are asked for, or the names before a rename) and would fill this list with its rows.
    int _generation = 0;
    std::array<Place, NB_ENTRY_PER_PAGE> _listfield{};
};

} // namespace tamblor::shell
