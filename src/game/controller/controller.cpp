/*
 * Sets the two locks: closing one clears the inputs it covers, and opening it restores none of
 * them.
 */
#include "game/controller/controller.hpp"

namespace tamblor::play {

void Controller::setLock(bool locked) {
    _lock = locked;
    if (locked) {
        _userInputInterface.reset();
    }
}

void Controller::setLockMove(bool locked) {
    _lockMove = locked;
    if (locked) {
        _userInputInterface.removeMove();
    }
}

} // namespace tamblor::play
