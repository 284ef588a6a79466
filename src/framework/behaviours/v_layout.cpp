/*
 * Places the children one below another. An update first splits the child list into items and the
 * gaps that spacers ask for, then walks the items from the top, building each y from the one
 * before.
 */
#include "framework/behaviours/v_layout.hpp"

#include "framework/behaviours/spacer.hpp"
#include "platform/class_builder.hpp"
#include "platform/numeric.hpp"

namespace tamblor::framework {

const platform::ClassInfo& VLayout::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<VLayout, Behaviour>("framework.behaviours.VLayout")
                                                .writeOnly("interline", &VLayout::setInterline);
    return info;
}

void VLayout::update() {
    if (!hasChildList()) {
        return;
    }
    std::vector<platform::NodePtr> items;
    for (const platform::NodePtr& child : childrens()) {
        if (const auto* spacer = dynamic_cast<const Spacer*>(child.get())) {
            // The key is the number of items met so far, which is the index of the item that
            // follows the spacer.
            _gaps[static_cast<int>(items.size())] = platform::toInt32(spacer->value());
        } else {
            items.push_back(child);
        }
    }
    double y = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto gap = _gaps.find(static_cast<int>(i));
        if (i == 0) {
            y = gap == _gaps.end() ? 0 : _interline + gap->second;
        } else {
            // With a first item 20 high at 0, an interline of 5 and a gap of 10, the second stands
            // at 35.
            y += measure(*items[i - 1]).height + _interline + (gap == _gaps.end() ? 0 : gap->second);
        }
        items[i]->setY(y);
    }
}

} // namespace tamblor::framework
