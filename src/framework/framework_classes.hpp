#pragma once

namespace tamblor::framework {

/// Lets data name every class of the platform and of the framework by its short name. Call it before any markup or
/// sheet is read.
void registerFrameworkClasses();

} // namespace tamblor::framework
