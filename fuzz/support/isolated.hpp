#pragma once

#include <functional>

namespace tamblor::fuzz {

/// Runs the work in a child process, for readers that may run only once per program. The child's coverage
/// counters are copied back so that the fuzzer still learns from each input; a child that dies of a signal,
/// a sanitizer among them, aborts this process, so that the fuzzer keeps the input.
void runIsolated(const std::function<void()>& work);

} // namespace tamblor::fuzz
