#pragma once

#include "framework/asxml/as_code.hpp"

#include <array>

namespace tamblor::framework {
class InterfaceSprite;
class TouchButton;
} // namespace tamblor::framework

namespace tamblor::shell {

/// The practice levels: 50 numbered buttons on 5 pages of 10, locked, open or won. Markup id "ascodelm".
class ASCodeLocalMode final : public framework::ASCode {
    TAMBLOR_REFLECTED

public:
    static constexpr int NB_MAP = 50;
    static constexpr int NB_ITEM = 10;
    static constexpr int TYPE_LOCKED = 0;
    static constexpr int TYPE_UNLOCKED = 1;
    static constexpr int TYPE_COMPLETE = 2;
    static constexpr double MARGIN_ICON = 2;

    void exec() override;

    void gotoLevelPage(int indexmap);
    /// Maps below `index` are won, `index` is open, the rest locked; -1 stands for 49.
    void unlockMap(int index);
    void clickBtnMap(int indexmap);
    void clickPrev();
    void clickNext();

    [[nodiscard]] int indexPage() const { return _indexpage; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(_pages.size()); }
    /// The state last given to each map's button.
    [[nodiscard]] int mapState(int index) const { return _states.at(static_cast<std::size_t>(index)); }

private:
    void addPage();
    void gotoPage(int page);
    void animDisplay();
    void setBtn(int index, int state);

    std::shared_ptr<framework::InterfaceSprite> _pagescontainer;
    std::vector<std::shared_ptr<framework::InterfaceSprite>> _pages;
    std::vector<std::shared_ptr<framework::TouchButton>> _btns;
    std::array<int, NB_MAP> _states{};
    int _indexpage = 0;
    std::string _sidenavig;
};

} // namespace tamblor::shell
