/*
 * Passes each line to a replaceable sink, one for developer traces and one for warnings. Without a
 * sink, traces are dropped but warnings still reach standard error. Both sinks live in one shared
 * state.
 */
#include "platform/trace.hpp"

#include "platform/service_state.hpp"

#include <fmt/core.h>

#include <utility>

namespace tamblor {
namespace {

using platform::ServiceState;

struct Sinks {
    TraceSink trace;
    TraceSink warning;
};

Sinks& sinks() {
    // Never destroyed: a line may still be written while the other services go at exit.
    static auto& instance = *new ServiceState<Sinks>;
    return *instance;
}

} // namespace

void tr(std::string_view line) {
    if (const TraceSink& sink = sinks().trace) {
        sink(line);
    }
}

void warn(std::string_view line) {
    if (const TraceSink& sink = sinks().warning) {
        sink(line);
    } else {
        std::fputs(fmt::format("tamblor: {}\n", line).c_str(), stderr);
    }
}

void traceToStandardError(std::string_view line) {
    // Written by length, since a string view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

TraceSink setTraceSink(TraceSink sink) {
    // The old sink is handed back so that a caller can restore it later.
    return std::exchange(sinks().trace, std::move(sink));
}

TraceSink setWarningSink(TraceSink sink) {
    return std::exchange(sinks().warning, std::move(sink));
}

} // namespace tamblor
