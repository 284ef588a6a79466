#include "platform/trace.hpp"

#include <fmt/core.h>

#include <utility>

namespace tamblor {
namespace {

TraceSink traceSink;
TraceSink warningSink;

} // namespace

void tr(std::string_view line) {
    if (traceSink) {
        traceSink(line);
    }
}

void warn(std::string_view line) {
    if (warningSink) {
        warningSink(line);
    } else {
        std::fputs(fmt::format("tamblor: {}\n", line).c_str(), stderr);
    }
}

void traceToStandardError(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

TraceSink setTraceSink(TraceSink sink) {
    return std::exchange(traceSink, std::move(sink));
}

TraceSink setWarningSink(TraceSink sink) {
    return std::exchange(warningSink, std::move(sink));
}

} // namespace tamblor
