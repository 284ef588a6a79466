/*
 * Counts down on one repeating timer and blinks the last seconds on a second one. `setTime` fills
 * both `_time` and `_elapsed`; `reset` copies the first back into the second, and `start` runs on
 * from `_elapsed`. Each tick draws the count before lowering it, and the tick that shows 0 stops
 * both timers and sends COMPLETE.
 */
#include "game/display/game_timer.hpp"

#include "framework/sound_player.hpp"
#include "game/display/info_top_key_value.hpp"
#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"
#include "platform/text/text_field.hpp"

#include <cmath>

namespace tamblor::scene {
namespace {

constexpr double TICK_MS = 1000;
constexpr double BLINK_MS = 500;
constexpr platform::Rgb TEXT_BLACK = 0x000000;
constexpr platform::Rgb TEXT_RED = 0xFF2020;

/// Each pulse of the last seconds starts large and shrinks, and the number stays at the smaller size.
constexpr double PULSE_FROM = 3;
constexpr double PULSE_TO = 1.6;
constexpr double PULSE_SECONDS = 0.08;

} // namespace

const platform::ClassInfo& GameTimer::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<GameTimer, platform::Sprite>("game.display.GameTimer")
            .command("setTime", &GameTimer::setTime)
            .command("reset", &GameTimer::reset)
            .command("start", &GameTimer::start)
            .command("stop", &GameTimer::stop)
            .writeOnly("makeSound", &GameTimer::setMakeSound);
    return info;
}

GameTimer::GameTimer() {
    platform::ClipPtr artwork = platform::Library::create("GameTimer_symbol");
    // The number sits inside this holder and the key outside it, so blinking and pulsing the
    // holder leave the key still.
    _holder = artwork->requireChild<platform::Sprite>("mc_time");
    _number = _holder->requireChild<platform::TextField>("_tf");
    auto key = artwork->requireChild<platform::TextField>("_tfkey");
    for (const auto& field : {_number, key}) {
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setFilters(whiteOutline());
    }
    _number->setText("");
    addChild(artwork);
}

// Neither redraws the number nor stops a running count: the new time shows at the next tick, or at
// once through `reset`.
void GameTimer::setTime(double seconds) {
    _time = seconds;
    _elapsed = seconds;
    endPulse();
}

void GameTimer::reset() {
    _tickTimer.stop();
    // The blink stops too: a reset during the last seconds would otherwise leave the fresh count blinking, pulsing
    // and beeping as if its time were running out.
    _blinkTimer.stop();
    _elapsed = _time;
    _number->setText(platform::numberToText(_elapsed));
    _number->setTextColor(TEXT_BLACK);
    _holder->setVisible(true);
    endPulse();
}

void GameTimer::start() {
    // `_time` starts as UNSET, which is not a number, until `setTime` is called.
    if (std::isnan(_time)) {
        throw platform::Error("time is not defined");
    }
    _tickTimer.startRepeating(TICK_MS, {this, &GameTimer::onTick});
}

void GameTimer::stop() {
    _tickTimer.stop();
    _blinkTimer.stop();
    endPulse();
}

void GameTimer::onTick() {
    const double shown = _elapsed;
    _number->setText(platform::numberToText(shown));
    // Equality starts the blink once, on the way down. The count falls by 1, so it takes a whole
    // number of seconds to land on the limit here and on 0 below.
    if (shown == TIME_LIMIT) {
        _blinkTimer.startRepeating(BLINK_MS, {this, &GameTimer::onBlink});
    }
    if (shown <= TIME_LIMIT) {
        _number->setTextColor(TEXT_RED);
    }
    _elapsed -= 1;
    if (shown == 0) {
        // Stopped before the event goes out, so a listener may reset and start the timer again
        // without this call undoing it. The holder is shown again because the last blink may have
        // hidden it.
        stop();
        _holder->setVisible(true);
        dispatchEvent(platform::Event::COMPLETE);
    }
}

void GameTimer::onBlink() {
    _holder->setVisible(!_holder->visible());
    // Only the reappearance beeps and pulses: with a toggle every 500 ms, that is once a second.
    if (!_holder->visible()) {
        return;
    }
    if (_makeSound) {
        framework::SoundPlayer::play("sound/game/bip_grenade.mp3", 0.85);
    }
    _tweens.tween(*_holder, "scaleX", PULSE_FROM, PULSE_TO, PULSE_SECONDS, 0, platform::easing::linear);
    _tweens.tween(*_holder, "scaleY", PULSE_FROM, PULSE_TO, PULSE_SECONDS, 0, platform::easing::linear);
}

void GameTimer::endPulse() {
    // The tweens go first, since a running one would write its own scale over the 1 set below.
    _tweens.reset();
    _holder->setScale(1);
}

} // namespace tamblor::scene
