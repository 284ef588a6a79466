/*
 * Runs an HTTP server on its own threads, which passes posted forms to a GameService and can fail
 * on purpose. A request goes from serve to answer, where it is recorded, checked against the armed
 * faults and, unless a fault prevents it, run. One mutex guards the service, the faults and the
 * record, for HTTP requests as for direct calls, so scripts run one at a time. A held reply gives
 * the mutex up while it waits for release, the end of its delay or the destructor.
 */
#include "support/server/stand_in_server.hpp"

#include "platform/error.hpp"
#include "platform/strings.hpp"
#include "support/server/game_service.hpp"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tamblor::support {
namespace {

const std::string HOST = "127.0.0.1";

/// Each held reply occupies a thread.
constexpr int THREADS = 32;

/// The script at a path; empty when none could be there.
std::string scriptAt(std::string_view path) {
    constexpr std::string_view FOLDER = "/master/";
    constexpr std::string_view EXTENSION = ".php";
    constexpr std::string_view REGISTRATION = "register_master";
    if (!path.starts_with(FOLDER) || !path.ends_with(EXTENSION)) {
        return "";
    }
    path.remove_prefix(FOLDER.size());
    path.remove_suffix(EXTENSION.size());
    // "/master/master/register_master.php" gives "register_master", while the same script directly
    // under "/master/" gives an empty name.
    if (path == "master/register_master") {
        return std::string(REGISTRATION);
    }
    return path == REGISTRATION ? "" : std::string(path);
}

// Works on a copy, since the caller still needs the password to run the script.
ReceivedRequest withoutPassword(ReceivedRequest request) {
    if (const auto password = request.fields.find("password"); password != request.fields.end()) {
        password->second.clear();
    }
    return request;
}

// A fault whose count is used up stays in the list and is passed over here. A request without
// id_user meets only the faults for anybody.
bool concerns(const Fault& fault, const ReceivedRequest& request) {
    const auto user = request.fields.find("id_user");
    return fault.count > 0 && (fault.script.empty() || fault.script == request.script) &&
           (fault.idUser.empty() || (user != request.fields.end() && user->second == fault.idUser));
}

/// @return the base address
std::string bindPort(httplib::Server& http, int port) {
    // The library's default would let a second server share the port, and half of the players with it.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    http.set_tcp_nodelay(true);
    const int bound = port == 0 ? http.bind_to_any_port(HOST) : (http.bind_to_port(HOST, port) ? port : -1);
    if (bound < 0) {
        throw platform::Error("cannot listen on port " + std::to_string(port));
    }
    return "http://" + HOST + ":" + std::to_string(bound) + "/";
}

} // namespace

struct StandInServer::State {
    // The members are built in the order of their declaration, whatever this list says: binding
    // needs http, and the service needs the address.
    State(ServerSettings settings, int port) : address(bindPort(http, port)), service(std::move(settings), address) {}

    /// Counts the request against every fault that concerns it.
    std::optional<Fault> takeFault(const ReceivedRequest& request) {
        std::optional<Fault> taken;
        for (Fault& fault : faults) {
            if (!concerns(fault, request)) {
                continue;
            }
            // Let A skip 1 and B skip none, both with count 1. The first request lowers A's skip
            // and takes B, the second takes A, and the third passes. A fault that is ready while
            // another is taken keeps its count.
            if (fault.skip > 0) {
                --fault.skip;
            } else if (!taken) {
                --fault.count;
                taken = fault;
            }
        }
        return taken;
    }

