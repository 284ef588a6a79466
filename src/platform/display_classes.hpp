#pragma once

namespace tamblor::platform {

/// Adds the nodes and filters that markup may name to the `ClassCatalog`.
void addDisplayClasses();

} // namespace tamblor::platform
