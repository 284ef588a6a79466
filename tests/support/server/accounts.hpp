#pragma once

#include "support/server/server_settings.hpp"
#include "support/server/wire.hpp"

#include <deque>

namespace tamblor::support {

/// The players, their order in the ranking, and the scripts that concern one account.
/// Accounts are never removed, so references to them stay valid.
class Accounts final {
public:
    /// @param settings  outlives this object
    /// @param address   the server's base address, which registration hands out
    Accounts(const ServerSettings& settings, std::string address);

    /// Registers the account, unless its id is known.
    /// @return the account of that id
    Account& add(const Account& account);

    /// Null for an unknown id.
    [[nodiscard]] Account* find(const std::string& id);
    [[nodiscard]] bool isBot(const Account& account) const;
    [[nodiscard]] int count() const;

    /// Highest points first, then by registration.
    [[nodiscard]] std::vector<const Account*> ranked() const;
    /// From 1.
    [[nodiscard]] int rankOf(const Account& account) const;

    /// What an opponent is told of the account.
    [[nodiscard]] Json profile(const Account& account) const;

    Json registerUser(const Form& form);
    Json sync(const Form& form);
    Json login(const Form& form);
    Json checkId(const Form& form);
    Json updateNickname(const Form& form);
    Json share(const Form& form);

private:
    [[nodiscard]] Json standing(const Account& account) const;
    [[nodiscard]] Json career(const Account& account) const;
    [[nodiscard]] Json globals() const;

    const ServerSettings& _settings;
    std::string _address;
    std::deque<Account> _accounts; ///< In order of registration.
};

} // namespace tamblor::support
