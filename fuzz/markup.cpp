// The markup builder: one input is a whole markup document, built into a fresh container, laid out with the
// shipped layout sheet and started, as at the program's start.
#include "framework/asxml/asxml.hpp"
#include "framework/asxml/asxml_tracer.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/behaviours/h_layout.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/framework_classes.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/event.hpp"
#include "platform/files.hpp"
#include "platform/filter.hpp"
#include "platform/handler.hpp"
#include "platform/loop.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "support/fuzz_runtime.hpp"
#include "support/isolated.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

using namespace tamblor;

/// Turns of the loop that one build may take: imports and preloaded files each need some.
constexpr int MAX_TURNS = 100;

bool built = false;

void onBuilt() {
    built = true;
}

/// The shipped one, or a small one while the data has none.
std::string layoutSheet() {
    constexpr std::string_view SHIPPED = "interface-runtime/layout.css";
    if (platform::Files::locate(SHIPPED)) {
        return platform::Files::read(SHIPPED);
    }
    return "#title{margin-left:50%;margin-right:50%;margin-top:20px;}.box{layout-width:100;layout-height:40;}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzRuntime& runtime = []() -> fuzz::FuzzRuntime& {
        fuzz::FuzzRuntime& r = fuzz::FuzzRuntime::instance();
        framework::registerFrameworkClasses();
        for (const platform::ClassInfo* info :
             {&platform::Sprite::reflection(), &framework::LayoutSprite::reflection(),
              &framework::ASXMLTracer::reflection(), &framework::InterfaceSprite::reflection(),
              &framework::HLayout::reflection(), &framework::ConstantesProvider::reflection(),
              &platform::GlowFilter::reflection()}) {
            framework::ASXML::registerClass(*info);
        }
        framework::LayoutEngine::setStageDims(framework::Dimensions{480, 320});
        framework::ASXML::addEventListener(platform::Event::COMPLETE, platform::Handler(&onBuilt));
        for (const char* file : {"xml/constantes.xml", "xml/ranking-empty.xml"}) {
            if (!platform::Files::locate(file)) {
                r.writeData(file, "<root/>");
            }
        }
        return r;
    }();
    static const std::string sheet = layoutSheet();

    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    // The markup is built once per program, which keeps every document it read, so each input has a
    // process of its own.
    fuzz::runIsolated([&] {
        platform::Stage& stage = runtime->stage();
        auto base = std::make_shared<platform::Sprite>();
        stage.addChild(base);
        built = false;
        try {
            framework::ASXML::init(markup, *base, stage);
            for (int turn = 0; turn < MAX_TURNS && !built; ++turn) {
                runtime->advance(platform::Loop::FRAME_MS);
            }
            if (built) {
                framework::LayoutEngine::init(stage, *base, sheet);
                framework::ASXML::finalInitItem();
                framework::ASXML::ascodeExec();
                framework::LayoutEngine::start();
                runtime->advance(platform::Loop::FRAME_MS);
            }
        } catch (const std::exception& error) {
            fuzz::refused(error);
        }
    });
    return 0;
}
