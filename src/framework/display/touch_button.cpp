/*
 * Drives a button whose looks are child sprites of one template and shows one look at a time.
 * Initialisation creates or takes the template, finds the looks, fills their texts from the extra
 * fields, sets the label frame and shows "out". Pointer events then pass through react, which
 * picks a look through setState, and a press also calls the one hook that all buttons share. The
 * current look is not stored but read back from the sprites' visibility.
 */
#include "framework/display/touch_button.hpp"

#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/library.hpp"
#include "platform/service_state.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::framework {

using platform::PointerEvent;

namespace {

/// The prefix of the extra fields that fill text fields: "text_tf" fills "tf".
constexpr std::string_view TEXT_PREFIX = "text";
// One more than the prefix's length, so that the separator goes too: "text_tf" cut at 5 leaves
// "tf".
constexpr std::size_t TEXT_FIELD_SKIP = 5;

// Holds one hook for all buttons together, so setting a new one replaces the old for every button.
TouchButton::PressHook& pressHook() {
    static platform::ServiceState<TouchButton::PressHook> hook;
    return *hook;
}

} // namespace

const platform::ClassInfo& TouchButton::reflection() {
    // bindTexts depends on keepExtraFields, as it reads fields such as "text_tf" that are not
    // declared here. The {true} lists repeat the header's default arguments, since a pointer to a
    // member function carries none.
    static const platform::ClassInfo info =
        platform::ClassBuilder<TouchButton, InterfaceSprite>("framework.display.TouchButton")
            .keepExtraFields()
            .property(
                "template", [](const TouchButton& button) { return button._templateName; },
                [](TouchButton& button, std::optional<std::string> name) { button.setTemplate(name); })
            .writeOnly("templateClass", &TouchButton::setTemplateClassName)
            .property("objtpl", &TouchButton::objtpl,
                      [](TouchButton& button, platform::SpritePtr instance) { button.setObjtpl(std::move(instance)); })
            .property("mclabel", &TouchButton::mclabel, &TouchButton::setMclabel)
            .property("invert", &TouchButton::invert, &TouchButton::setInvert)
            .property("disableMouse", &TouchButton::disableMouse, &TouchButton::setDisableMouse)
            .property("listkey", &TouchButton::listkey,
                      [](TouchButton& button, const platform::Value& names) { button.setListkeyValue(names); })
            .readOnly("state", [](const TouchButton& button) { return std::string(button.state()); })
            .command("initTouchButton", &TouchButton::initTouchButton, {true})
            .command("setState", &TouchButton::setState)
            .command("enableButton", &TouchButton::enableButton, {true})
            .command("disableButton", &TouchButton::disableButton, {true})
            .command("updateMcLabel", &TouchButton::updateMcLabel);
    return info;
}

const TouchButton::PressHook& TouchButton::evt_onMouseDown() {
    return pressHook();
}

void TouchButton::setEvt_onMouseDown(PressHook hook) {
    pressHook() = std::move(hook);
}

TouchButton::TouchButton() {
    addEventListener(PointerEvent::MOUSE_DOWN, {this, &TouchButton::onPress});
    addEventListener(PointerEvent::MOUSE_OVER, {this, &TouchButton::onEnter});
    // If several of these arrive for one movement, the repeats do no harm, as showing the same
    // look twice changes nothing. A release shows the leaving look even while the pointer is still
    // on the button.
    addEventListener(PointerEvent::MOUSE_UP, {this, &TouchButton::onLeave});
    addEventListener(PointerEvent::MOUSE_OUT, {this, &TouchButton::onLeave});
    addEventListener(PointerEvent::ROLL_OUT, {this, &TouchButton::onLeave});
}

void TouchButton::setListkeyValue(const platform::Value& names) {
    // No value and an empty list differ: the first binds all fields that begin with "text", the
    // second binds none.
    if (names.isNothing()) {
        _listkey.reset();
        return;
    }
    std::vector<std::string> list;
    if (names.isList()) {
        for (const platform::Value& name : names.list()) {
            list.push_back(name.toText());
        }
    } else {
        // Markup gives the names as one text, separated by commas.
        const std::string whole = names.toText();
        std::string_view text = whole;
        // For "text_a,text_b" the comma is at 6, so the first pass takes "text_a" and drops 7
        // characters; the second finds no comma, takes the rest and ends. Spaces stay part of a
        // name.
        while (true) {
            const std::size_t comma = text.find(',');
            list.emplace_back(text.substr(0, comma));
            if (comma == std::string_view::npos) {
                break;
            }
            text.remove_prefix(comma + 1);
        }
    }
    _listkey = std::move(list);
}

void TouchButton::setTemplateClassName(std::string_view name) {
    const platform::ClassInfo* info = platform::ClassCatalog::find(name);
    if (!info) {
        (void)platform::Library::create(name); // Throws the library's own error for an unknown name.
        throw platform::Error("class \"" + std::string(name) + "\" is not registered");
    }
    // Reached only for a known name, so a failed call leaves the earlier class in place.
    _templateClass = info;
}

// Tries the chosen class first, then a registered class of the template's name, then the library
// symbol of that name.
platform::SpritePtr TouchButton::createInstance() const {
    platform::ObjectPtr made;
    if (_templateClass) {
        made = _templateClass->create();
    } else {
        const platform::ClassInfo* info = platform::ClassCatalog::find(_templateName);
        made = info ? info->create() : platform::Library::create(_templateName);
    }
    // The cast gives null both for a null object and for one that is no Sprite, so one test covers
    // both.
    auto sprite = std::dynamic_pointer_cast<platform::Sprite>(made);
    if (!sprite) {
        throw platform::Error("template " + (made ? made->toString() : _templateName) + " of " + toString() +
                              " must be a Sprite");
    }
    return sprite;
}

