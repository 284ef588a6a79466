#include "platform/screen.hpp"

#include "platform/stage.hpp"

#include <span>

namespace tamblor::platform {
namespace {

PixelRect difference(std::span<const DrawItem> before, std::span<const DrawItem> after) {
    // With the common end set aside, an item that appears or goes shifts only what is left.
    while (!before.empty() && !after.empty() && before.back() == after.back()) {
        before = before.first(before.size() - 1);
        after = after.first(after.size() - 1);
    }
    PixelRect changed;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        if (i < before.size() && i < after.size() && before[i] == after[i]) {
            continue;
        }
        for (const auto& list : {before, after}) {
            changed = i < list.size() ? changed.united(list[i].bounds()) : changed;
        }
    }
    return changed;
}

} // namespace

PixelRect Screen::update(const Stage& stage) {
    const PixelRect whole{0, 0, stage.stageWidth(), stage.stageHeight()};
    if (!_frame || _frame->rect() != whole) {
        _frame = std::make_shared<Bitmap>(whole.width, whole.height);
        _drawn.clear();
    }
    DrawList list{{nullptr, 0, Matrix::scaling(whole.width, whole.height), {.tint = stage.color(), .clip = whole}}};
    Painter::record(stage.scene(), {}, whole, list);
    Painter::record(stage, {}, whole, list);

    const PixelRect changed = difference(_drawn, list);
    _drawn = std::move(list);
    if (!changed.empty()) {
        for (const DrawItem& item : _drawn) {
            item.drawOn(*_frame, changed);
        }
    }
    return changed;
}

} // namespace tamblor::platform
