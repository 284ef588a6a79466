#pragma once

namespace tamblor::scene {

/// Adds the widgets that markup may name to the `ClassCatalog`: `ShootBar`, `WindBar`, `GameTimer` and
/// `InfoTopKeyValue`, all of the package "game.display".
void registerDisplayClasses();

} // namespace tamblor::scene
