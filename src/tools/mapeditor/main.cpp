/*
 * Opens a desktop window with the map editor as its scene; the online constants are set before the
 * editor starts.
 */
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "tools/mapeditor/map_generator_main.hpp"

#include "net/online_const.hpp"
#include "records/const.hpp"

// The map editor: a window of its own, with the desktop's clipboard.
int main() {
    using namespace tamblor;
    platform::Settings settings = platform::Settings::desktop();
    settings.window = platform::Settings::Window::Plain;
    settings.title = "Tamblor map editor";
    settings.width = 1280;
    settings.height = 480;
    // The lambda keeps a copy of this pointer, because the editor's listeners hold a bare this.
    auto editor = std::make_shared<mapeditor::MapGeneratorMain>();
    return platform::Runtime::runProgram(settings, [editor](platform::Stage& stage) {
        net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        stage.addChild(editor);
        editor->start(stage);
    });
}
