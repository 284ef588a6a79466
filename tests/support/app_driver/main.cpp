// The game without a window, steered line by line on standard input; one JSON answer per line on standard output.
#include "support/driver/app_driver.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using tamblor::support::AppDriver;
    AppDriver::Options options;
    options.fromEnvironment = true;
    options.server.clear(); // the shipped address, as the game has it
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--seed") {
            options.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (flag == "--device") {
            options.device = value;
        } else if (flag == "--server") {
            options.server = value;
        } else {
            std::cerr << "unknown option " << flag << "\n";
            return 2;
        }
    }
    try {
        AppDriver driver(options);
        std::string line;
        while (std::getline(std::cin, line)) {
            std::cout << driver.run(line).dump() << std::endl;
            if (driver.startupError()) {
                // As the game does: one line, and the program ends.
                std::cerr << *driver.startupError() << "\n";
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
