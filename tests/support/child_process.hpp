#pragma once

#include "support/temporary_folder.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tamblor::support {

/// A program that a test runs and talks to by lines. It is killed with this object, or with the test. Its temporary
/// files go to a folder of its own (`TMPDIR`), removed with this object, so that a kill leaves none behind.
class ChildProcess final {
public:
    struct Options {
        /// "NAME=value" sets a variable of the inherited environment, and "NAME" removes it.
        std::vector<std::string> environment;

        /// Whether standard error comes with the output, rather than going to the test's own.
        bool mergeErrors = false;
    };

    struct Result {
        int status; ///< The exit status, or 128 plus the signal.
        std::string output;
    };

    /// @param command  a program on the path or given by its own, then its arguments; no shell is involved
    ChildProcess(const std::vector<std::string>& command, const Options& options);
    explicit ChildProcess(const std::vector<std::string>& command) : ChildProcess(command, {}) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// The path of one of this project's programs, which are built beside the tests.
    [[nodiscard]] static std::string built(const std::string& name);

    [[nodiscard]] int id() const { return _id; }

    void writeLine(const std::string& line) const;

    /// Without its line break; nothing at the end of the output. Throws when the program stays silent for minutes.
    [[nodiscard]] std::optional<std::string> readLine();

    /// Ends the program's input, reads the rest of its output and waits for it to exit.
    Result finish();

    /// Asks the program to end, as closing its window does, then finishes.
    Result terminate();

private:
    bool readMore();

    TemporaryFolder _temporary; ///< Outlives the program: the destructor waits for it first.
    int _id = 0;
    int _socket = -1; ///< Both its input and its output.
    std::string _unread;
};

} // namespace tamblor::support
