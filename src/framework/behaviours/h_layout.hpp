#pragma once

#include "framework/behaviours/behaviour.hpp"
#include "platform/numeric.hpp"

namespace tamblor::framework {

/// Sets the children side by side, in rows that wrap at `width`. Lengths are pixels, and NaN means unset.
class HLayout final : public Behaviour {
    TAMBLOR_REFLECTED

public:
    /// All but `Left` need a width. `Right` also reverses each row, and `Justify` never wraps.
    enum class Align { Left, Right, Center, Justify };

    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view JUSTIFY = "justify";

    void setAlign(Align align) { _align = align; }

    /// One of the four words; throws for any other, and keeps the alignment.
    void setAlignName(std::string_view align);
    [[nodiscard]] std::string_view alignName() const;

    void setSpace(double space) { _space = space; }
    void setInterline(double interline) { _interline = interline; }

    /// Stands for every item's own width, and for the `Spacer`s.
    void setItemwidth(double width) { _itemwidth = width; }

    /// While none is set, the width of the last update's items in one row, each `itemwidth` wide.
    [[nodiscard]] double width() const;
    void setWidth(double width) { _width = width; }

    /// Throws for a `Spacer` before the first item, and for an alignment that lacks its width.
    void update() override;

private:
    struct Item {
        platform::NodePtr node;
        double width = 0;    ///< As the flow counts it, with the `Spacer`'s addition.
        double measured = 0; ///< Without the addition.
    };

    [[nodiscard]] std::vector<Item> measureItems() const;
    void requireWidth(std::string_view align) const;
    void justify(const std::vector<Item>& items) const;
    [[nodiscard]] std::vector<std::size_t> flow(const std::vector<Item>& items) const;
    void center(const std::vector<Item>& items, const std::vector<std::size_t>& rowStarts) const;
    [[nodiscard]] double gap() const { return platform::toInt32(_space); }

    Align _align = Align::Left;
    double _space = platform::UNSET;
    double _interline = 0;
    double _width = platform::UNSET;
    double _itemwidth = platform::UNSET;
    double _itemCount = 0;
};

} // namespace tamblor::framework
