/*
 * Starts a program with one end of a socket pair as its standard input and output, and lets a test
 * exchange lines with it over the other end. Output gathers in `_unread`: `readMore` appends what
 * arrives, `readLine` cuts lines off the front, and `finish` hands over what is left. `finish`
 * also reaps the child and sets `_id` to 0, which tells the destructor that no process remains to
 * be killed.
 */
#include "support/child_process.hpp"

#include "platform/error.hpp"

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace tamblor::support {
namespace {

/// Only there to end a test that hangs: generous enough for a sanitized build on a busy machine.
constexpr int PATIENCE_MS = 300'000;

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        variables.emplace_back(*variable);
    }
    for (const std::string& change : changes) {
        const std::string prefix = change.substr(0, change.find('=')) + "=";
        // The '=' belongs to the prefix, so a change to "TMP" leaves "TMPDIR=x" alone. A bare
        // "TMP" gives the prefix "TMP=", which it does not start with itself, so it is erased and
        // not added again. Of two changes to one name the later wins.
        std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(prefix); });
        if (change.starts_with(prefix)) {
            variables.push_back(change);
        }
    }
    return variables;
}

// The pointers borrow the memory of `texts`, which must outlive them. The closing null ends the
// list for exec.
std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Options& options) {
    // Prepared before the fork: the test may have threads, and then the child must not allocate.
    std::vector<std::string> changes = {"TMPDIR=" + _temporary.path()};
    changes.insert(changes.end(), options.environment.begin(), options.environment.end());
    const std::vector<std::string> environment = environmentWith(changes);
    const std::vector<char*> variables = pointersTo(environment);
    const std::vector<char*> arguments = pointersTo(command);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (_id = fork()) < 0) {
        throw platform::Error("cannot start " + command.front());
    }
    if (_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copies made by `dup2` lack the close-on-exec flag of the originals, so they survive
        // the exec.
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        if (options.mergeErrors) {
            dup2(ends[1], STDERR_FILENO);
        }
        closefrom(STDERR_FILENO + 1);
        execvpe(arguments[0], arguments.data(), variables.data());
        // Reached only when the exec failed. `_exit` skips the exit handlers and stream buffers
        // inherited from the test.
        _exit(127);
    }
    // With this copy open, reading would never meet the end of the output.
    close(ends[1]);
    _socket = ends[0];
}

ChildProcess::~ChildProcess() {
    if (_id != 0) {
        kill(_id, SIGKILL);
        waitpid(_id, nullptr, 0);
    }
    close(_socket);
}

std::string ChildProcess::built(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

void ChildProcess::writeLine(const std::string& line) const {
    const std::string whole = line + "\n";
    if (send(_socket, whole.data(), whole.size(), MSG_NOSIGNAL) != ssize_t(whole.size())) {
        throw platform::Error("the program no longer reads: " + line);
    }
}

bool ChildProcess::readMore() {
    pollfd readable{_socket, POLLIN, 0};
    if (poll(&readable, 1, PATIENCE_MS) == 0) {
        throw platform::Error("the program stays silent");
    }
    char buffer[4096];
    const ssize_t count = read(_socket, buffer, sizeof buffer);
    _unread.append(buffer, count > 0 ? std::size_t(count) : 0);
    return count > 0;
}

std::optional<std::string> ChildProcess::readLine() {
    while (_unread.find('\n') == std::string::npos) {
        if (!readMore()) {
            return std::nullopt;
        }
    }
    std::string line = _unread.substr(0, _unread.find('\n'));
    _unread.erase(0, line.size() + 1);
    return line;
}

ChildProcess::Result ChildProcess::finish() {
    // Closes one direction only: the program sees the end of its input while its output can still
    // be read.
    shutdown(_socket, SHUT_WR);
    while (readMore()) {
    }
    int status = 0;
    waitpid(std::exchange(_id, 0), &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), std::exchange(_unread, {})};
}

ChildProcess::Result ChildProcess::terminate() {
    kill(_id, SIGTERM);
    return finish();
}

} // namespace tamblor::support
