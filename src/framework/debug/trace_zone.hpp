#pragma once

#include "platform/trace.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tamblor::framework {

/// Copies traced lines into the markup's zone "trace_zone_text", when the markup has one and `debugTrace` is on.
/// Every line also goes to the developer trace output.
class TraceZone final {
public:
    TraceZone() = delete;

    /// Off in the game: lines go to the trace output alone. `debugConsole` makes a double click on the stage,
    /// two clicks less than 250 ms apart, show and hide the zone and the row of debug buttons.
    static inline bool debugTrace = false;
    static inline bool debugConsole = false;
    static constexpr double DOUBLE_CLICK_MS = 250;

    /// Makes `tr` pass through `traceMsg`, in front of the sink in place.
    static void install();

    static void traceMsg(std::string_view message);

    /// The text gathered so far, as HTML lines.
    [[nodiscard]] static const std::string& text();

    /// Forgets the zone and the text.
    static void reset();

private:
    static void bind();
    static void onStageClick();
};

} // namespace tamblor::framework
