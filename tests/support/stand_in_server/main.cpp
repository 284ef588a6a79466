#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "support/server/stand_in_server.hpp"

#include <charconv>
#include <csignal>
#include <iostream>

namespace {

using namespace tamblor;

struct Options {
    std::uint16_t port = 8417; ///< Where the game looks for a local server.
    bool bot = true;
};

// The end test refuses trailing text such as "80a"; a number above 65535 already fails as out of
// range for the type.
bool readPort(std::string_view text, std::uint16_t& port) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), port);
    return error == std::errc() && end == text.end();
}

Options readOptions(const std::vector<std::string_view>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--no-bot") {
            // The order of the tests matters: `++i` moves on to the value only after "--port" has
            // matched, and the size is checked before that value is read. If the option is
            // repeated, the last port counts.
            options.bot = false;
        } else if (arguments[i] != "--port" || ++i == arguments.size() || !readPort(arguments[i], options.port)) {
            throw platform::Error("usage: stand_in_server [--port N] [--no-bot]");
        }
    }
    return options;
}

std::vector<std::string> shippedMaps() {
    const platform::Runtime runtime;
    return support::readLevelMaps(platform::Files::read("xml/maps.xml"));
}

void serveUntilInterrupted(const Options& options) {
    // Blocked before any thread starts, so that only `sigwait` receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    support::ServerSettings settings = {.maps = shippedMaps()};
    if (options.bot) {
        settings.bot.emplace();
    }
    const support::StandInServer server(std::move(settings), options.port);
    std::cout << server.address() << std::endl;

    int received = 0;
    // Returning from here destroys the server, which dying from the signal would skip.
    sigwait(&signals, &received);
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        serveUntilInterrupted(readOptions({argv + 1, argv + argc}));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
