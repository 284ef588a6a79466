/*
 * Brings the program from an empty stage to a running interface through a chain of completion
 * events. `_step` names the stage reached: a handler moves it on, does its part and starts the
 * work whose completion calls the next handler. From the atlas to the images, a handler leaves at
 * once when `_step` is not the one it expects, so a repeated event cannot run a step twice. Files
 * are loaded under keys, and the later steps fetch them by the same keys. The order matters:
 * classes come before the markup, the markup before the layout, and the states after both.
 */
#include "shell/main_interface.hpp"

#include "events/iddle_detection.hpp"
#include "framework/asxml/asxml.hpp"
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/debug/debug_aids.hpp"
#include "framework/debug/profiler.hpp"
#include "framework/debug/trace_zone.hpp"
#include "framework/delay_manager.hpp"
#include "framework/device_type.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/framework_classes.hpp"
#include "framework/image_loader.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/screen_size.hpp"
#include "framework/sound_player.hpp"
#include "framework/states/deep_link_bridge.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/states/state_event.hpp"
#include "framework/states/state_parser.hpp"
#include "framework/text/text.hpp"
#include "framework/text/text_stylesheet_converter.hpp"
#include "framework/url_loader_manager.hpp"
#include "game/assets/atlas_lib.hpp"
#include "game/display/display_classes.hpp"
#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/gpu_stage_init.hpp"
#include "net/ads_utils.hpp"
#include "platform/class_info.hpp"
#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/library.hpp"
#include "platform/loop.hpp"
#include "platform/picture.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"
#include "platform/text/fonts.hpp"
#include "platform/text/text_field.hpp"
#include "platform/trace.hpp"
#include "platform/xml.hpp"
#include "records/const.hpp"
#include "records/data_global.hpp"
#include "records/level_color.hpp"
#include "records/level_file.hpp"
#include "records/screen_size_derir.hpp"
#include "shell/ascode_game.hpp"
#include "shell/ascode_local_mode.hpp"
#include "shell/ascode_main.hpp"
#include "shell/ascode_ranking.hpp"
#include "shell/ascode_state.hpp"
#include "shell/ascode_weapon.hpp"
#include "shell/init_process.hpp"
#include "shell/menu_assets.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;
using framework::URLLoaderManager;

