/*
 * Runs the `zenity` program as a child process and hands the path that it prints to a callback.
 * `choose` builds the command line and starts a Dialog, which spawns the program with its standard
 * output on a pipe. A repeating timer then asks whether the process has ended; only then is the
 * pipe read. A dialog that is cancelled, fails or prints nothing never calls back. Destroying a
 * Dialog kills a program that still runs.
 */
#include "platform/desktop/desktop_services.hpp"
#include "platform/strings.hpp"
#include "platform/timer.hpp"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tamblor::platform {
namespace {

constexpr double POLL_MS = 100;

/// One run of the dialog program, which prints the chosen path. Destroying it closes the dialog.
class Dialog final : public Trackable {
public:
    Dialog(std::vector<std::string> command, FilePicker::Choice onChoice) : _onChoice(std::move(onChoice)) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        _output = ends[0];
        std::vector<char*> arguments;
        for (std::string& word : command) {
            arguments.push_back(word.data());
        }
        arguments.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        if (posix_spawnp(&_process, arguments[0], &actions, nullptr, arguments.data(), environ) == 0) {
            _poll.startRepeating(POLL_MS, {this, &Dialog::poll});
        } else {
            _process = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The child now holds its own copy of the write end. Were this one left open, the pipe
        // would never report its end.
        close(ends[1]);
    }

    ~Dialog() override {
        if (_process != 0) {
            kill(_process, SIGKILL);
            waitpid(_process, nullptr, 0);
        }
        close(_output);
    }

private:
    void poll() {
        int status = 0;
        if (waitpid(_process, &status, WNOHANG) == 0) {
            return;
        }
        // `waitpid` has reaped the child, so the destructor must no longer signal this process id,
        // which the system may reuse.
        _process = 0;
        _poll.stop();
        char line[4096];
        const ssize_t length = read(_output, line, sizeof line);
        if (status == 0 && length > 0) {
            _onChoice(split({line, std::size_t(length)}, "\n").front());
        }
    }

    FilePicker::Choice _onChoice;
    pid_t _process = 0;
    int _output = -1;
    Timer _poll;
};

class DesktopFilePicker final : public FilePicker {
public:
    Pending choose(const std::string& filterName, const std::vector<std::string>& patterns,
                   const Choice& onChoice) override {
        std::vector<std::string> command{"zenity", "--file-selection"};
        if (!patterns.empty()) {
            // "Images" with `*.png` and `*.jpg` gives `--file-filter=Images | *.png *.jpg`.
            command.push_back("--file-filter=" + filterName + " | " + join(patterns, " "));
        }
        _dialog = std::make_shared<Dialog>(std::move(command), onChoice);
        return Pending([this, dialog = std::weak_ptr(_dialog)] {
            // A later `choose` replaces `_dialog`, and the Pending of an earlier one must not
            // close it.
            if (!dialog.expired() && dialog.lock() == _dialog) {
                _dialog.reset();
            }
        });
    }

private:
    std::shared_ptr<Dialog> _dialog; ///< One at a time.
};

} // namespace

std::shared_ptr<FilePicker> makeDesktopFilePicker() {
    return std::make_shared<DesktopFilePicker>();
}

} // namespace tamblor::platform
