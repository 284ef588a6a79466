#pragma once

namespace tamblor::framework {

/// Lets data name the classes of this folder.
void addMarkupClasses();

} // namespace tamblor::framework
