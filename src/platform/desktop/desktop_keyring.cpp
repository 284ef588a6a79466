/*
 * Looks up and stores secrets through libsecret without blocking the calling thread. Each call
 * becomes a task on a detached thread of its own, and each task first waits for the one before it,
 * so the keyring sees them in order. A timer on the calling side watches the oldest lookup and
 * answers it when its result is ready or its time is up. Names stored in this run bypass the
 * keyring: the base class answers them.
 */
#include "platform/desktop/desktop_services.hpp"
#include "platform/loop.hpp"
#include "platform/timer.hpp"

#include <libsecret/secret.h>

#include <future>
#include <list>
#include <set>
#include <thread>

namespace tamblor::platform {
namespace {

using Secret = std::optional<std::string>;

constexpr double PATIENCE_MS = 2000;
constexpr double POLL_MS = 20;

const SecretSchema SCHEMA = {
    "example.tamblor.Account", SECRET_SCHEMA_NONE, {{"store", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

Secret readSecret(const std::string& name) {
    gchar* text = secret_password_lookup_sync(&SCHEMA, nullptr, nullptr, "store", name.c_str(), nullptr);
    // The text is copied before libsecret's own is freed. It is null when nothing matches and when
    // the call fails, and both give no secret.
    Secret secret = text ? Secret(text) : std::nullopt;
    secret_password_free(text);
    return secret;
}

void writeSecret(const std::string& name, const Secret& secret) {
    if (secret) {
        secret_password_store_sync(&SCHEMA, SECRET_COLLECTION_DEFAULT, "Tamblor account", secret->c_str(), nullptr,
                                   nullptr, "store", name.c_str(), nullptr);
    } else {
        secret_password_clear_sync(&SCHEMA, nullptr, nullptr, "store", name.c_str(), nullptr);
    }
}

/// A call on a bus that does not answer can hang for ever, so each runs on a thread that nobody waits for.
/// The base class keeps what this run has stored.
class DesktopKeyring final : public Keyring {
public:
    ~DesktopKeyring() override {
        // Time for a write just before closing to arrive.
        if (_last.valid()) {
            // The last task waits for all before it, so this one wait covers every queued write.
            _last.wait_for(std::chrono::milliseconds(300));
        }
    }

    void lookup(const std::string& name, Answer answer) override {
        if (_stored.contains(name)) {
            Keyring::lookup(name, std::move(answer));
            return;
        }
        _lookups.push_back(
            {enqueue([name] { return readSecret(name); }), Loop::nowMs() + PATIENCE_MS, std::move(answer)});
        _poll.startRepeating(POLL_MS, [this] { answerFirst(); });
    }

    void store(const std::string& name, const Secret& secret) override {
        Keyring::store(name, secret);
        _stored.insert(name);
        enqueue([name, secret] {
            writeSecret(name, secret);
            return secret;
        });
    }

private:
    struct Lookup {
        std::shared_future<Secret> result;
        double deadlineMs;
        Answer answer;
    };

    /// Calls run in the order in which they were asked for.
    std::shared_future<Secret> enqueue(std::function<Secret()> call) {
        // The task captures copies and never `this`, so its thread may outlive the keyring.
        std::packaged_task<Secret()> task([previous = _last, call = std::move(call)] {
            if (previous.valid()) {
                previous.wait();
            }
            return call();
        });
        // The future must be taken first, since the move into the thread leaves `task` empty.
        _last = task.get_future().share();
        std::thread(std::move(task)).detach();
        return _last;
    }

    void answerFirst() {
        const bool ready = _lookups.front().result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!ready && Loop::nowMs() < _lookups.front().deadlineMs) {
            return;
        }
        // Taken off the list before the answer runs, which may itself call `lookup` and start the
        // timer again.
        const Lookup done = std::move(_lookups.front());
        _lookups.pop_front();
        if (_lookups.empty()) {
            _poll.stop();
        }
        done.answer(ready ? done.result.get() : std::nullopt);
    }

    std::set<std::string> _stored;
    std::shared_future<Secret> _last;
    std::list<Lookup> _lookups;
    Timer _poll;
};

} // namespace

std::shared_ptr<Keyring> makeDesktopKeyring() {
    return std::make_shared<DesktopKeyring>();
}

} // namespace tamblor::platform
