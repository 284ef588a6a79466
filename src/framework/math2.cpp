/*
 * Rounds numbers to a grid, draws random values from one, and answers questions of plane geometry.
 * getRandProbability goes through round and random, and random ends in floor, so a change to the
 * rounding also shifts the odds. The corner functions first let corners put the chosen point in
 * front. The line functions build on getLinearFunction, which can move the caller's points;
 * nothing else is kept between calls.
 */
#include "framework/math2.hpp"

#include "platform/error.hpp"
#include "platform/numeric.hpp"
#include "platform/random.hpp"

#include <cmath>
#include <numbers>

namespace tamblor::framework {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double TURN = 2 * PI;

/// Also refuses NaN. Every operation on a grid says "floor", the step that they share.
void checkIncrement(double increment) {
    if (!(increment > 0)) {
        throw platform::Error("Math2.floor(), inc must be > than 0");
    }
}

double toDegrees(double radians) {
    return radians * 180 / PI;
}

/// The corner `which` first, then the two others in argument order.
struct Corners {
    platform::Point at;
    platform::Point first;
    platform::Point second;
};

Corners corners(platform::Point p1, platform::Point p2, platform::Point p3, int which) {
    switch (which) {
    case 1:
        return {p2, p1, p3};
    case 2:
        return {p3, p1, p2};
    // Any other number, 0 included, picks the first point.
    default:
        return {p1, p2, p3};
    }
}

/// Spreads points that share their x, so that the line through them has a slope.
void spreadVertical(platform::Point& pt1, platform::Point& pt2) {
    if (pt1.x == pt2.x) {
        pt1.x -= 0.01;
        pt2.x += 0.01;
    }
}

} // namespace

std::string LinearFunction::toString() const {
    return "LinearFunction : " + platform::numberToText(a) + "x + " + platform::numberToText(b);
}

double Math2::floor(double value, double increment) {
    checkIncrement(increment);
    // Divided, not multiplied by the reciprocal: the two differ in the last bit, and shots are replayed elsewhere.
    return std::floor(value / increment) * increment;
}

double Math2::ceil(double value, double increment) {
    checkIncrement(increment);
    return std::ceil(value / increment) * increment;
}

double Math2::round(double value, double increment) {
    checkIncrement(increment);
    return platform::roundHalfUp(value / increment) * increment;
}

double Math2::random(double min, double max, double increment) {
    checkIncrement(increment);
    const double draw = platform::Random::next();
    // The extra increment gives max a full share: for 0 to 3 by 1, draws from 0 up to 1 spread
    // over 0 up to 4 and floor to 0, 1, 2 or 3.
    return floor(draw * (max - min + increment) + min, increment);
}

// Fills a pool with as many copies of each grid value as its weight, then draws one entry. For 0
// to 4 by 1 with element 2 and share 1, peak is 5 and fall is 2, so the values get 1, 3, 5, 3 and
// 1 copies.
double Math2::random2(double min, double max, double increment, double element, double share) {
    if (!(increment > 0)) {
        throw platform::Error("arg inc must be positive");
    }
    if (element < min || element > max) {
        throw platform::Error("elmt must be in interval [" + platform::numberToText(min) + "," +
                              platform::numberToText(max) + "]");
    }
    const double rounded = round(element, increment);
    const int count = platform::toInt32(platform::roundHalfUp((max - min) / increment)) + 1;
    const int center = platform::toInt32(platform::roundHalfUp((rounded - min) / increment));
    const int peak = platform::toInt32(platform::roundHalfUp((count - 1) * share)) + 1;
    // An element at one end has no steps on that side; INFINITY leaves the fall to the other side.
    const double below = center > 0 ? static_cast<double>(count - 1) / center : INFINITY;
    const double above = count - 1 - center > 0 ? static_cast<double>(count - 1) / (count - 1 - center) : INFINITY;
    const double fall = std::min(below, above);
    std::vector<double> pool;
    for (int index = 0; index < count; ++index) {
        const int steps = std::abs(index - center);
        // Step 0 is split off because 0 times an infinite fall, as on a grid of one value, would
        // be NaN.
        const double times = steps == 0 ? peak : platform::roundHalfUp(peak - steps * fall);
        for (int copy = 0; copy < times; ++copy) {
            pool.push_back(min + index * increment);
        }
    }
    // A negative share can bring peak to 0 or less, and then no value gets a copy.
    if (pool.empty()) {
        return rounded;
    }
    const auto pick = static_cast<std::size_t>(platform::Random::next() * static_cast<double>(pool.size()));
    return pool[std::min(pick, pool.size() - 1)];
}

bool Math2::getRandProbability(double frequency) {
    if (frequency <= 0) {
        return false;
    }
    // Without this, 1 would give a grid of 11 values and 10 chances in 11. Neither early answer
    // uses up a draw.
    if (frequency >= 1) {
        return true;
    }
    // Yes for ten values of a grid of 10 r + 1: a little rarer than asked, and the bot is tuned to it.
    const double range = round(1 / frequency, 0.1);
    const double drawn = std::trunc(random(0, range, 0.1));
    return drawn < 1;
}

