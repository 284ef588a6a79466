/*
 * Places an owner's children from left to right, from right to left, centred, or spread across a
 * set width. update() drives the work: it measures the children into items, folding spacers into
 * the item before them, then either spreads them on one row or flows them into rows that wrap at
 * the width. Centring is a second pass that shifts the rows the flow has produced. NaN marks an
 * unset width, item width or space, so those fields are tested with isnan before use.
 */
#include "framework/behaviours/h_layout.hpp"

#include "framework/behaviours/spacer.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"

#include <algorithm>

namespace tamblor::framework {

using platform::toInt32;

const platform::ClassInfo& HLayout::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<HLayout, Behaviour>("framework.behaviours.HLayout")
                                                .property("align", &HLayout::alignName, &HLayout::setAlignName)
                                                .writeOnly("space", &HLayout::setSpace)
                                                .writeOnly("interline", &HLayout::setInterline)
                                                .writeOnly("itemwidth", &HLayout::setItemwidth)
                                                .property("width", &HLayout::width, &HLayout::setWidth);
    return info;
}

// The match is exact, and an unknown name throws before `_align` changes. Items stay where they
// are until update() runs.
void HLayout::setAlignName(std::string_view align) {
    if (align == LEFT) {
        _align = Align::Left;
    } else if (align == RIGHT) {
        _align = Align::Right;
    } else if (align == CENTER) {
        _align = Align::Center;
    } else if (align == JUSTIFY) {
        _align = Align::Justify;
    } else {
        throw platform::Error("Wrong value for property align");
    }
}

std::string_view HLayout::alignName() const {
    switch (_align) {
    case Align::Right:
        return RIGHT;
    case Align::Center:
        return CENTER;
    case Align::Justify:
        return JUSTIFY;
    case Align::Left:
        break;
    }
    return LEFT;
}

// A set width wins. Otherwise it is derived from the fixed item width and the count stored by
// update(): 3 items of 50 with a space of 10 give 3 * 50 + 2 * 10 = 170.
double HLayout::width() const {
    if (!std::isnan(_width)) {
        return _width;
    }
    // A row of no items is 0 wide: the sum below would make it minus one space wide.
    if (!std::isnan(_itemwidth) && _itemCount > 0) {
        // The space as given: only the flow works in whole pixels.
        return _itemCount * _itemwidth + (_itemCount - 1) * (std::isnan(_space) ? 0 : _space);
    }
    return 0;
}

std::vector<HLayout::Item> HLayout::measureItems() const {
    std::vector<Item> items;
    std::vector<double> additions;
    for (const platform::NodePtr& child : childrens()) {
        if (const auto* spacer = dynamic_cast<const Spacer*>(child.get())) {
            // A spacer widens the item before it, so `additions.back()` needs at least one item.
            if (items.empty()) {
                throw platform::Error("you can't set a Spacer a the first index of HLayout");
            }
            // A second spacer before the next item replaces the first.
            additions.back() = spacer->value();
            continue;
        }
        items.push_back({child, 0, measure(*child).width});
        additions.push_back(0);
    }
    // Widths wait for this second pass because a spacer comes after the item it widens. A child of
    // 40 followed by a spacer of 15 gets `width` 55 and `measured` 40. A fixed item width replaces
    // both, so spacers then have no effect.
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].width = std::isnan(_itemwidth) ? items[i].measured + additions[i] : _itemwidth;
        if (!std::isnan(_itemwidth)) {
            items[i].measured = _itemwidth;
        }
    }
    return items;
}

void HLayout::requireWidth(std::string_view align) const {
    if (std::isnan(_width)) {
        throw platform::Error("you need to set width if using " + std::string(align) + " align");
    }
}

void HLayout::update() {
    if (!hasChildList()) {
        return;
    }
    const std::vector<Item> items = measureItems();
    // Stored before the empty check so that width() also sees a count that has dropped to zero.
    _itemCount = static_cast<double>(items.size());
    if (items.empty()) {
        return;
    }
    if (_align == Align::Justify) {
        requireWidth(JUSTIFY);
        justify(items);
        return;
    }
    if (_align == Align::Right) {
        // Checked before the flow, which subtracts from the width: NaN would reach every x.
        requireWidth(RIGHT);
    }
    const std::vector<std::size_t> rowStarts = flow(items);
    if (_align == Align::Center) {
        requireWidth(CENTER);
        center(items, rowStarts);
    }
}

void HLayout::justify(const std::vector<Item>& items) const {
    double total = 0;
    for (const Item& item : items) {
        total += item.width;
    }
    // A width of 300 with three items of 60 gives (300 - 180) / 2 = 60, so x runs 0, 120, 240. A
    // lone item stays at 0 and avoids dividing by zero. Items wider in total than the width give a
    // negative spread and overlap.
    const double spread = items.size() > 1 ? (_width - total) / static_cast<double>(items.size() - 1) : 0;
    double x = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            x += items[i - 1].width + spread;
        }
        items[i].node->setX(x);
    }
}

std::vector<std::size_t> HLayout::flow(const std::vector<Item>& items) const {
    std::vector<std::size_t> rowStarts{0};
    int cx = 0;
    int cy = 0;
    // The largest y + drawn height of the items placed so far, a clickable item's hit area included. Drawn, not the
    // layout height that a layout element reports: a row is as tall as what its items draw.
    double lowest = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            cx += toInt32(gap());
            cx += toInt32(items[i - 1].width);
        }
        // With no width set, nothing wraps and all items share one row.
        if (!std::isnan(_width) && cx + toInt32(items[i].width) > _width) {
            cx = 0;
            cy = toInt32(toInt32(lowest) + _interline);
            // Row 0 is already listed. A second 0 would make an empty row, and the unsigned `end -
            // first - 1` in center() would wrap round.
            if (i > 0) {
                rowStarts.push_back(i);
            }
        }
        platform::Node& node = *items[i].node;
        if (_align == Align::Right) {
            // `cx` is measured from the right edge, so the first item is the rightmost: in a width
            // of 300 with a gap of 10, items of 100 and 50 land at 200 and 140.
            node.setX(_width - cx - items[i].width);
        } else {
            node.setX(cx);
        }
        node.setY(cy);
        lowest = std::max(lowest, node.y() + node.platform::Node::height());
    }
    return rowStarts;
}

void HLayout::center(const std::vector<Item>& items, const std::vector<std::size_t>& rowStarts) const {
    for (std::size_t row = 0; row < rowStarts.size(); ++row) {
        const std::size_t first = rowStarts[row];
        const std::size_t end = row + 1 < rowStarts.size() ? rowStarts[row + 1] : items.size();
        double rowWidth = 0;
        for (std::size_t i = first; i < end; ++i) {
            rowWidth += items[i].measured;
        }
        rowWidth += static_cast<double>(end - first - 1) * gap();
        // Added to the x that flow() set, so it must run once per flow. Two items of 100 with a
        // gap of 20 fill 220 of 300, so both move right by 40.
        const double shift = _width / 2 - rowWidth / 2;
        for (std::size_t i = first; i < end; ++i) {
            items[i].node->setX(items[i].node->x() + shift);
        }
    }
}

} // namespace tamblor::framework
