#pragma once

#include "support/server/form.hpp"
#include "support/server/server_settings.hpp"

#include <memory>

namespace tamblor::support {

/// The game server's rules, without HTTP and without a lock. docs/protocol.md describes its scripts.
class GameService final {
public:
    /// @param address  the base address that registration hands out, ending in "/"
    GameService(ServerSettings settings, const std::string& address);
    ~GameService();

    /// Answers 404 for an unknown script, and 400 for a missing or senseless field.
    /// @param script  its name alone, as in "sync_init"
    ServerReply run(const std::string& script, const Form& form);

    /// Does nothing if the id is known.
    void addAccount(const Account& account);
    [[nodiscard]] std::optional<Account> account(const std::string& id) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace tamblor::support
