#include "game/engine/physics/angle_resolution.hpp"

#include "game/engine/physics/physics_map.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"

#include <array>
#include <optional>

namespace tamblor::sim {
namespace {

constexpr int N = AngleResolution::WINDOW_SIZE;
constexpr int DIRECTIONS = 8;

using Matrix = std::array<std::array<double, N>, N>; // [row][column]

/// Direction k points k x 45 degrees above the right, in screen coordinates. The diagonal components are
/// what double cosine and negated sine give, which is what the score weights were tuned against.
constexpr std::array<Point, DIRECTIONS> POINTS_CIRCLE = {{
    {1, 0},
    {0.7071067811865476, -0.7071067811865475},
    {0, -1},
    {-0.7071067811865475, -0.7071067811865476},
    {-1, 0},
    {-0.7071067811865477, 0.7071067811865475},
    {0, 1},
    {0.7071067811865474, 0.7071067811865477},
}};

std::optional<std::array<Matrix, DIRECTIONS>>& scoreMatrices() {
    static platform::ServiceState<std::optional<std::array<Matrix, DIRECTIONS>>> matrices;
    return *matrices;
}

/// Where each matrix peaks: the middle of the side, or the corner, that the direction's solid side faces.
Point referencePoint(int k) {
    constexpr double LAST = N - 1;
    constexpr double MIDDLE = (N - 1) / 2.0;
    const std::array<Point, DIRECTIONS> points = {{
        {MIDDLE, LAST},
        {LAST, LAST},
        {LAST, MIDDLE},
        {LAST, 0},
        {MIDDLE, 0},
        {0, 0},
        {0, MIDDLE},
        {0, LAST},
    }};
    return points[static_cast<std::size_t>(k)];
}

Matrix buildMatrix(int k) {
    const Point reference = referencePoint(k);
    // The diagonal normaliser comes from the full size and the axial one from the last index; the
    // tables must stay as they are, or bounces change.
    const double normaliser = k % 2 == 1 ? std::sqrt(2.0 * N * N) : distance({0, 0}, referencePoint(0));
    Matrix matrix{};
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const Point cell{static_cast<double>(x), static_cast<double>(y)};
            matrix[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                1 - distance(reference, cell) / normaliser;
        }
    }
    return matrix;
}

double score(const Matrix& matrix, const PhysicsMap& window) {
    double sumSolid = 0;
    double sumEmpty = 0;
    int solid = 0;
    int empty = 0;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double value = matrix[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (window.get(x, y)) {
                sumSolid += value;
                ++solid;
            } else {
                sumEmpty += value;
                ++empty;
            }
        }
    }
    // An empty list has no mean: 0 / 0 makes the answer NaN, as it should.
    const double meanEmpty = sumEmpty / empty;
    const double meanSolid = sumSolid / solid;
    return (0.5 - meanEmpty) + meanSolid;
}

} // namespace

void AngleResolution::init() {
    std::array<Matrix, DIRECTIONS> matrices{};
    for (int k = 0; k < DIRECTIONS; ++k) {
        matrices[static_cast<std::size_t>(k)] = buildMatrix(k);
    }
    scoreMatrices() = matrices;
}

double AngleResolution::getAngle(const PhysicsMap& window) {
    if (window.width() != N) {
        throw platform::Error("score matrice size " + std::to_string(window.width()) + " is not defined");
    }
    if (!scoreMatrices()) {
        init();
    }
    double sx = 0;
    double sy = 0;
    double total = 0;
    for (int k = 0; k < DIRECTIONS; ++k) {
        const double s = score((*scoreMatrices())[static_cast<std::size_t>(k)], window);
        const Point unit = POINTS_CIRCLE[static_cast<std::size_t>(k)];
        sx += unit.x * s;
        sy += unit.y * s;
        total += s;
    }
    // Dividing by the total matters: a negative one turns the answer by half a turn.
    return exact::atan2(sy / total, sx / total);
}

} // namespace tamblor::sim
