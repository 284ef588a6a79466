// The state file: one input is the state tree, loaded over a base container with a small effect sheet.
#include "framework/asxml/object_search.hpp"
#include "framework/framework_classes.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/states/state_parser.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "platform/xml.hpp"
#include "support/fuzz_runtime.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace tamblor;

namespace {

constexpr std::string_view EFFECT_SHEET = "fadeEffect:FadeEffect{time:0.2;}popupEffect:ZoomEffect{time:0.2;}"
                                          "#home{effectover:fadeEffect;type:button;}";

/// Elements that the trees of the corpus name.
constexpr std::array<std::string_view, 4> IDS = {"home", "ranking", "cache_popup", "popup_rate"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzRuntime& runtime = []() -> fuzz::FuzzRuntime& {
        fuzz::FuzzRuntime& r = fuzz::FuzzRuntime::instance();
        framework::registerFrameworkClasses();
        return r;
    }();

    const std::string_view tree(reinterpret_cast<const char*>(data), size);
    auto base = std::make_shared<platform::Sprite>();
    runtime->stage().addChild(base);
    for (std::string_view id : IDS) {
        auto element = std::make_shared<framework::LayoutSprite>();
        element->setName(std::string(id));
        base->addChild(element);
        framework::ObjectSearch::registerID(element, std::string(id));
    }
    try {
        const platform::XmlDocument document(tree, "states.xml");
        framework::StateParser::init(runtime->stage(), *base, document, EFFECT_SHEET);
        runtime->advance(100);
    } catch (const std::exception&) {
        // A refusal is a fine answer.
    }
    base->removeFromParent();
    framework::ObjectSearch::reset();
    try {
        // What the build left posted runs now; before start-up ends, its errors come out of the loop.
        runtime->advance(0);
    } catch (const std::exception&) {
    }
    return 0;
}
