/*
 * Keeps the held codes as a list without duplicates, in the order they were added, beside the aim
 * angle; each query searches that list.
 */
#include "game/inputs/user_input_interface.hpp"

#include <algorithm>

namespace tamblor::sim {

void UserInputInterface::reset() {
    _codes.clear();
}

void UserInputInterface::removeMove() {
    for (const std::string_view code : {UserInput::JUMP, UserInput::LEFT, UserInput::RIGHT}) {
        remove(code);
    }
}

void UserInputInterface::add(std::string_view code) {
    if (!holds(code)) {
        _codes.emplace_back(code);
    }
}

void UserInputInterface::remove(std::string_view code) {
    // Does nothing when the code is not held.
    std::erase(_codes, code);
}

std::string UserInputInterface::toString() const {
    std::string text;
    for (std::size_t i = 0; i < _codes.size(); ++i) {
        // Holding `il` then `if` gives "il, if" before the angle.
        text += (i == 0 ? "" : ", ") + _codes[i];
    }
    return text + ", _angleShoot : " + platform::numberToText(_angleShoot);
}

bool UserInputInterface::holds(std::string_view code) const {
    return std::ranges::find(_codes, code) != _codes.end();
}

} // namespace tamblor::sim
