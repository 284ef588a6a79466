#pragma once

#include <stdexcept>

namespace tamblor::platform {

/// A programming or data error. Its message names the value at fault.
/// During start-up it ends the program; later the loop logs it and goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tamblor::platform