void TouchButton::initTouchButton(bool updateLabel) {
    // A second call reuses the instance, and one given through setObjtpl before the first call is
    // used as it is.
    if (!_instance) {
        _instance = createInstance();
    }
    addChild(_instance);
    _spout = std::dynamic_pointer_cast<platform::Sprite>(_instance->childByName(OUT));
    _spover = std::dynamic_pointer_cast<platform::Sprite>(_instance->childByName(OVER));
    _spdisabled = std::dynamic_pointer_cast<platform::Sprite>(_instance->childByName(DISABLED));
    if (!_spout || !_spover) {
        throw platform::Error("TouchButton must contain 'out', 'over' and optionnaly 'disabled' sub sprite");
    }
    // Must follow the lookups above, since each text goes into every look that was found.
    bindTexts();
    if (updateLabel) {
        updateMcLabel();
    }
    setState(OUT);
}

std::vector<platform::SpritePtr> TouchButton::looks() const {
    std::vector<platform::SpritePtr> list;
    for (const platform::SpritePtr& look : {_spout, _spover, _spdisabled}) {
        if (look) {
            list.push_back(look);
        }
    }
    return list;
}

void TouchButton::bindTexts() {
    if (_listkey) {
        // The game always names one field; of several names only the first is bound.
        if (!_listkey->empty()) {
            // A listed name need not begin with "text", yet bindText drops its first five
            // characters all the same.
            const std::string& name = _listkey->front();
            for (const auto& [field, value] : extraFields()) {
                if (field == name) {
                    bindText(field, value);
                }
            }
        }
        return;
    }
    for (const auto& [field, value] : extraFields()) {
        if (field.starts_with(TEXT_PREFIX)) {
            bindText(field, value);
        }
    }
}

void TouchButton::bindText(const std::string& name, const platform::Value& value) const {
    // substr throws when its start lies past the end, so a four-character name such as "text"
    // gives an empty field name instead.
    const std::string fieldName = name.size() > TEXT_FIELD_SKIP ? name.substr(TEXT_FIELD_SKIP) : std::string();
    for (const platform::SpritePtr& look : looks()) {
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(look->childByName(fieldName))) {
            field->setText(value.toText());
        }
    }
}

void TouchButton::setState(std::string_view look) {
    // Hiding all looks first leaves at most one visible, whichever showed before.
    for (const platform::SpritePtr& each : looks()) {
        each->setVisible(false);
    }
    if (look == OUT && _spout) {
        _spout->setVisible(true);
    } else if (look == OVER && _spover) {
        _spover->setVisible(true);
    } else if (look == DISABLED) {
        if (!_spdisabled) {
            throw platform::Error("can't disable TouchButton if 'disabled' subsprite wasn't defined");
        }
        _spdisabled->setVisible(true);
    }
}

std::string_view TouchButton::state() const {
    if (_spout && _spout->visible()) {
        return OUT;
    }
    if (_spover && _spover->visible()) {
        return OVER;
    }
    if (_spdisabled && _spdisabled->visible()) {
        return DISABLED;
    }
    return "";
}

// Setting the label moves no clip by itself; this call does. An empty label leaves the clip on its
// present frame.
void TouchButton::updateMcLabel() {
    if (_mclabel.empty()) {
        return;
    }
    auto clip = _instance ? std::dynamic_pointer_cast<platform::Clip>(_instance->childByName("mc")) : nullptr;
    if (!clip) {
        throw platform::Error("TouchButton must contain 'mc' if you set property 'mclabel'");
    }
    clip->gotoAndStop(_mclabel);
}

// Switches the flag that onPress and react test together with the sprite's own pointer settings,
// whereas setDisableMouse changes the flag alone.
void TouchButton::setInteractive(bool interactive) {
    _disableMouse = !interactive;
    setMouseEnabled(interactive);
    setMouseChildren(interactive);
    setButtonMode(interactive);
}

void TouchButton::enableButton(bool changeLook) {
    if (changeLook) {
        setState(OUT);
    }
    setInteractive(true);
}

void TouchButton::disableButton(bool changeLook) {
    // Without a "disabled" look, setState throws here, so such a button must be disabled with
    // changeLook false.
    if (changeLook) {
        setState(DISABLED);
    }
    setInteractive(false);
}

void TouchButton::onPress() {
    if (_disableMouse) {
        return;
    }
    // The look changes before the hook runs, so a look that the hook sets is not overwritten.
    react(true);
    if (const PressHook& hook = pressHook()) {
        hook(*this);
    }
}

void TouchButton::react(bool active) {
    if (_disableMouse || !_spout) {
        return;
    }
    // Without invert, true shows "over" and false shows "out". With invert, a press gives true !=
    // true, hence "out", and leaving gives "over".
    setState(active != _invert ? OVER : OUT);
}

void TouchButton::onChildrenBuilt() {
    InterfaceSprite::onChildrenBuilt();
    // The template goes in after the base class has finished with the children, so the extra
    // fields from markup can be bound by then.
    initTouchButton();
}

} // namespace tamblor::framework
