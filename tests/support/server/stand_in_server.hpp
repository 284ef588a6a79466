#pragma once

#include "support/server/form.hpp"
#include "support/server/server_settings.hpp"

#include <chrono>
#include <memory>

namespace tamblor::support {

/// A failure that the server stages for some of its next requests.
struct Fault {
    enum Effect {
        Delay,      ///< Handles the request, then holds the reply.
        DropBefore, ///< Changes nothing, and closes the connection without a complete reply.
        DropAfter,  ///< The same, after handling the request.
        Http500,    ///< Changes nothing.
        Garbage,    ///< Changes nothing, and replies `body` with status 200.
    };

    Effect effect = Http500;
    std::string script; ///< As in "sync_init"; empty for any.
    std::string idUser; ///< Empty for anybody.
    int skip = 0;       ///< Matching requests to let through first.
    int count = 1;
    std::string body = "<html>";
    std::chrono::milliseconds delay = std::chrono::hours(1); ///< Real time; `release` cuts it short.
};

struct ReceivedRequest {
    std::string script;
    Form fields; ///< A password is blanked.
};

/// A game server for tests and for trying online play: on 127.0.0.1 only, in memory, on threads of its own.
/// Like the protocol, it authenticates nobody. Any thread may call its members.
class StandInServer final {
public:
    /// Listens from now until destroyed.
    /// @param port  0 for any free one
    /// @throws platform::Error  if the port is taken
    explicit StandInServer(ServerSettings settings = {}, int port = 0);
    ~StandInServer();

    /// As in "http://127.0.0.1:8417/".
    [[nodiscard]] const std::string& address() const;

    /// Does nothing if the id is known.
    void addAccount(const Account& account);
    [[nodiscard]] std::optional<Account> account(const std::string& id) const;

    /// Runs a script directly, unrecorded and past every fault: this is how a test plays the other player.
    ServerReply run(const std::string& script, const Form& form);

    /// When several faults match a request, the one armed first takes it.
    void arm(const Fault& fault);
    /// Sends the replies that are being held now.
    void release();

    /// What has come over HTTP, in order. A request is listed once it is handled, even if its reply is held.
    /// @param script  empty for all
    [[nodiscard]] std::vector<ReceivedRequest> requests(const std::string& script = "") const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace tamblor::support
