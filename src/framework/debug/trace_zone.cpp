/*
 * Stands in front of the program's trace sink: a traced line first goes on to the sink that was
 * there before, then, if the markup has the text "trace_zone_text" and the copy is on, joins the
 * HTML shown in it. The nodes are looked up at the first line traced once that id exists, and the
 * same step adds the stage listener for the double click. Everything works on one shared state, so
 * a reset has to carry over the sink and the switches while the rest starts afresh.
 */
#include "framework/debug/trace_zone.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/scrollbar.hpp"
#include "framework/text/text.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::framework {

namespace {

struct State {
    TraceSink output;
    bool debugTrace = false;
    bool debugConsole = false;
    bool bound = false;
    std::shared_ptr<platform::Node> zone;
    std::shared_ptr<platform::Node> listbtns;
    std::shared_ptr<Text> textzone;
    std::shared_ptr<Scrollbar> scrollbar;
    platform::Stage* stage = nullptr;
    std::optional<double> savetime;
    std::string msg;
    bool writing = false;
};

State& state() {
    static platform::ServiceState<State> s;
    return *s;
}

} // namespace

void TraceZone::install(bool debugTrace, bool debugConsole) {
    State& s = state();
    s.debugTrace = debugTrace;
    s.debugConsole = debugConsole;
    TraceSink previous = setTraceSink(&TraceZone::traceMsg);
    // Installed again, for instance after a reset of this service, the zone must not end up in front of itself.
    using Writer = void (*)(std::string_view);
    // `target` gives a pointer only when the sink holds a plain function of exactly this type. Any
    // other sink gives null and becomes the output. If `traceMsg` became its own output, the first
    // line would call it without end.
    const Writer* writer = previous.target<Writer>();
    if (writer == nullptr || *writer != &TraceZone::traceMsg) {
        s.output = std::move(previous);
    }
}

void TraceZone::reset() {
    State& s = state();
    if (s.stage && s.bound) {
        s.stage->removeEventListener(platform::PointerEvent::CLICK, &TraceZone::onStageClick);
    }
    // Whatever is not copied here falls back to its default. With `bound` false again, the next
    // traced line looks the nodes up anew.
    State kept;
    kept.output = std::move(s.output);
    kept.debugTrace = s.debugTrace;
    kept.debugConsole = s.debugConsole;
    s = std::move(kept);
}

const std::string& TraceZone::text() {
    return state().msg;
}

void TraceZone::bind() {
    State& s = state();
    s.bound = true;
    s.textzone = ObjectSearch::getID<Text>("trace_zone_text");
    s.scrollbar = ObjectSearch::getID<Scrollbar>("trace_zone_scroll");
    s.zone = ObjectSearch::getID<platform::Node>("trace_zone");
    s.listbtns = ObjectSearch::getID<platform::Node>("btns_debug");
    s.stage = platform::Runtime::exists() ? &platform::Stage::current() : nullptr;
    if (s.debugConsole && s.stage) {
        s.stage->addEventListener(platform::PointerEvent::CLICK, &TraceZone::onStageClick);
    }
}

void TraceZone::traceMsg(std::string_view message) {
    State& s = state();
    if (s.output) {
        s.output(message);
    }
    // A trace raised while the zone is being filled must not fill it again.
    if (s.writing || !ObjectSearch::idExists("trace_zone_text")) {
        return;
    }
    s.writing = true;
    try {
        if (!s.bound) {
            bind();
        }
        if (s.debugTrace) {
            s.msg += std::string(message) + "<br />";
            s.textzone->setValue("<span class='debug'>" + s.msg + "</span>");
            s.textzone->updateText();
            s.scrollbar->update();
            // While the text has the focus, the view stays where the reader left it.
            const bool focused = s.stage && s.stage->focus() == s.textzone->textField().get();
            if (!focused && s.scrollbar->scrollneeded()) {
                s.scrollbar->scrollTo(100);
            }
        }
    } catch (...) {
        s.writing = false;
        throw;
    }
    s.writing = false;
}

void TraceZone::onStageClick() {
    State& s = state();
    const double now = platform::Loop::nowMs();
    // Clicks at 1000 and 1200 ms are 200 apart and switch the zone; the time is then cleared, so a
    // third at 1300 starts a new pair. Clicks at 1000 and 1250 do not count, and the second
    // becomes the first of the next pair.
    if (s.savetime && now - *s.savetime < DOUBLE_CLICK_MS) {
        // The zone's own state decides for the buttons too, so both stay in step.
        const bool visible = !s.zone->visible();
        s.zone->setVisible(visible);
        s.listbtns->setVisible(visible);
        s.savetime.reset();
    } else {
        s.savetime = now;
    }
}

} // namespace tamblor::framework