// These flags are kept outside the document, so that the static `debugMode` can answer without an
// instance.
struct State {
    bool debug = false;
    // Set before the trace zone is installed. While it holds, another pass through `onAtlasReady`
    // leaves the trace sink and the zone as they are.
    bool traceZoneInstalled = false;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

/// The markup's classes, in the order of their registration.
constexpr std::string_view MARKUP_CLASSES[] = {
    "platform.Sprite",
    "platform.Clip",
    "framework.layoutengine.LayoutSprite",
    "framework.display.InterfaceSprite",
    "platform.TextField",
    "framework.asxml.DynamicStateDef",
    "framework.ConstantesProvider",
    "framework.asxml.ASXMLTracer",
    "framework.display.Image",
    "framework.text.Text",
    "framework.text.TextInputNative",
    "framework.display.Skin",
    "framework.behaviours.Scrollbar",
    "framework.display.TouchButton",
    "framework.display.DisplayText",
    "platform.filters.DropShadowFilter",
    "platform.filters.GlowFilter",
    "framework.behaviours.HLayout",
    "framework.behaviours.VLayout",
    "framework.behaviours.GridLayout",
    "framework.behaviours.TouchSlider",
    "framework.behaviours.Spacer",
    "framework.behaviours.Form",
    "framework.behaviours.Menu",
    "framework.effects.Effect",
    "framework.effects.MEffect",
    "framework.effects.FadeEffect",
    "framework.effects.RotationEffect",
    "framework.effects.SlideEffect",
    "framework.effects.SlideFadeEffect",
    "framework.effects.ZoomEffect",
    "framework.effects.ToogleEffect",
    "framework.SoundPlayer",
    "shell.Window",
    "game.display.ShootBar",
    "game.display.WindBar",
    "game.display.GameTimer",
    "shell.BackgroundUI",
    "shell.AnimLoading",
    "game.display.InfoTopKeyValue",
    "shell.ASCodeMain",
    "shell.ASCodeGame",
    "shell.ASCodeLocalMode",
    "shell.ASCodeState",
    "shell.ASCodeRanking",
    "shell.ASCodeWeapon",
};

/// The press sound of every button, or the one that its `cdata` names.
void playPressSound(framework::TouchButton& button) {
    // The sound may be absent or turn into an empty text, and both fall through to the default. A
    // `cdata` sound of "x.mp3" plays "sound/ui/x.mp3".
    const platform::Value sound = button.cdata().getProperty("sound");
    if (!sound.isNothing() && !sound.toText().empty()) {
        framework::SoundPlayer::play("sound/ui/" + sound.toText(), 1);
        return;
    }
    framework::SoundPlayer::play("sound/ui/btn_big.mp3", 0.7);
}

// Turns a missing key into an error, so that callers can parse the text without testing for it.
std::string requireData(std::string_view key) {
    std::optional<std::string> data = URLLoaderManager::getData(key);
    if (!data) {
        throw platform::Error("key " + std::string(key) + " doesn't exist");
    }
    return *data;
}

/// Runs a step that reads one data file, so that its error names the file.
template <class Work>
void readingFile(std::string_view file, Work work) {
    // Calls may nest. An error raised while effects.css is read inside the states step gets the
    // effects name from the inner call and the states name in front of it from the outer one, so
    // the message shows both files.
    try {
        work();
    } catch (const std::exception& error) {
        const std::string message = error.what();
        if (message.find(file) != std::string::npos) {
            // The message names the file already, and the bare rethrow keeps the error's own type.
            // The wrapped form below is a `platform::Error` whatever was thrown.
            throw;
        }
        throw platform::Error(std::string(file) + ": " + message);
    }
}

/// The levels and their colours are read only when a match or the launch needs them: a bad record is refused here,
/// so that it ends start-up instead of a match or the first nickname.
void checkLevelsAndColours() {
    const std::vector<records::LevelText> levels = records::readLevelFile(requireData("maps"));
    // Every button of the practice list opens its level once the progress reaches it, and the stored progress opens
    // none past the list's last: a level short would be an empty match screen when its button opens.
    if (levels.size() < static_cast<std::size_t>(ASCodeLocalMode::NB_MAP)) {
        throw platform::Error(fmt::format("xml/maps.xml has {} level{}, and the practice list needs {}", levels.size(),
                                          levels.size() == 1 ? "" : "s", ASCodeLocalMode::NB_MAP));
    }
    // Each level is parsed for its errors alone and the result is dropped. A file with more levels
    // than the practice list needs is accepted, and the extra ones are parsed too.
    for (std::size_t index = 0; index < levels.size(); ++index) {
        (void)records::readLevel(levels[index], static_cast<int>(index));
    }
    records::LevelColor::checkColors(requireData("gamedata"));
}

// Walks the markup depth first and gathers the classes of boxes that no rule of the sheet covers.
// A `behaviours` element is passed over with all that it holds, because its children are not boxes
// of the layout.
void collectUnstyled(pugi::xml_node element, const framework::StyleSheet2& sheet, std::vector<std::string>& unstyled) {
    for (const pugi::xml_node child : platform::elementsOf(element)) {
        if (std::string_view(child.name()) == "behaviours") {
            continue;
        }
        const std::string className = child.attribute("class").value();
        // An element whose children are only `behaviours` counts as a leaf here, and is not
        // reported. One rule is enough for a box: by its class, by its id or by its name.
        const bool holdsElements = std::ranges::any_of(platform::elementsOf(child), [](pugi::xml_node inner) {
            return std::string_view(inner.name()) != "behaviours";
        });
        // A box of the layout has its rule; a leaf with a class may be placed by its parent, its own x and y, or
        // not at all, and its class is then only a name to find it by.
        if (!className.empty() && holdsElements && !sheet.getStyle("." + className) &&
            !sheet.getStyle("#" + std::string(child.attribute("id").value())) &&
            !sheet.getStyle("*" + std::string(child.attribute("name").value())) &&
            std::ranges::find(unstyled, className) == unstyled.end()) {
            // Listed once however many boxes use it, in the order of the markup.
            unstyled.push_back(className);
        }
        // Goes down whatever the outcome for the element itself: a box with a rule may hold one
        // without.
        collectUnstyled(child, sheet, unstyled);
    }
}

/// An empty or cut layout sheet is read without a fault, and leaves the boxes of the markup piled at the corner.
void checkLayoutCoversMarkup(std::string_view markup, std::string_view layout) {
    // The optional lets the document be built inside the `try` and still be used after it.
    std::optional<platform::XmlDocument> document;
    try {
        document.emplace(markup, "interface-runtime/main.xml");
    } catch (const platform::Error&) {
        return; // Text that includes other files: the builder has read it, and it is not checked here.
    }
    // A sheet of its own, parsed for this check alone. The layout engine is given the same text
    // separately.
    framework::StyleSheet2 sheet;
    sheet.parseCSS(layout);
    std::vector<std::string> unstyled;
    collectUnstyled(document->root(), sheet, unstyled);
    if (unstyled.empty()) {
        return;
    }
    std::string names;
    // At most three names are written out. Five classes a to e give ".a, .b, .c and 2 more".
    for (std::size_t i = 0; i < unstyled.size() && i < 3; ++i) {
        names += (i == 0 ? "." : ", .") + unstyled[i];
    }
    if (unstyled.size() > 3) {
        names += " and " + std::to_string(unstyled.size() - 3) + " more";
    }
    throw platform::Error("interface-runtime/layout.css has no rule for the classes of the markup " + names);
}

} // namespace

