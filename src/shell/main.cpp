/*
 * Starts the desktop runtime, whose callback registers the shell classes before it makes the
 * document, adds it and starts it.
 */
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "shell/main_interface.hpp"

int main() {
    using namespace tamblor;
    return platform::Runtime::runProgram(platform::Settings::desktop(), [](platform::Stage& stage) {
        shell::registerShellClasses();
        auto document = std::make_shared<shell::MainInterface>();
        stage.addChild(document);
        document->start(stage);
    });
}
