#include "game/engine/tunable.hpp"

#include "net/online_const.hpp"
#include "platform/numeric.hpp"
#include "records/const.hpp"

#include <cmath>

namespace tamblor::sim {

double readTunable(std::string_view key) {
    const double value = platform::parseNumber(net::OnlineConst::get(key));
    if (std::isfinite(value)) {
        return value;
    }
    // A text that is no number, or one beyond a double's range, would turn every position that it reaches
    // into NaN, and a shot that never hits and never leaves the map.
    return platform::parseNumber(records::Const::defaultOnlineConst(key));
}

} // namespace tamblor::sim