std::span<const std::string_view> markupClasses() {
    return MARKUP_CLASSES;
}

// The catalogue must be filled first, which `registerShellClasses` does from `main`. The first
// missing name throws, and the names before it stay registered.
void registerMarkupClasses() {
    for (std::string_view name : MARKUP_CLASSES) {
        const platform::ClassInfo* info = platform::ClassCatalog::find(name);
        if (!info) {
            throw platform::Error("the markup class \"" + std::string(name) + "\" is not defined");
        }
        framework::ASXML::registerClass(*info);
    }
}

// Fills the catalogue only; `registerMarkupClasses` later hands the listed names to the markup
// builder. `MainLoadingScreen` is catalogued here but is not in that list, since the document
// makes it directly.
void registerShellClasses() {
    framework::registerFrameworkClasses();
    scene::registerDisplayClasses();
    for (const platform::ClassInfo* info :
         {&ASCodeState::reflection(), &ASCodeMain::reflection(), &ASCodeGame::reflection(),
          &ASCodeLocalMode::reflection(), &ASCodeWeapon::reflection(), &ASCodeRanking::reflection(),
          &Window::reflection(), &BackgroundUI::reflection(), &AnimLoading::reflection(),
          &MainLoadingScreen::reflection()}) {
        platform::ClassCatalog::add(*info);
    }
}

// Both are defined here and not in the header, because `_gpu` points to a type that the header
// only declares, and destroying a `unique_ptr` needs the whole type.
MainInterface::MainInterface() = default;
MainInterface::~MainInterface() = default;

// False until `onAtlasReady` has read the host variables.
bool MainInterface::debugMode() {
    return state().debug;
}

// The stage is kept as a plain pointer, so it must outlive the document. When it has a size
// already, the first step runs inside this call.
void MainInterface::start(platform::Stage& stage) {
    framework::Profiler::start("startup");
    _stage = &stage;
    if (stage.stageWidth() > 0 && stage.stageHeight() > 0) {
        onStageSized();
        return;
    }
    stage.addEventListener(platform::Stage::RESIZE, [this] {
        // The listener stays registered, and the test of `_step` makes the first resize with a
        // real size the only one that counts. A resize with a zero width or height is passed over.
        if (_step == "stage" && _stage->stageWidth() > 0 && _stage->stageHeight() > 0) {
            onStageSized();
        }
    });
}

void MainInterface::onStageSized() {
    // Changed before anything else, so that a resize during this step does not enter it again.
    _step = "gpu";
    framework::Text::DEFAULT_EMBED_FONTS = true;
    // The two fonts of the program's data, under the names that markup and style sheets may use.
    platform::fonts::registerFont("Font1", platform::fonts::fileOf(platform::TextFormat::TEXT_FONT));
    platform::fonts::registerFont("Font2", platform::fonts::fileOf(platform::TextFormat::TITLE_FONT));
    platform::fonts::require("Font1");
    platform::fonts::require("Font2");
    // The measured size is handed to `ScreenSizeDerir` before its width and height are read below.
    // The icon and the cover are both centred by those values, so neither can be made earlier.
    framework::ScreenSize::init(*_stage, false);
    const double width = framework::ScreenSize::width();
    const double height = framework::ScreenSize::height();
    records::ScreenSizeDerir::fitScreen(width, height);
    // One scale serves the document, the stage's UI and, in `onAtlasReady`, the GPU root. Changing
    // it in one place only would put the layers out of line.
    const double scale = records::DataGlobal::scale();
    setScaleX(scale);
    setScaleY(scale);
    _stage->setUiScale(scale);

    _gpu = std::make_unique<gpu::GpuStageInit>();
    // The listener goes on before `init`, so that a completion sent during that call is not
    // missed.
    _gpu->addEventListener(platform::Event::COMPLETE, {this, &MainInterface::onGpuReady});
    _gpu->init(*_stage);

    // Made and centred now, but added only by `onMarkupBuilt`, after the markup's own children.
    // With a width of 800, an icon 100 wide gets an x of 350.
    _icon = std::make_shared<platform::Picture>(platform::Library::bitmap("IconHomePNG"));
    _icon->setX(records::ScreenSizeDerir::width() / 2 - _icon->width() / 2);
    _icon->setY(records::ScreenSizeDerir::height() / 2 - _icon->height() / 2);

    _cover = std::make_shared<MainLoadingScreen>();
    ObjectSearch::registerID(_cover, "mainLoadingScreen", true);
    // Index 0 puts it under everything that is added later, which is how it can stay as the
    // background. It is hidden until the interface is built.
    addChildAt(_cover, 0);
    _cover->setVisible(false);
}

