#pragma once

namespace tamblor::shell {

/// Whether the hosting page can carry out what only it can do (shares, wall posts, invitations and notifications to
/// friends): on a computer that runs inside such a page. Phones share and rate through their store instead.
[[nodiscard]] bool hostingPageServes();

} // namespace tamblor::shell
