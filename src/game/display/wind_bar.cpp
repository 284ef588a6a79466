/*
 * Shows a signed wind on a bar that only knows a side and a fill from 0 to 1. `init` has to come
 * first, since it builds the bar that `setProgress` writes to. `animTo` tweens the reflected
 * "progress" property, so each step of a move passes through `setProgress` and refreshes bar and
 * label together.
 */
#include "game/display/wind_bar.hpp"

#include "framework/asxml/object_search.hpp"
#include "game/display/info_top_key_value.hpp"
#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"
#include "platform/numeric.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::scene {
namespace {

/// Seconds that the gauge takes to cross a whole unit of wind.
constexpr double TIME_FILL_ANIM = 0.8;

constexpr ProgressBar::Track WIND_TRACK{.offset = 0, .width = 81};
constexpr ProgressBar::Segments WIND_SEGMENTS{.symbol = "WindBarFilling", .count = 10, .step = 8};

/// The label that shows the wind as a percentage, when the screen has one.
std::shared_ptr<InfoTopKeyValue> windLabel() {
    // Held weakly, so this cache does not keep a label alive once its screen is gone. An expired
    // label is searched for again by id.
    static std::weak_ptr<InfoTopKeyValue> label;
    if (label.expired() && framework::ObjectSearch::idExists("windbar_text")) {
        label = framework::ObjectSearch::getID<InfoTopKeyValue>("windbar_text");
    }
    return label.lock();
}

} // namespace

const platform::ClassInfo& WindBar::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<WindBar, platform::Sprite>("game.display.WindBar")
                                                .property("progress", &WindBar::progress, &WindBar::setProgress)
                                                .command("init", &WindBar::init)
                                                .command("animTo", &WindBar::animTo);
    return info;
}

void WindBar::init(std::string_view background) {
    platform::ClipPtr artwork = platform::Library::create("WindBar_symbol");
    for (std::string_view name : {"_bg", "_bg2"}) {
        if (platform::NodePtr part = artwork->childByName(name)) {
            part->setVisible(false);
        }
    }
    // A second `init` replaces the gauge instead of stacking another on top.
    if (_bar) {
        removeChild(*_bar);
    }
    _bar = emplaceChild<ProgressBar>(artwork, background, WIND_TRACK, WIND_SEGMENTS);
    setProgress(0);
}

void WindBar::setProgress(double wind) {
    if (!_bar) {
        throw platform::Error("WindBar.init must come before a wind is set");
    }
    // A wind of -0.5 fills half of the left side and writes "50%". Zero takes the right side, but
    // the bar is hidden.
    _progress = std::clamp(wind, -1.0, 1.0);
    const ProgressBar::Side side = _progress < 0 ? ProgressBar::SIDE_LEFT : ProgressBar::SIDE_RIGHT;
    if (side != _bar->side()) {
        _bar->setSide(side);
    }
    _bar->setProgress(std::abs(_progress));
    _bar->setVisible(_progress != 0);
    if (auto label = windLabel()) {
        label->update("", platform::numberToText(platform::roundHalfUp(std::abs(_progress) * 100)) + "%");
    }
}

void WindBar::animTo(double wind) {
    // Stopped before the distance is tested, so asking for the wind already shown also halts a
    // move under way. From -0.25 to 0.5 the distance is 0.75, which takes 0.6 s.
    _tweens.reset();
    const double distance = std::abs(wind - _progress);
    if (distance == 0) {
        return;
    }
    _tweens.tween(*this, "progress", _progress, wind, distance * TIME_FILL_ANIM, 0, platform::easing::linear);
}

} // namespace tamblor::scene
