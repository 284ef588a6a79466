#pragma once

#include <map>
#include <string>

namespace tamblor::support {

/// The fields of one request, by name.
using Form = std::map<std::string, std::string>;

struct ServerReply {
    int status = 200;
    std::string body;
};

} // namespace tamblor::support
