#pragma once

namespace tamblor::framework {

/// Lets data name the classes of this folder.
void addStateClasses();

} // namespace tamblor::framework
