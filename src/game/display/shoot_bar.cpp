/*
 * Wraps a stretching `ProgressBar` in the shot's artwork and lets markup read and write its
 * progress or empty it.
 */
#include "game/display/shoot_bar.hpp"

#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/library.hpp"

namespace tamblor::scene {

/// Where the bar's track lies in its artwork.
constexpr ProgressBar::Track SHOOT_TRACK{.offset = 5, .width = 231};

const platform::ClassInfo& ShootBar::reflection() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const platform::ClassInfo info = platform::ClassBuilder<ShootBar, platform::Sprite>("game.display.ShootBar")
                                                .property("progress", &ShootBar::progress, &ShootBar::setProgress)
                                                .command("empty", &ShootBar::empty);
    return info;
}

ShootBar::ShootBar() {
    _bar = emplaceChild<ProgressBar>(platform::Library::create("ShootProgressBar"), "_bg", SHOOT_TRACK);
}

} // namespace tamblor::scene
