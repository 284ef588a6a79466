/*
 * Takes markup through the start-up sequence to its first layout, and passes pointer input on in
 * layout pixels. The constructor prepares the runtime, the classes and the completion listener
 * once; build may then run repeatedly, each time clearing the last screen first. The runtime is
 * sized in scaled pixels while the layout keeps 480 x 320, and the scale of the base container
 * joins the two.
 */
#include "framework/test_screen.hpp"

#include "framework/asxml/asxml.hpp"
#include "framework/asxml/asxml_tracer.hpp"
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/h_layout.hpp"
#include "framework/framework_classes.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/filter.hpp"
#include "platform/input.hpp"
#include "platform/loop.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"

namespace tamblor::framework {
namespace {

constexpr int LAYOUT_WIDTH = 480;
constexpr int LAYOUT_HEIGHT = 320;

/// Turns of the loop that a build may take: imports, then the two preloaded files.
constexpr int MAX_TURNS = 200;

// Takes the settings by value and replaces just the stage size: a scale of 2 gives 960 x 640, and
// the other settings pass through.
platform::Settings scaled(int uiScale, platform::Settings settings) {
    settings.width = LAYOUT_WIDTH * uiScale;
    settings.height = LAYOUT_HEIGHT * uiScale;
    return settings;
}

void registerClasses() {
    registerFrameworkClasses();
    for (const platform::ClassInfo* info :
         {&platform::Sprite::reflection(), &LayoutSprite::reflection(), &ASXMLTracer::reflection(),
          &InterfaceSprite::reflection(), &HLayout::reflection(), &ConstantesProvider::reflection(),
          &platform::GlowFilter::reflection()}) {
        ASXML::registerClass(*info);
    }
}

// Set by the listener and polled by build. It is shared by all TestScreen objects, so build has to
// clear it before each start.
bool built = false;

void onBuilt() {
    built = true;
}

} // namespace

TestScreen::TestScreen(int uiScale, platform::Settings settings) : _runtime(scaled(uiScale, std::move(settings))) {
    registerClasses();
    _runtime->stage().setUiScale(uiScale);
    // Unscaled on purpose: the base container carries the scale, and a scaled size here would
    // count it twice.
    LayoutEngine::setStageDims(Dimensions{LAYOUT_WIDTH, LAYOUT_HEIGHT});
    ASXML::addEventListener(platform::Event::COMPLETE, platform::Handler(&onBuilt));
}

// The body runs before the members are destroyed, so the container leaves the stage while the
// runtime still exists.
TestScreen::~TestScreen() {
    clear();
}

// Also works before the first build, when there is no container yet. The id registry is emptied
// too, so a new screen can use the same ids.
void TestScreen::clear() {
    if (_base) {
        _base->removeFromParent();
        _base.reset();
    }
    ObjectSearch::reset();
}

void TestScreen::build(std::string_view elements, std::string_view layoutSheet) {
    clear();
    // An empty file is written only where none is found, so a test can supply its own before
    // calling build.
    for (const char* file : {"xml/constantes.xml", "xml/ranking-empty.xml"}) {
        if (!platform::Files::locate(file)) {
            _runtime.writeData(file, "<root/>");
        }
    }
    platform::Stage& stage = _runtime->stage();
    _base = std::make_shared<platform::Sprite>();
    _base->setScale(stage.uiScale());
    stage.addChild(_base);
    built = false;
    ASXML::init("<asxml>" + std::string(elements) + "</asxml>", *_base, stage);
    // The build completes over several turns of the loop. The limit turns a build that does not
    // complete into an error instead of an endless wait.
    for (int turn = 0; turn < MAX_TURNS && !built; ++turn) {
        _runtime->advance(platform::Loop::FRAME_MS);
    }
    if (!built) {
        throw platform::Error("the markup was not built");
    }
    // Layout is set up only now, because its sheet refers to elements that the build has created.
    LayoutEngine::init(stage, *_base, layoutSheet);
    ASXML::finalInitItem();
    ASXML::ascodeExec();
    LayoutEngine::start();
}

std::string TestScreen::errorOf(std::string_view elements, std::string_view layoutSheet) {
    // After an error the unfinished container stays until the next build or the destructor clears
    // it.
    return support::errorOf([&] { build(elements, layoutSheet); });
}

void TestScreen::setLibrary(std::string_view entries) const {
    _runtime.writeData("library/library.xml", "<library>" + std::string(entries) + "</library>");
}

void TestScreen::click(std::string_view id) {
    _runtime.click(*get<platform::Node>(id));
}

void TestScreen::press(platform::Point position) {
    const double scale = _runtime->stage().uiScale();
    // Layout pixels become stage pixels: at scale 2, (30, 20) is sent as (60, 40). move and
    // release convert in the same way.
    _runtime->input().press({position.x * scale, position.y * scale});
}

void TestScreen::move(platform::Point position) {
    const double scale = _runtime->stage().uiScale();
    _runtime->input().move({position.x * scale, position.y * scale});
}

void TestScreen::release(platform::Point position) {
    const double scale = _runtime->stage().uiScale();
    _runtime->input().release({position.x * scale, position.y * scale});
}

} // namespace tamblor::framework
