#include "framework/behaviours/grid_layout.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"

namespace tamblor::framework {

const platform::ClassInfo& GridLayout::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<GridLayout, Behaviour>("framework.behaviours.GridLayout")
            .property("column", &GridLayout::column, &GridLayout::setColumn)
            .writeOnly("space", &GridLayout::setSpace)
            .writeOnly("interline", &GridLayout::setInterline)
            .writeOnly("x", &GridLayout::setX)
            .writeOnly("y", &GridLayout::setY);
    return info;
}

void GridLayout::setColumn(double count) {
    // Fewer than one column would divide by zero when the cells are counted into rows.
    if (!(count >= 1)) {
        throw platform::Error("wrong value for property column (" + platform::numberToText(count) +
                              "), it must be at least 1");
    }
    _column = platform::toInt32(count);
}

void GridLayout::update() {
    if (!hasChildList()) {
        return;
    }
    int index = 0;
    for (const platform::NodePtr& child : childrens()) {
        // Whole cells: the column and the row are integers before they become pixels.
        const int column = index % _column;
        const int row = index / _column;
        child->setX(_origin.x + column * _space);
        child->setY(_origin.y + row * _interline);
        ++index;
    }
}

} // namespace tamblor::framework