void MainInterface::onGpuReady() {
    _step = "atlas";
    gpu::AssetManagerGlobal::init();
    gpu::AssetManagerGlobal::addEventListener(platform::Event::COMPLETE, {this, &MainInterface::onAtlasReady});
}

void MainInterface::onAtlasReady() {
    if (_step != "atlas") {
        return;
    }
    _step = "files";
    scene::AtlasLib::init();
    const double scale = records::DataGlobal::scale();
    records::DataGlobal::gpuRoot()->setScaleX(scale);
    records::DataGlobal::gpuRoot()->setScaleY(scale);
    // The host's parameters must be in place before `is_online` is read. Only the exact text "0"
    // turns debug mode on.
    ObjectSearch::setHostvarsObject(platform::Host::parameters());
    state().debug = ObjectSearch::hostvars("is_online") == "0";
    // Tells a program served by a host from one run on its own files. Only the second kind loads
    // hostvars.xml, and `onFilesLoaded` takes its default host variables from there.
    _serverEnvironment = platform::Host::programAddress().find("http://") != std::string::npos;
    const bool nocache = state().debug && _serverEnvironment;
    // The second argument of each load is the key by which later steps ask for the data. Renaming
    // a key here makes `requireData` throw there.
    URLLoaderManager::addEventListener(platform::Event::COMPLETE, {this, &MainInterface::onFilesLoaded});
    URLLoaderManager::load("interface-runtime/text.css", "stylesheet_text", nocache);
    URLLoaderManager::load("interface-runtime/layout.css", "layout", nocache);
    URLLoaderManager::load("interface-runtime/states.xml", "states", nocache);
    URLLoaderManager::load("interface-runtime/effects.css", "effects", nocache);
    URLLoaderManager::load("interface-runtime/main.xml", "asxml", nocache);
    URLLoaderManager::load("xml/maps.xml", "maps", nocache);
    URLLoaderManager::load("xml/gamedata.json", "gamedata", nocache);
    // `onFilesLoaded` tests the same flag before it reads "hostvars", so the two conditions have
    // to change together.
    if (!_serverEnvironment) {
        URLLoaderManager::load("interface-runtime/hostvars.xml", "hostvars", nocache);
    }
    // The debug aids are called for on each pass, since they stand first in the condition. Only
    // the trace zone is limited by the flag.
    if (framework::installDebugAids(*_stage) && !state().traceZoneInstalled) {
        state().traceZoneInstalled = true;
        // Developer mode: the traces go to standard error, unless whoever runs the game took them already.
        TraceSink taken = setTraceSink(nullptr);
        // Setting a null sink gives back the one that was there, which is the way to learn whether
        // there was one. It is then put back, or standard error takes its place.
        setTraceSink(taken ? std::move(taken) : TraceSink(&traceToStandardError));
        framework::TraceZone::install(records::Const::DEBUG_TRACE, records::Const::DEBUG_CONSOLE);
    }
    // The size is given in the document's own units. The document already carries the UI scale,
    // and a size in screen pixels would be scaled a second time.
    framework::LayoutEngine::setStageDims(
        framework::Dimensions{records::ScreenSizeDerir::width(), records::ScreenSizeDerir::height()});
}

