#pragma once

namespace tamblor::platform {

/// The value after `elapsed` of `duration`, on the way from `start` to `start + change`.
using Easing = double (*)(double elapsed, double start, double change, double duration);

namespace easing {

double linear(double elapsed, double start, double change, double duration);

/// Quadratic.
double regularIn(double elapsed, double start, double change, double duration);
double regularOut(double elapsed, double start, double change, double duration);
double regularInOut(double elapsed, double start, double change, double duration);

/// Overshoots by a tenth, then settles.
double backIn(double elapsed, double start, double change, double duration);
double backOut(double elapsed, double start, double change, double duration);
double backInOut(double elapsed, double start, double change, double duration);

/// Swings like a spring.
double elasticIn(double elapsed, double start, double change, double duration);
double elasticOut(double elapsed, double start, double change, double duration);
double elasticInOut(double elapsed, double start, double change, double duration);

} // namespace easing
} // namespace tamblor::platform
