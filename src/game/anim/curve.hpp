#pragma once

#include "platform/picture.hpp"
#include "platform/sprite.hpp"

namespace tamblor::scene {

/// The dots of the dotted curve, each centred on its point. They belong to the drawer until `reset`.
class CurveDrawer final : public platform::Sprite {
public:
    CurveDrawer();

    /// A dot on every second point, from the first.
    void draw(const std::vector<platform::Point>& points);
    void reset();
    void realTimeShow(double x, double y) { addItem(x, y); }

    /// Shows the first dot and hides the others, then shows them one by one, 35 ms apart.
    void animShow();

    [[nodiscard]] const std::vector<platform::PicturePtr>& dots() const { return _sprites; }

private:
    void addItem(double x, double y);

    std::vector<platform::PicturePtr> _sprites;
    platform::Texture _textureItem;
    platform::Point _offset;
};

/// The scene's one dotted line: the help curve, the trail of a shot, and the editor's bot trajectory.
class Curve final : public platform::Sprite {
public:
    /// Steps of a shot per dot of its trail.
    static constexpr int NB_REALTIME_DRAW_STEP = 2;

    Curve();

    /// Replaces the dots, and hides them.
    void update(const std::vector<platform::Point>& points);
    void reset() { _curveDrawer->reset(); }
    void animShow();
    /// Shows every dot at once.
    void showAll();

    /// The trail: the dots already drawn stay, and every second point adds one.
    void startRealTimeShow();
    void realTimeShow(double x, double y);

    [[nodiscard]] const CurveDrawer& drawer() const { return *_curveDrawer; }

private:
    std::shared_ptr<CurveDrawer> _curveDrawer;
    int _counterRealTime = 0;
};

} // namespace tamblor::scene
