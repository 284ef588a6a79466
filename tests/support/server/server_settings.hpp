#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tamblor::support {

struct Account {
    std::string id;
    std::string password;
    std::string nickname;
    int points = 1000;
    int won = 0;
    int lost = 0;
    int shots = 0;
    int shares = 0; ///< Those that were rewarded.
    std::string created = "2000-01-01";
};

/// An opponent that the server offers as a player. The client plays its turns.
struct Bot {
    Account account = {.id = "bot", .nickname = "Coconut"};
    double skill = 0.3;
    int step = 3; ///< The poll of the waiting list at which a lone player gets it.
};

/// The map record of ten equal towers.
/// @param wind  "0" for a fixed calm; when empty, each client draws its own
[[nodiscard]] std::string flatMap(const std::string& wind = "");

/// The map records of the levels in the text of a maps file, without their fixed winds.
/// @throws platform::Error  if it cannot be read or holds no level
[[nodiscard]] std::vector<std::string> readLevelMaps(const std::string& xml);

/// Milliseconds since 1970.
[[nodiscard]] std::int64_t systemTimeMs();

struct ServerSettings {
    std::vector<std::string> maps = {flatMap()}; ///< Dealt in turn, and sent unchecked.
    std::vector<Account> accounts;               ///< Registered from the start, in this order.
    std::optional<Bot> bot;
    int bonus = 50;
    int malus = -50; ///< Negative: clients add it.
    int draw = 0;
    int repeatWind = -1; ///< Or 1 and up, never 0.
    int levelSlicePoints = 1000;
    int maxLocalPoints = 2000;
    std::map<std::string, std::string> onlineConstants = {{"wi_id", ""}, {"wi_desc", ""}};
    std::function<std::int64_t()> clockMs = systemTimeMs; ///< Called from the server's threads.
};

} // namespace tamblor::support
