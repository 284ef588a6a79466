#pragma once

#include "platform/geometry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tamblor::framework {

/// The line y = a x + b.
struct LinearFunction {
    double a = 0;
    double b = 0;

    [[nodiscard]] std::string toString() const;
};

struct Segment {
    platform::Point pt1;
    platform::Point pt2;
};

/// Arithmetic on a grid, chance and plane geometry. Shots are rounded here and replayed on the opponent's
/// device, so the order of the operations is part of the protocol.
/// Whatever takes an increment throws unless it is above 0.
class Math2 final {
public:
    Math2() = delete;

    /// To a multiple of `increment`. `round` takes halves up.
    [[nodiscard]] static double floor(double value, double increment);
    [[nodiscard]] static double ceil(double value, double increment);
    [[nodiscard]] static double round(double value, double increment);

    /// A multiple of `increment` up to `max` included. The grid counts from 0, so the result can be below a `min`
    /// that is not on it.
    [[nodiscard]] static double random(double min, double max, double increment = 1);

    /// A grid value that favours `element`: not at all with a `share` of 0, most with 1.
    /// Throws when the element is outside the range.
    [[nodiscard]] static double random2(double min, double max, double increment, double element, double share);

    /// True a little less often than asked (0.5 gives 10 in 21). The bot is tuned to these odds.
    [[nodiscard]] static bool getRandProbability(double frequency);

    /// Maps the input range linearly onto the output range, and clamps to it.
    [[nodiscard]] static double getProgressionValue(double input, double minIn, double maxIn, double minOut,
                                                    double maxOut);

    [[nodiscard]] static double getAverage(double valueA, double valueB, double weightA, double weightB);

    /// The distance between two points.
    [[nodiscard]] static double getHypotenuse(double x1, double y1, double x2, double y2);

    /// One coordinate of a point on a circle. Throws unless `coordinate` is "x" or "y".
    [[nodiscard]] static double getTrigoCoord(std::string_view coordinate, double angle, double radius,
                                              bool useDegree = false);

    /// The direction from the first point to the second.
    [[nodiscard]] static double getAngle2pt(double x1, double y1, double x2, double y2, bool useDegree = false);

    /// The angle at corner `which` (0 to 2), from the first of the other corners to the second: 0 up to one turn.
    [[nodiscard]] static double getAngle3pt(double x1, double y1, double x2, double y2, double x3, double y3,
                                            int which = 0, bool useDegree = false);

    /// The signed distance from corner `which` to the line through the other two.
    [[nodiscard]] static double getTriangleHeight(double x1, double y1, double x2, double y2, double x3, double y3,
                                                  int which = 0);

    /// Points on one vertical are first moved 0.01 apart each, so that the line has a slope.
    [[nodiscard]] static LinearFunction getLinearFunction(platform::Point& pt1, platform::Point& pt2);

    /// The least-squares line.
    [[nodiscard]] static LinearFunction getRegression(const std::vector<platform::Point>& points);

    /// Whether the point is in the segment's bounding rectangle, edges included.
    [[nodiscard]] static bool isPointInSegRect(platform::Point point, const Segment& segment);

    /// Where the two lines cross; not finite for parallels. Both move a vertical segment as `getLinearFunction` does.
    [[nodiscard]] static platform::Point getIntersectionPoint(Segment& first, Segment& second);
    [[nodiscard]] static bool segmentCross(Segment& first, Segment& second);
};

} // namespace tamblor::framework
