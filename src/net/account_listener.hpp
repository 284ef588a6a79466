#pragma once

#include <string>

namespace tamblor::net {

/// The screens that show the player's account. Register them with `ServerInterface::setListener`.
class AccountListener {
public:
    virtual ~AccountListener() = default;

    /// The stored values, as plain texts.
    virtual void updateInfoUser(const std::string& nickname, const std::string& rank, const std::string& total,
                                const std::string& points, int level) = 0;

    virtual void setLockWeaponNumbers(int pointsPerLevel) = 0;

    /// @param label     HTML, in which the nickname is already escaped
    /// @param password  plain text
    virtual void setDisplayPassword(const std::string& label, const std::string& password) = 0;
};

} // namespace tamblor::net