double Math2::getProgressionValue(double input, double minIn, double maxIn, double minOut, double maxOut) {
    // A falling input range works too: 2 between 10 and 0 gives 0.8. The two input bounds must
    // differ, since 0 / 0 is NaN and passes both clamps.
    double t = (input - minIn) / (maxIn - minIn);
    if (t < 0) {
        t = 0;
    }
    if (t > 1) {
        t = 1;
    }
    return minOut + (maxOut - minOut) * t;
}

double Math2::getAverage(double valueA, double valueB, double weightA, double weightB) {
    return (valueA * weightA + valueB * weightB) / (weightA + weightB);
}

double Math2::getHypotenuse(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double Math2::getTrigoCoord(std::string_view coordinate, double angle, double radius, bool useDegree) {
    const double radians = useDegree ? angle * PI / 180 : angle;
    if (coordinate == "x") {
        return std::cos(radians) * radius;
    }
    if (coordinate == "y") {
        return std::sin(radians) * radius;
    }
    throw platform::Error("Math2.getTrigoCoord(), value must be 'x' or 'y' for arg 1");
}

double Math2::getAngle2pt(double x1, double y1, double x2, double y2, bool useDegree) {
    const double angle = std::atan2(y2 - y1, x2 - x1);
    return useDegree ? toDegrees(angle) : angle;
}

double Math2::getAngle3pt(double x1, double y1, double x2, double y2, double x3, double y3, int which, bool useDegree) {
    const Corners c = corners({x1, y1}, {x2, y2}, {x3, y3}, which);
    double angle =
        std::atan2(c.second.y - c.at.y, c.second.x - c.at.x) - std::atan2(c.first.y - c.at.y, c.first.x - c.at.x);
    // The difference of two atan2 results can be negative: a second arm pointing at -90 degrees
    // and a first at 0 become 270. Adding TURN to a tiny negative angle can round to exactly TURN,
    // which the next loop takes back to 0.
    while (angle < 0) {
        angle += TURN;
    }
    while (angle >= TURN) {
        angle -= TURN;
    }
    return useDegree ? toDegrees(angle) : angle;
}

double Math2::getTriangleHeight(double x1, double y1, double x2, double y2, double x3, double y3, int which) {
    const Corners c = corners({x1, y1}, {x2, y2}, {x3, y3}, which);
    // The angle at the first of the other corners, between the line and the chosen corner.
    const double angle = getAngle3pt(c.first.x, c.first.y, c.second.x, c.second.y, c.at.x, c.at.y, 0);
    // The sine turns negative past half a turn, which gives the sign. For the corner (0,3) over
    // the line from (0,0) to (4,0) the angle is a quarter turn and the height 3; for (0,-3) it is
    // -3.
    return std::sin(angle) * getHypotenuse(c.first.x, c.first.y, c.at.x, c.at.y);
}

LinearFunction Math2::getLinearFunction(platform::Point& pt1, platform::Point& pt2) {
    // Must come before the division, which would otherwise be by 0. Ends at x = 5 become 4.99 and
    // 5.01 in the caller's own points.
    spreadVertical(pt1, pt2);
    const double a = (pt2.y - pt1.y) / (pt2.x - pt1.x);
    return {a, pt1.y - a * pt1.x};
}

LinearFunction Math2::getRegression(const std::vector<platform::Point>& points) {
    const auto n = static_cast<double>(points.size());
    double sx = 0;
    double sy = 0;
    double sxy = 0;
    double sxx = 0;
    for (const platform::Point& point : points) {
        sx += point.x;
        sy += point.y;
        sxy += point.x * point.y;
        sxx += point.x * point.x;
    }
    // For (0,1), (1,3) and (2,5) this is (39 - 27) / (15 - 9) = 2, and b is 3 - 2 = 1. It takes
    // two different x values at least; an empty list gives NaN.
    const double a = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return {a, sy / n - a * (sx / n)};
}

bool Math2::isPointInSegRect(platform::Point point, const Segment& segment) {
    return point.x >= std::min(segment.pt1.x, segment.pt2.x) && point.x <= std::max(segment.pt1.x, segment.pt2.x) &&
           point.y >= std::min(segment.pt1.y, segment.pt2.y) && point.y <= std::max(segment.pt1.y, segment.pt2.y);
}

platform::Point Math2::getIntersectionPoint(Segment& first, Segment& second) {
    const LinearFunction f1 = getLinearFunction(first.pt1, first.pt2);
    const LinearFunction f2 = getLinearFunction(second.pt1, second.pt2);
    const double x = (f2.b - f1.b) / (f1.a - f2.a);
    return {x, f1.a * x + f1.b};
}

bool Math2::segmentCross(Segment& first, Segment& second) {
    // The crossing has to be found first, because that may widen a vertical segment whose
    // rectangle is then tested. Lines of equal slope give a point that is not finite, which fails
    // the comparisons, so even overlapping segments on one line do not count as crossing.
    const platform::Point crossing = getIntersectionPoint(first, second);
    return isPointInSegRect(crossing, first) && isPointInSegRect(crossing, second);
}

} // namespace tamblor::framework
