#pragma once

#include <string>
#include <string_view>

namespace tamblor::framework {

/// Calls left in start-up, the match set-up, the terrain, the map renderer, the bot and the controllers mark where
/// time was once measured. The profiler is off: they do nothing.
class Profiler final {
public:
    Profiler() = delete;

    static constexpr bool ENABLED = false;

    // Views, so that a call with literals costs nothing while the profiler is off: the bot's search and the
    // controllers' frame work call these many times a second.
    static void start(std::string_view /*id*/, std::string_view /*group*/ = "root") {}
    static void end(std::string_view /*id*/, std::string_view /*group*/ = "root") {}
    static void endEnterframe() {}
    static void reset() {}

    /// The report, which its callers trace; empty while the profiler is off.
    [[nodiscard]] static std::string getBilan() { return {}; }
};

/// `start` at construction and `end` at destruction, for a span with several ways out.
class ProfilerSpan final {
public:
    explicit ProfilerSpan(std::string_view id, std::string_view group = "root") : _id(id), _group(group) {
        Profiler::start(_id, _group);
    }
    ~ProfilerSpan() { Profiler::end(_id, _group); }
    ProfilerSpan(const ProfilerSpan&) = delete;
    ProfilerSpan& operator=(const ProfilerSpan&) = delete;

private:
    std::string_view _id;
    std::string_view _group;
};

/// One measured span. Nothing makes one while the profiler is off.
class ProfilerObject final {
public:
    ProfilerObject(std::string group, std::string id) : _group(std::move(group)), _id(std::move(id)) {}

    [[nodiscard]] const std::string& group() const { return _group; }
    [[nodiscard]] const std::string& id() const { return _id; }

    double time = 0; ///< Milliseconds.

private:
    std::string _group;
    std::string _id;
};

} // namespace tamblor::framework
