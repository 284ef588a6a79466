#pragma once

namespace tamblor::framework {

/// Lets data name the classes of this folder.
void addTextClasses();

} // namespace tamblor::framework
