#pragma once

#include "framework/tween_manager.hpp"
#include "platform/numeric.hpp"
#include "platform/sprite.hpp"
#include "platform/timer.hpp"

namespace tamblor::platform {
class TextField;
}

namespace tamblor::scene {

/// The countdown of an online turn. It sends `Event::COMPLETE` when it shows 0.
/// Each tick shows the count and then lowers it, so a turn of 20 s shows "20" for two seconds and lasts 21.
class GameTimer final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    /// From this count down the number is red and blinks.
    static constexpr double TIME_LIMIT = 8;
    static constexpr double WIDTH = 61;

    GameTimer();

    void setTime(double seconds);

    /// Stops, and shows the whole time again.
    void reset();

    /// Counts on from where it stands. Throws when no time was set.
    void start();
    void stop();

    /// Whether each blink beeps.
    void setMakeSound(bool makeSound) { _makeSound = makeSound; }

    /// The same while the number pulses.
    [[nodiscard]] double width() const override { return WIDTH; }

private:
    void onTick();
    void onBlink();
    void endPulse();

    platform::SpritePtr _holder;
    std::shared_ptr<platform::TextField> _number;
    double _time = platform::UNSET;
    double _elapsed = platform::UNSET; ///< The next count to show.
    bool _makeSound = false;
    platform::Timer _tickTimer;
    platform::Timer _blinkTimer;
    framework::TweenManager _tweens;
};

} // namespace tamblor::scene
