/*
 * Serves canned answers over real HTTP from a thread of its own, while the test sets the answers
 * and reads back the requests. Both sides meet in one state under a single mutex. A request is
 * recorded first, then waits for as long as its path is silent; a new answer or the destructor
 * wakes it.
 */
#include "support/loopback_server.hpp"

#include <httplib.h>

namespace tamblor::support {

struct LoopbackServer::State {
    struct Answer {
        std::string body;
        int status = 404;
        bool silent = false;
    };

    void handle(const httplib::Request& in, httplib::Response& out) {
        Request request{in.method, in.path, {in.params.begin(), in.params.end()}, "", in.body};
        for (const auto& [name, part] : in.files) {
            request.fields.emplace_back(name, part.content);
            request.fileName += part.filename;
        }
        std::unique_lock lock(mutex);
        // Recorded before the wait, so that a test can see a request that is still held.
        requests.push_back(request);
        // Waiting gives up the mutex, so other requests and answer() can go on meanwhile. The
        // lookup gives an unknown path a default entry, which is not silent and has status 404.
        closed.wait(lock, [&] { return !answers[in.path].silent || closing; });
        const Answer answer = answers[in.path];
        if (answer.status / 100 == 3) {
            out.set_redirect(answer.body, answer.status);
        } else {
            out.status = answer.status;
            out.set_content(answer.body, "text/plain");
        }
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable closed;
    bool closing = false;
    std::map<std::string, Answer> answers;
    std::vector<Request> requests;
};

LoopbackServer::LoopbackServer() : _state(std::make_unique<State>()) {
    const auto handler = [this](const httplib::Request& in, httplib::Response& out) { _state->handle(in, out); };
    _state->server.Get(".*", handler).Post(".*", handler);
    _state->port = _state->server.bind_to_any_port("127.0.0.1");
    _state->thread = std::thread([this] { _state->server.listen_after_bind(); });
    // A server that is stopped before it runs would listen for ever.
    while (!_state->server.is_running()) {
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    {
        // Under the mutex, so that a handler between its check and its sleep cannot miss the
        // wake-up. One left waiting would keep the join below from returning.
        const std::lock_guard lock(_state->mutex);
        _state->closing = true;
    }
    _state->closed.notify_all();
    _state->server.stop();
    _state->thread.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_state->port) + path;
}

void LoopbackServer::answer(const std::string& path, const std::string& body, int status) {
    {
        const std::lock_guard lock(_state->mutex);
        // Replaces the whole entry, which also ends a silence set by staySilent().
        _state->answers[path] = {body, status};
    }
    _state->closed.notify_all();
}

void LoopbackServer::staySilent(const std::string& path) {
    const std::lock_guard lock(_state->mutex);
    _state->answers[path].silent = true;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

} // namespace tamblor::support
