#pragma once

#include "platform/strings.hpp"

#include <memory>

namespace tamblor::support {

/// A real HTTP server on a free loopback port. It gives each path a fixed answer and keeps what it receives.
/// A path that has no answer gets status 404.
class LoopbackServer final {
public:
    struct Request {
        std::string method;
        std::string path;
        platform::FormFields fields; ///< Of the query, the form or the multipart body; sorted by name.
        std::string fileName;        ///< Of the uploaded file, whose content is among the fields.
        std::string body;            ///< As it came, fields in the sender's order.
    };

    LoopbackServer();
    ~LoopbackServer();

    /// @param path  begins with "/"
    [[nodiscard]] std::string url(const std::string& path) const;

    /// With a status from 300 to 399, the body is the address to go to.
    void answer(const std::string& path, const std::string& body, int status = 200);

    /// Takes requests for the path and says nothing until the server is destroyed, or until the path gets an
    /// answer, which then goes to the requests held too.
    void staySilent(const std::string& path);

    [[nodiscard]] std::vector<Request> requests() const;

    /// A loopback address at which nothing listens.
    [[nodiscard]] static std::string refusingUrl() { return "http://127.0.0.1:1/"; }

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace tamblor::support
