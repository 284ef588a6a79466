#pragma once

#include <string>

namespace tamblor::framework {

/// Calls left in start-up, the match set-up, the terrain, the map renderer, the bot and the controllers mark where
/// time was once measured. The profiler is off: they do nothing.
class Profiler final {
public:
    Profiler() = delete;

    static constexpr bool ENABLED = false;

    static void start(const std::string& /*id*/, const std::string& /*group*/ = "root") {}
    static void end(const std::string& /*id*/, const std::string& /*group*/ = "root") {}
    static void endEnterframe() {}
    static void reset() {}

    /// The report, which its callers trace; empty while the profiler is off.
    [[nodiscard]] static std::string getBilan() { return {}; }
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
