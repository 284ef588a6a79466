#include "game/anim/curve.hpp"

#include "framework/delay_manager.hpp"
#include "game/assets/atlas_lib.hpp"

#include <cmath>

namespace tamblor::scene {
namespace {

constexpr double REVEAL_STEP_MS = 35;

} // namespace

CurveDrawer::CurveDrawer() : _textureItem(atlasTexture("curveitem")) {
    _offset = {-std::ceil(_textureItem.width() / 2.0), -std::ceil(_textureItem.height() / 2.0)};
}

void CurveDrawer::draw(const std::vector<platform::Point>& points) {
    for (std::size_t index = 0; index < points.size(); index += 2) {
        addItem(points[index].x, points[index].y);
    }
}

void CurveDrawer::addItem(double x, double y) {
    auto dot = emplaceChild<platform::Picture>(_textureItem);
    dot->setPosition(x + _offset.x, y + _offset.y);
    _sprites.push_back(std::move(dot));
}

void CurveDrawer::reset() {
    // The drawer holds its dots and nothing else: all of them leave at once, where taking each out of the list of
    // children in turn would cost the square of their number.
    removeChildren();
    _sprites.clear();
}

void CurveDrawer::animShow() {
    // The first dot shows with the call; a delayed call of 0 ms would come a tick later.
    for (std::size_t index = 0; index < _sprites.size(); ++index) {
        platform::Picture* dot = _sprites[index].get();
        dot->setVisible(index == 0);
        if (index == 0) {
            continue;
        }
        // A dot that `reset` has dropped by then is gone, and the call with it.
        framework::DelayManager::add("curvedraw", static_cast<double>(index) * REVEAL_STEP_MS,
                                     {dot, [dot] { dot->setVisible(true); }});
    }
}

Curve::Curve() {
    _curveDrawer = emplaceChild<CurveDrawer>();
}

void Curve::update(const std::vector<platform::Point>& points) {
    _curveDrawer->reset();
    _curveDrawer->draw(points);
    _curveDrawer->setVisible(false);
}

void Curve::animShow() {
    _curveDrawer->setVisible(true);
    _curveDrawer->animShow();
}

void Curve::showAll() {
    _curveDrawer->setVisible(true);
    for (const platform::PicturePtr& dot : _curveDrawer->dots()) {
        dot->setVisible(true);
    }
}

void Curve::startRealTimeShow() {
    _curveDrawer->setVisible(true);
    _counterRealTime = 0;
}

void Curve::realTimeShow(double x, double y) {
    if (_counterRealTime % NB_REALTIME_DRAW_STEP == 0) {
        _curveDrawer->realTimeShow(x, y);
    }
    ++_counterRealTime;
}

} // namespace tamblor::scene
