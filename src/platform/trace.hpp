#pragma once

#include <functional>
#include <string_view>

namespace tamblor {

/// Writes one line for the developer. Never pass it a password or a server's reply.
void tr(std::string_view line);

/// Writes one line for the player or the packager on standard error: something failed, and the program goes on.
void warn(std::string_view line);

using TraceSink = std::function<void(std::string_view line)>;

/// A sink for `setTraceSink`: each line on standard error, as it comes.
void traceToStandardError(std::string_view line);

/// Sends the lines of `tr` elsewhere. They are dropped while there is no sink.
/// @return the sink that was in place
TraceSink setTraceSink(TraceSink sink);

/// Sends the lines of `warn` elsewhere. They go to standard error while there is no sink.
/// @return the sink that was in place
TraceSink setWarningSink(TraceSink sink);

} // namespace tamblor