    /// Nothing when the connection is to be dropped.
    std::optional<ServerReply> answer(const ReceivedRequest& request) {
        std::unique_lock lock(mutex);
        received.push_back(withoutPassword(request));
        // A copy, because arm may grow the list while a held reply has given up the mutex.
        const std::optional<Fault> fault = takeFault(request);
        if (!fault) {
            return service.run(request.script, request.fields);
        }
        switch (fault->effect) {
        case Fault::Delay: {
            const ServerReply reply = service.run(request.script, request.fields);
            // Waiting unlocks the mutex, so other requests go on. The counter tells a release from
            // a chance wake-up, and frees just the replies held before it: one held at 4 leaves at
            // 5, while one that starts at 5 waits for 6.
            released.wait_for(lock, fault->delay, [this, seen = releases] { return stopping || releases != seen; });
            return reply;
        }
        case Fault::Http500:
            return ServerReply{500, ""};
        case Fault::Garbage:
            return ServerReply{200, fault->body};
        case Fault::DropAfter:
            service.run(request.script, request.fields);
            break;
        case Fault::DropBefore:
            break;
        }
        return std::nullopt;
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        const platform::FormFields fields = platform::decodeForm(request.body);
        const std::optional<ServerReply> reply = answer({scriptAt(request.path), {fields.begin(), fields.end()}});
        if (reply) {
            response.status = reply->status;
            response.set_content(reply->body, reply->status == 200 ? "application/json" : "text/plain");
        } else {
            // Promises a body and fails to write it, which closes the connection.
            response.set_content_provider(1, "application/json", [](auto, auto, httplib::DataSink&) { return false; });
        }
    }

    httplib::Server http;
    const std::string address;
    std::thread listener;

    std::mutex mutex; ///< Guards everything below.
    GameService service;
    std::vector<Fault> faults;
    std::vector<ReceivedRequest> received;
    std::condition_variable released;
    int releases = 0;
    bool stopping = false;
};

StandInServer::StandInServer(ServerSettings settings, int port)
    : _state(std::make_unique<State>(std::move(settings), port)) {
    httplib::Server& http = _state->http;
    // The library owns the returned queue. While 32 replies are held, a further request waits for
    // a thread.
    http.new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
    // An idle connection would hold up the destructor.
    http.set_keep_alive_max_count(1);
    // A path that matches here but that scriptAt turns down is still recorded, with an empty
    // script name.
    http.Post("/master/.{1,64}", [this](const httplib::Request& request, httplib::Response& response) {
        _state->serve(request, response);
    });
    _state->listener = std::thread([&http] { http.listen_after_bind(); });
    // `stop` does nothing to a server that is not running yet.
    while (!http.is_running()) {
        std::this_thread::yield();
    }
}

StandInServer::~StandInServer() {
    {
        const std::lock_guard lock(_state->mutex);
        // Set under the mutex, so that a reply about to wait cannot miss it. This has to come
        // before the join, which would otherwise last as long as the held replies.
        _state->stopping = true;
    }
    _state->released.notify_all();
    _state->http.stop();
    _state->listener.join();
}

// Needs no lock, as the address never changes after construction.
const std::string& StandInServer::address() const {
    return _state->address;
}

void StandInServer::addAccount(const Account& account) {
    const std::lock_guard lock(_state->mutex);
    _state->service.addAccount(account);
}

std::optional<Account> StandInServer::account(const std::string& id) const {
    const std::lock_guard lock(_state->mutex);
    return _state->service.account(id);
}

ServerReply StandInServer::run(const std::string& script, const Form& form) {
    const std::lock_guard lock(_state->mutex);
    return _state->service.run(script, form);
}

void StandInServer::arm(const Fault& fault) {
    const std::lock_guard lock(_state->mutex);
    _state->faults.push_back(fault);
}

void StandInServer::release() {
    const std::lock_guard lock(_state->mutex);
    ++_state->releases;
    _state->released.notify_all();
}

std::vector<ReceivedRequest> StandInServer::requests(const std::string& script) const {
    const std::lock_guard lock(_state->mutex);
    std::vector<ReceivedRequest> found;
    std::ranges::copy_if(_state->received, std::back_inserter(found),
                         [&](const ReceivedRequest& request) { return script.empty() || request.script == script; });
    return found;
}

} // namespace tamblor::support
