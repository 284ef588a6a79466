#pragma once

#include "platform/trace.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tamblor::framework {

/// Copies traced lines into the markup's zone "trace_zone_text", when the markup has one and the copy is on.
/// Every line also goes to the developer trace output.
class TraceZone final {
public:
    TraceZone() = delete;

    static constexpr double DOUBLE_CLICK_MS = 250;

    /// Makes `tr` pass through `traceMsg`, in front of the sink in place. Call it once.
    /// @param debugTrace    copies each line into the zone as well
    /// @param debugConsole  a double click on the stage, two clicks less than 250 ms apart, shows and hides the zone
    ///                      and the row of debug buttons
    static void install(bool debugTrace, bool debugConsole);

    static void traceMsg(std::string_view message);

    /// The text gathered so far, as HTML lines.
    [[nodiscard]] static const std::string& text();

    /// Forgets the zone and the text; the sink and the two switches stay.
    static void reset();

private:
    static void bind();
    static void onStageClick();
};

} // namespace tamblor::framework
