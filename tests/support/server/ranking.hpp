#pragma once

#include "support/server/wire.hpp"

namespace tamblor::support {

class Accounts;

/// A block of the whole ranking, or the players that the form names.
[[nodiscard]] Json listRanking(const Accounts& accounts, const Form& form);

/// The best players whose nickname contains the text, whatever its ASCII case.
[[nodiscard]] Json searchRanking(const Accounts& accounts, const Form& form);

} // namespace tamblor::support
