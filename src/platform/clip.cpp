/*
 * Shows one frame at a time by swapping that frame's nodes in and out of the child list.
 * `addFrame` collects the frames and shows the first at once; `gotoAndStop` and the timer started
 * by `play` then change frames through `show`, which also updates `_current`.
 */
#include "platform/clip.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace tamblor::platform {

const ClassInfo& Clip::reflection() {
    static const ClassInfo info = ClassBuilder<Clip, Sprite>("platform.Clip")
                                      .readOnly("currentFrame", &Clip::currentFrame)
                                      .readOnly("currentLabel", &Clip::currentLabel);
    return info;
}

void Clip::addFrame(std::string_view label, std::vector<NodePtr> nodes) {
    _frames.push_back({std::string(label), std::move(nodes)});
    if (_frames.size() == 1) {
        // Must be read before `show` adds nodes: with two children already present, frames start
        // at index 2.
        _depth = numChildren();
        show(0);
    }
}

int Clip::frameCount() const {
    // Reporting 1 lets `gotoAndStop(0)` pass on a clip without frames. It equals `_current`, so
    // `show` never indexes the empty list.
    return std::max(1, static_cast<int>(_frames.size()));
}

std::string Clip::currentLabel() const {
    return _frames.empty() ? "" : _frames[std::size_t(_current)].label;
}

std::optional<int> Clip::findLabel(std::string_view label) const {
    const auto found = std::find_if(_frames.begin(), _frames.end(), [&](const Frame& f) { return f.label == label; });
    return found == _frames.end() ? std::nullopt : std::optional(static_cast<int>(found - _frames.begin()));
}

bool Clip::hasLabel(std::string_view label) const {
    return findLabel(label).has_value();
}

void Clip::gotoAndStop(std::string_view label) {
    const std::optional<int> frame = findLabel(label);
    if (!frame) {
        throw Error(fmt::format("{} has no frame \"{}\"", className(), label));
    }
    gotoAndStop(*frame);
}

void Clip::gotoAndStop(int frame) {
    if (frame < 0 || frame >= frameCount()) {
        throw Error(fmt::format("{} has no frame {}", className(), frame));
    }
    stop();
    if (frame != _current) {
        show(frame);
    }
}

void Clip::play(double fps) {
    if (frameCount() > 1) {
        // 30 frames per second give a step of about 33.3. The remainder leads from the last frame
        // back to 0.
        _timer.startRepeating(1000 / fps, {this, [this] { show((_current + 1) % frameCount()); }});
    }
}

void Clip::show(int frame) {
    for (const NodePtr& node : _frames[std::size_t(_current)].nodes) {
        // A node may have been moved to another parent since it was shown; it is then left there.
        if (node->parent() == this) {
            node->removeFromParent();
        }
    }
    _current = frame;
    // Children below the frame may have been removed since `_depth` was taken, and `addChildAt`
    // throws for an index past the end.
    int index = std::min(_depth, numChildren());
    for (const NodePtr& node : _frames[std::size_t(frame)].nodes) {
        addChildAt(node, index++);
    }
}

} // namespace tamblor::platform
