/*
 * Draws random winds in tenths and redraws, up to `MAX_DRAWS` times, while a candidate lies too
 * close to one already handed out or stands on the impossible list. Both lists outlive a call:
 * `getValue` fills the first by itself, callers fill the second, and each has its own reset.
 */
#include "game/generation/wind_generator.hpp"

#include "framework/math2.hpp"
#include "platform/service_state.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::play {
namespace {

/// A wind that keeps being refused is used all the same after this many draws, so that a decision always ends.
constexpr int MAX_DRAWS = 20;

std::vector<double>& impossibleList() {
    static platform::ServiceState<std::vector<double>> list;
    return *list;
}

std::vector<double>& handedOut() {
    static platform::ServiceState<std::vector<double>> list;
    return *list;
}

// With 0.3 handed out, 0.5 is refused, being 0.2 away, and 0.6 passes; an impossible wind blocks
// its exact value alone.
bool isAccepted(double wind) {
    const auto& given = handedOut();
    const auto& impossible = impossibleList();
    return std::none_of(given.begin(), given.end(),
                        [wind](double other) { return std::abs(wind - other) < WindGenerator::MIN_DIFF; }) &&
           std::find(impossible.begin(), impossible.end(), wind) == impossible.end();
}

} // namespace

double WindGenerator::getValue(const std::array<double, 2>& bounds) {
    double wind = 0;
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        wind = framework::Math2::random(bounds[0], bounds[1], 0.1);
        if (isAccepted(wind)) {
            break;
        }
    }
    // A wind settled for after the last draw is recorded too.
    handedOut().push_back(wind);
    return wind;
}

void WindGenerator::reset() {
    handedOut().clear();
}

const std::vector<double>& WindGenerator::impossibleWind() {
    return impossibleList();
}

void WindGenerator::addImpossibleWind(double wind) {
    impossibleList().push_back(wind);
}

void WindGenerator::resetImpossibleWinds() {
    impossibleList().clear();
}

} // namespace tamblor::play
