/*
 * Turns one "key:value" instruction into a stored action and runs it when the element's event
 * comes. init splits the text, checks what it can and leaves a closure in _action, which onEvent
 * calls. For "as" the closure goes on to execAS, which finds an object or a class, converts the
 * remaining parts with toArguments and calls the named command through the reflection data. The
 * closures hold copies of the parsed texts, so they do not depend on the storage of the
 * instruction.
 */
#include "framework/asxml/on_click_handler.hpp"

#include "framework/asxml/as_code.hpp"
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/sound_player.hpp"
#include "platform/class_info.hpp"
#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/strings.hpp"

#include <algorithm>

namespace tamblor::framework {
namespace {

/// The most arguments of a call by name. A page function takes one less: its name goes first.
constexpr std::size_t MAX_ARGUMENTS = 10;

// The exact words "true" and "false" become booleans, and anything else, a number too, stays a
// text. For "#menu  open  true  3" with first = 2 the result is the boolean true and the text "3".
platform::Value::List toArguments(const std::vector<std::string>& parts, std::size_t first) {
    platform::Value::List arguments;
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (parts[i] == "true") {
            arguments.emplace_back(true);
        } else if (parts[i] == "false") {
            arguments.emplace_back(false);
        } else {
            arguments.emplace_back(parts[i]);
        }
    }
    return arguments;
}

/// A target of a call by name: an object, or a class whose static commands are called.
struct Target {
    platform::ObjectPtr object;
    const platform::ClassInfo* info = nullptr;

    // Names the target in error messages; "null" stands for a target with neither an object nor a
    // class.
    [[nodiscard]] std::string toString() const {
        return object ? object->toString() : info ? info->toString() : "null";
    }
};

void execFuncWithParam(const Target& target, const std::string& method, const platform::Value::List& arguments) {
    const platform::ClassInfo* info = target.object ? &target.object->classInfo() : target.info;
    const platform::ClassInfo::Command* command = info ? info->findCommand(method) : nullptr;
    // Without an object there is nothing to run an instance command on, so a class target accepts
    // static commands alone.
    if (!command || (!target.object && !command->isStatic)) {
        throw platform::Error("function \"" + method + "\" is not defined for " + target.toString());
    }
    if (arguments.size() > MAX_ARGUMENTS) {
        throw platform::Error("too many args for function " + method);
    }
    info->callCommand(target.object.get(), method, arguments);
}

} // namespace

OnClickHandler::OnClickHandler(platform::Node& element, int dynamicIndex)
    : _element(element), _dynamicIndex(dynamicIndex) {
    if (platform::Container* container = element.asContainer()) {
        ClickableSprite::updateClickable(*container);
    }
}

void OnClickHandler::init(std::string_view eventType, std::string_view instruction) {
    const platform::Handler listener(this, &OnClickHandler::onEvent);
    // Removing first keeps a single registration when init runs again for the same event;
    // otherwise one event could run the action twice.
    _element.removeEventListener(eventType, listener);
    _element.addEventListener(eventType, listener);

    // The first colon ends the key, and later ones belong to the value: "js:show  a:b" gives the
    // key "js" and the value "show  a:b".
    const std::size_t colon = instruction.find(':');
    if (colon == std::string_view::npos) {
        throw platform::Error("InterfaceSprite.onclick param must be specified in format \"key:value\"");
    }
    const std::string key(instruction.substr(0, colon));
    const std::string value(instruction.substr(colon + 1));
    const std::vector<std::string> parts = platform::split(value, PARAM_SEPARATOR);
    if (key == "url") {
        const std::string& address = parts[0];
        const std::string window = parts.size() > 1 ? parts[1] : "_blank";
        _action = [address, window] { platform::Host::openUrl(address, window); };
    } else if (key == "js") {
        const std::string& function = parts[0];
        // Unlike "as:", every argument of a page function stays a text.
        const platform::Value::List arguments(parts.begin() + 1, parts.end());
        _action = [function, arguments] {
            // The function's name counts too: nine arguments pass and a tenth throws, when the
            // event comes and not in init.
            if (arguments.size() + 1 > MAX_ARGUMENTS) {
                throw platform::Error("too many args for function call");
            }
            platform::Host::page().call(function, arguments);
        };
    } else if (key == KEY_AS) {
        const std::string& command = value;
        platform::Node* element = &_element;
        _action = [command, element] {
            // An element that has been taken out of its parent does not run its command.
            if (element->parent()) {
                execAS(command, *element);
            }
        };
    } else if (key == "state") {
        // "menu.open" passes, while "menu" and "a.b.c" throw.
        if (platform::split(value, ".").size() != 2) {
            throw platform::Error("wrong format for onclick type \"state\" (stateparent.state) : \"" + value + "\"");
        }
        // Checked here, and left without effect on its event: the state engine changes states by its own means.
        _action = [] {};
    } else if (key == "sound") {
        const std::string& name = parts[0];
        double volume = 1;
        if (parts.size() > 1) {
            volume = platform::parseNumber(parts[1]);
            // Tested before the clamp, because comparisons with NaN are false and clamping would
            // not make a usable volume of it.
            if (std::isnan(volume)) {
                throw platform::Error("wrong value for arg \"volume\", value must be a Number");
            }
            volume = std::clamp(volume, 0.0, 1.0);
        }
        bool loop = false;
        if (parts.size() > 2) {
            if (parts[2] != "true" && parts[2] != "false") {
                throw platform::Error("wrong value for arg \"loop\", value must be true or false");
            }
            loop = parts[2] == "true";
        }
        // The parts go by position, so a channel can be given only after a volume and a loop, as
        // in "sound:click  0.5  false  ui".
        const std::string channel = parts.size() > 3 ? parts[3] : "";
        _action = [name, volume, loop, channel] { SoundPlayer::play(name, volume, loop, channel); };
    } else {
        throw platform::Error("wrong key \"" + key + "\" for onclick, possible keys are url, js, as, state, sound");
    }
}

void OnClickHandler::onEvent() const {
    // init registers the listener before it parses, so after a malformed instruction an event can
    // come while _action is still empty.
    if (_action) {
        _action();
    }
}

void OnClickHandler::execAS(std::string_view instruction, platform::Object& start) {
    const std::vector<std::string> parts = platform::split(instruction, PARAM_SEPARATOR);
    if (parts.size() < 2) {
        throw platform::Error("you must at least specify asholder and clickHandler for onclick in mode \"as\"");
    }
    Target target;
    const std::string& holder = parts[0];
    // The first character decides: ".", "#" or "*" starts a search path, and any other text, the
    // empty one included, is looked up as a class name.
    if (holder.empty() || (holder[0] != '.' && holder[0] != '#' && holder[0] != '*')) {
        target.info = ClassManager::getClassByName(holder);
        if (!target.info) {
            throw platform::Error("class " + holder + " is not registered");
        }
    } else {
        const platform::Value found = ObjectSearch::search(start, holder);
        if (const auto element = found.object<InterfaceSprite>()) {
            target.object = element->ascodeInstance();
        } else {
            target.object = found.object();
        }
    }
    execFuncWithParam(target, parts[1], toArguments(parts, 2));
}

} // namespace tamblor::framework
