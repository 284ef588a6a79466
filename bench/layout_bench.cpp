// Builds a screen of N elements from markup, styles it and lays it out once: what start-up does for the interface.
// Aim: 1,000 elements in at most 30 ms, and 10,000 in at most 15 times that (release build).
#include "framework/asxml/asxml.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/framework_classes.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "platform/error.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "support/temporary_folder.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace tamblor;
using namespace tamblor::framework;

/// Panels of four rows: a panel that grows around its rows, rows that grow around their label and carry a background,
/// a label of fixed size inside its row's padding, and a stretched bar along the panel's foot.
std::string markupOf(int elements) {
    std::string markup = R"(<asxml><ConstantesProvider xmlList="{file:xml/constantes.xml}"/>)";
    int made = 1;
    for (int panel = 0; made < elements; ++panel) {
        markup += "<is id=\"panel" + std::to_string(panel) + "\" class=\"panel\">";
        ++made;
        for (int row = 0; row < 4 && made < elements; ++row) {
            markup += R"(<is class="row" marginTop=")" + std::to_string(row * 12) + R"(px">)";
            ++made;
            if (made < elements) {
                markup += R"(<is class="label" name="{constante:texts.LABEL}"/>)";
                ++made;
            }
            markup += "</is>";
        }
        if (made < elements) {
            markup += R"(<is class="bar"/>)";
            ++made;
        }
        markup += "</is>";
    }
    return markup + "</asxml>";
}

constexpr std::string_view SHEET =
    ".panel{width-resize-type:parent2child;height-resize-type:parent2child;"
    "margin-left:10px;padding-left:4px;padding-right:4px;}"
    ".row{width-resize-type:parent2child;height-resize-type:parent2child;background-color:red;"
    "margin-left:2px;margin-right:2px;padding-left:3px;padding-right:3px;}"
    ".bar{width-resize-type:child2parent;layout-height:2;margin-left:0px;"
    "margin-right:0px;margin-bottom:0px;background-color:blue;}"
    ".label{layout-width:40;layout-height:8;margin-left:0px;margin-top:1px;}";

bool built = false;

void onBuilt() {
    built = true;
}

void BuildAndLayout(benchmark::State& state) {
    support::TemporaryFolder folder;
    folder.write("data/xml/constantes.xml", "<constantes><texts><LABEL>label</LABEL></texts></constantes>");
    folder.write("data/xml/ranking-empty.xml", "<rank/>");
    platform::Settings settings;
    settings.dataFolders = {folder.path() + "/data"};
    platform::Runtime runtime(settings);
    registerFrameworkClasses();
    for (const platform::ClassInfo* info : {&InterfaceSprite::reflection(), &ConstantesProvider::reflection()}) {
        ASXML::registerClass(*info);
    }
    ASXML::addEventListener(platform::Event::COMPLETE, platform::Handler(&onBuilt));
    LayoutEngine::setStageDims(Dimensions{480, 320});
    const std::string markup = markupOf(static_cast<int>(state.range(0)));
    platform::Stage& stage = runtime.stage();

    for (auto _ : state) {
        auto base = std::make_shared<platform::Sprite>();
        stage.addChild(base);
        built = false;
        ASXML::init(markup, *base, stage);
        while (!built) {
            runtime.advance(0);
        }
        LayoutEngine::init(stage, *base, SHEET);
        ASXML::finalInitItem();
        LayoutEngine::update();
        state.PauseTiming();
        // A label stands 3 pixels into its row, which has grown around it: the layout did its work.
        const auto label = std::dynamic_pointer_cast<platform::Node>(
            ObjectSearch::search(*ObjectSearch::getID("panel0"), ".row[0]/.label").object());
        const bool laidOut = label && label->x() == 3 && label->parent()->width() == 46;
        stage.removeChild(*base);
        ObjectSearch::reset();
        if (!laidOut) {
            state.SkipWithError("the screen was not laid out");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BuildAndLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
