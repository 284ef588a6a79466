// The state file: one input is the state tree, loaded over a base container with a small effect sheet.
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/effects/fade_effect.hpp"
#include "framework/effects/m_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "framework/framework_classes.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/states/state_parser.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "platform/xml.hpp"
#include "support/fuzz_runtime.hpp"
#include "support/isolated.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace tamblor;

namespace {

// The two effect types named here are among the classes registered in the set-up below, and #home
// matches one of the element ids, so the rule has an element to apply to.
constexpr std::string_view EFFECT_SHEET = "fadeEffect:FadeEffect{time:0.2;}popupEffect:ZoomEffect{time:0.2;}"
                                          "#home{effectover:fadeEffect;type:button;}";

/// Elements that the shipped tree and the seeds name.
constexpr std::array<std::string_view, 10> IDS = {"none",    "popup_init", "home",        "local_mode", "online_mode",
                                                  "ranking", "game",       "cache_popup", "popup_rate", "popup_none"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The set-up runs on the first input only, outside the isolated part, so its registrations are
    // made once and not for each input.
    static fuzz::FuzzRuntime& runtime = []() -> fuzz::FuzzRuntime& {
        fuzz::FuzzRuntime& r = fuzz::FuzzRuntime::instance();
        framework::registerFrameworkClasses();
        framework::ClassManager::registerClasses<framework::FadeEffect, framework::ZoomEffect, framework::MEffect>();
        return r;
    }();

    const std::string_view tree(reinterpret_cast<const char*>(data), size);
    // The tree is read once per program, so each input has a process of its own.
    fuzz::runIsolated([&] {
        auto base = std::make_shared<platform::Sprite>();
        runtime->stage().addChild(base);
        // Gives the tree something to refer to: each element is put under the base and registered
        // under the same string as its name. This comes before the parser runs, so that the ids
        // are known when the states are read.
        for (std::string_view id : IDS) {
            auto element = std::make_shared<framework::LayoutSprite>();
            element->setName(std::string(id));
            base->addChild(element);
            framework::ObjectSearch::registerID(element, std::string(id));
        }
        // Covers the XML parsing as well, so a malformed document counts as refused. Only standard
        // exceptions are taken here; a crash or a failed sanitizer check is still a finding.
        try {
            const platform::XmlDocument document(tree, "states.xml");
            framework::StateParser::init(runtime->stage(), *base, document, EFFECT_SHEET);
            framework::StateEngine::registerPropertySet();
            // Lets time pass after the start, so that work left to later turns runs too, while the
            // document is still in scope.
            runtime->advance(100);
        } catch (const std::exception& error) {
            fuzz::refused(error);
        }
    });
    // Zero also for refused input: libFuzzer may then keep it in the corpus if it reached new
    // code.
    return 0;
}
