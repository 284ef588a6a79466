/*
 * Turns the text typed in a draggable box into an instruction and runs it on Enter. One shared
 * State holds the panel, the field and the stage: `init` fills it and registers the key handlers,
 * `show` and `hide` attach or detach the panel, and the handlers read it on each key. `init` has
 * to come first, since until then `show` has no stage and does nothing.
 */
#include "framework/debug/as_pannel.hpp"

#include "framework/asxml/on_click_handler.hpp"
#include "framework/debug/panel_background.hpp"
#include "platform/input_events.hpp"
#include "platform/service_state.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "platform/trace.hpp"

namespace tamblor::framework {

namespace {

struct State {
    std::shared_ptr<platform::Sprite> sprite;
    std::shared_ptr<platform::TextField> text;
    // Borrowed from the caller of `init`; null means that the console is not installed.
    platform::Stage* stage = nullptr;
    bool visible = false;
};

State& state() {
    static platform::ServiceState<State> s;
    return *s;
}

platform::TextFormat consoleFormat() {
    platform::TextFormat format;
    format.family = "Courier New";
    format.size = 12;
    return format;
}

void onChange() {
    state().text->applyFormat(consoleFormat());
}

void onPress() {
    state().sprite->startDrag();
}

void onRelease() {
    state().sprite->stopDrag();
}

void onInputKey(platform::KeyEvent& event) {
    State& s = state();
    if (event.keyCode != platform::key::ENTER || !s.visible) {
        return;
    }
    // A copy, so that the warning quotes what was run even if the instruction alters the field.
    const std::string instruction = s.text->text();
    try {
        OnClickHandler::execAS(instruction, *s.stage);
    } catch (const std::exception& error) {
        warn("ASPannel : " + instruction + " : " + error.what());
    }
}

void onStageKey(platform::KeyEvent& event) {
    State& s = state();
    if (event.keyCode != ASPannel::KEYCODE) {
        return;
    }
    // While the field has the focus the key is a letter being typed, so the console stays open; it
    // closes only when the focus is elsewhere.
    if (!s.visible) {
        ASPannel::show();
    } else if (s.stage->focus() != s.text.get()) {
        ASPannel::hide();
    }
}

} // namespace

void ASPannel::init(platform::Stage& stage) {
    State& s = state();
    // The old listener and panel are reachable only through the state replaced below, so they are
    // taken off the stage first.
    if (s.stage) {
        s.stage->removeEventListener(platform::KeyEvent::KEY_DOWN, &onStageKey);
        hide();
    }
    s = State();
    s.stage = &stage;
    s.sprite = std::make_shared<platform::Sprite>();
    auto background = makePanelBackground(WIDTH, HEIGHT);
    background->addEventListener(platform::PointerEvent::MOUSE_DOWN, &onPress);
    background->addEventListener(platform::PointerEvent::MOUSE_UP, &onRelease);
    s.sprite->addChild(background);
    s.text = std::make_shared<platform::TextField>();
    s.text->setInput(true);
    s.text->setSelectable(true);
    s.text->setBackground(platform::WHITE);
    s.text->setBaseFormat(consoleFormat());
    s.text->setPosition(MARGINS, MARGINS);
    // A margin on both sides: 250 - 2 * 10 leaves 230 pixels.
    s.text->setWidth(WIDTH - 2 * MARGINS);
    s.text->addEventListener(platform::Event::CHANGE, &onChange);
    s.text->addEventListener(platform::KeyEvent::KEY_DOWN, &onInputKey);
    s.sprite->addChild(s.text);
    stage.addEventListener(platform::KeyEvent::KEY_DOWN, &onStageKey);
}

void ASPannel::show() {
    State& s = state();
    if (!s.stage) {
        return;
    }
    s.stage->addChild(s.sprite);
    s.visible = true;
}

void ASPannel::hide() {
    State& s = state();
    // Null before `init`, when hiding has nothing to detach.
    if (s.sprite) {
        s.sprite->removeFromParent();
    }
    s.visible = false;
}

bool ASPannel::installed() {
    return state().stage != nullptr;
}

bool ASPannel::visible() {
    return state().visible;
}

std::shared_ptr<platform::TextField> ASPannel::input() {
    return state().text;
}

std::shared_ptr<platform::Sprite> ASPannel::panel() {
    return state().sprite;
}

} // namespace tamblor::framework
