#pragma once

#include "platform/sprite.hpp"
#include "platform/timer.hpp"

namespace tamblor::platform {

/// A sprite with frames. The nodes of the current frame are its children, beside those that it always shows.
class Clip : public Sprite {
    TAMBLOR_REFLECTED

public:
    /// Frames lie above the children that were added before the first one.
    void addFrame(std::string_view label, std::vector<NodePtr> nodes);

    /// Counted from 0. A clip without frames counts as having one.
    [[nodiscard]] int currentFrame() const { return _current; }
    [[nodiscard]] int frameCount() const;

    /// Empty when the frame has none.
    [[nodiscard]] std::string currentLabel() const;
    [[nodiscard]] bool hasLabel(std::string_view label) const;

    /// Both throw for a frame that the clip lacks.
    void gotoAndStop(std::string_view label);
    void gotoAndStop(int frame);

    /// Loops through the frames.
    void play(double fps = 30);
    void stop() { _timer.stop(); }

private:
    struct Frame {
        std::string label;
        std::vector<NodePtr> nodes;
    };

    [[nodiscard]] std::optional<int> findLabel(std::string_view label) const;
    void show(int frame);

    std::vector<Frame> _frames;
    int _current = 0;
    int _depth = 0; ///< Child index of the current frame's first node.
    Timer _timer;
};

using ClipPtr = std::shared_ptr<Clip>;

} // namespace tamblor::platform