void MainInterface::onFilesLoaded() {
    if (_step != "files") {
        return;
    }
    _step = "markup";
    // The loader is shared, and later loads must not call back into start-up.
    URLLoaderManager::resetEventListeners();
    // Comes before any building, so that bad data stops the start with nothing half built.
    checkLevelsAndColours();
    registerMarkupClasses();
    // The text styles are set up before the builder runs, because the texts it makes may use them.
    readingFile("interface-runtime/text.css",
                [] { framework::TextStylesheetConverter::init(URLLoaderManager::getStylesheet("stylesheet_text")); });
    framework::ASXML::addEventListener(platform::Event::COMPLETE, {this, &MainInterface::onMarkupBuilt});
    framework::ASXML::init(requireData("asxml"), *this, *_stage);
    if (!_serverEnvironment) {
        const std::shared_ptr<platform::XmlDocument> hostvars = URLLoaderManager::getXml("hostvars");
        ObjectSearch::setDefaultHostvars(hostvars->root());
    }
}

void MainInterface::onMarkupBuilt() {
    if (_step != "markup") {
        return;
    }
    _step = "images";
    // Added after the markup's children, so the icon shows above them while the images load.
    addChild(_icon);
    framework::ImageLoader::setDisplayReports(true);
    framework::ImageLoader::addEventListener(framework::ImageLoaderEvent::COMPLETE,
                                             {this, &MainInterface::onImagesLoaded});
    framework::ImageLoader::loadGroup(framework::ImageLoader::GROUP_INIT);
}

void MainInterface::onImagesLoaded() {
    if (_step != "images") {
        return;
    }
    _step = "built";
    // Later image groups go through the same loader and must not come back here.
    framework::ImageLoader::resetEventListeners();
    readingFile("interface-runtime/layout.css", [this] {
        // Runs on the raw markup and layout texts before the engine takes the layout, so a sheet
        // without the needed rules is reported and not drawn.
        checkLayoutCoversMarkup(requireData("asxml"), requireData("layout"));
        framework::LayoutEngine::init(*_stage, *this, requireData("layout"));
    });
    // The layout rules are in the engine before the built items finish their set-up. The `ascode`
    // objects run next, and the layout starts last, on what they have left.
    readingFile("interface-runtime/main.xml", [] { framework::ASXML::finalInitItem(); });
    framework::ASXML::ascodeExec();
    framework::LayoutEngine::start();

    readingFile("interface-runtime/states.xml", [this] {
        // The tree lives only until this step returns, so nothing that outlives `init` may point
        // into it.
        const platform::XmlDocument tree(requireData("states"), "interface-runtime/states.xml");
        readingFile("interface-runtime/effects.css",
                    [&] { framework::StateParser::init(*_stage, *this, tree, requireData("effects")); });
    });
    framework::StateParser::setDebug(state().debug);
    framework::StateEngine::registerPropertySet();
    // Sent once the states are parsed and the property set is registered, so that listeners find
    // both ready.
    framework::StateEngine::dispatchEvent(framework::StateEvent(framework::StateEvent::COMPLETE));

    const std::string rubId = ObjectSearch::hostvars("RUB_ID");
    // A deep link wins over the state that the host names: `RUB_ID` is followed only when the link
    // is empty.
    if (!rubId.empty() && framework::DeepLinkBridge::value().empty()) {
        try {
            framework::StateParser::gotoState(std::string(framework::StateParser::ROOT_NODE), rubId);
        } catch (const std::exception& error) {
            // A host page that names a missing state still gets its game.
            tamblor::warn(error.what());
        }
    }

    events::IddleDetection::init(*_stage);
    framework::TouchButton::setEvt_onMouseDown(&playPressSound);
    if (framework::DeviceType::getType() != framework::DeviceType::COMPUTER) {
        net::AdsUtils::init();
    }
    _stage->addEventListener(platform::Stage::CLOSE, [] { framework::Cookie::save(); });
    // The cover takes the icon's place only now, with layout and states in place behind it.
    _cover->setVisible(true);
    _icon->setVisible(false);
    // The callback holds a plain `this`, so the document has to live until the delay has run out.
    framework::DelayManager::add("", LAUNCH_DELAY_MS, [this] { launch(); });
}

void MainInterface::launch() {
    _step = "launched";
    // Only the text is hidden, together with the picture inside it. The cover itself stays visible
    // under the screens.
    ObjectSearch::getID<platform::Node>("mainLoadingTxt")->setVisible(false);
    InitProcess::init();
    ObjectSearch::getID<BackgroundUI>("backgroundUI")->pause(false);
    platform::Loop::startupComplete();
    // Closes the span that `start` opened, so the time reported includes the wait of
    // `LAUNCH_DELAY_MS`.
    framework::Profiler::end("startup");
    if constexpr (framework::Profiler::ENABLED) {
        tr(framework::Profiler::getBilan());
    }
}

} // namespace tamblor::shell
