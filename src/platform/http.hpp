#pragma once

#include "platform/pending.hpp"
#include "platform/strings.hpp"

#include <optional>

namespace tamblor::platform {

struct HttpRequest {
    struct Upload {
        std::string field;
        std::string fileName;
        std::string content;
    };

    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    FormFields fields;            ///< The form of a POST, or added to the query of a GET.
    std::optional<Upload> upload; ///< Makes the request a multipart POST.
};

struct HttpReply {
    int status = 0; ///< 0 when no complete reply came.
    std::string body;
    std::string error; ///< Empty only for a complete reply with a status from 200 to 299.

    [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Requests that never block a frame. Redirects are not followed; certificates and host names are verified.
class Http final {
public:
    Http() = delete;

    /// On the loop's clock, for the whole exchange.
    static constexpr double TIME_LIMIT_MS = 10'000;

    /// Whether it begins with "http://" or "https://".
    [[nodiscard]] static bool isWebAddress(std::string_view url);

    /// Reports once, on a later turn of the loop, and never throws for a failure.
    /// An address that is no web address sends nothing and fails.
    static Pending send(const HttpRequest& request, std::function<void(const HttpReply&)> onDone);

    /// Requests under way.
    [[nodiscard]] static int pendingCount();

    /// For the runtime: moves the requests on and reports the finished ones.
    /// @param waitMs  real time for which it may wait for the network
    static void pump(int waitMs = 0);

    /// For the runtime: drops every request without a report.
    static void cancelAll();
};

} // namespace tamblor::platform
