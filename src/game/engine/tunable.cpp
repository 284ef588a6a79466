#include "game/engine/tunable.hpp"

#include "net/online_const.hpp"
#include "platform/numeric.hpp"
#include "records/const.hpp"

namespace tamblor::sim {
namespace {

/// Wider than any sensible setting; beyond it a value would send projectiles off into nowhere.
constexpr double TUNABLE_LIMIT = 100;

bool isSensible(double value) {
    return value >= -TUNABLE_LIMIT && value <= TUNABLE_LIMIT;
}

} // namespace

double readTunable(std::string_view key) {
    const double value = platform::parseNumber(net::OnlineConst::get(key));
    if (isSensible(value)) {
        return value;
    }
    return platform::parseNumber(records::Const::defaultOnlineConst(key));
}

} // namespace tamblor::sim
