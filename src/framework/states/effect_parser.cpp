/*
 * Turns an effect sheet into Effect objects and attaches them to the interface. initEffects fills
 * a shared table of named effects, and initAssociations then looks names up there to make buttons
 * and menus through StateEngine or to set properties on elements. The table must be filled first,
 * because getEffect throws for a name that is not in it. Errors stop the reading at once, and what
 * was set up before them stays.
 */
#include "framework/states/effect_parser.hpp"

#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/effects/effect.hpp"
#include "framework/effects/m_effect.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/states/state_engine.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"

#include <algorithm>
#include <map>

namespace tamblor::framework {

namespace {

// Holds one object for each name, so everything that asks getEffect for the same name shares the
// same effect and its settings.
std::map<std::string, std::shared_ptr<Effect>, std::less<>>& effects() {
    static platform::ServiceState<std::map<std::string, std::shared_ptr<Effect>, std::less<>>> table;
    return *table;
}

bool isAssociation(std::string_view selector) {
    return !selector.empty() && (selector.front() == '.' || selector.front() == '*' || selector.front() == '#');
}

/// The name and the class of a named-effect selector.
std::pair<std::string, std::string> splitSelector(const std::string& selector) {
    // "fade:Alpha" gives the name fade and the class Alpha; without a colon, or with a second one,
    // the count is not 2 and the selector is refused.
    const std::vector<std::string> parts = platform::split(selector, ":");
    if (parts.size() != 2) {
        throw platform::Error("Effect selector format must be \"occurence:Classname\" (" + selector + ")");
    }
    return {parts[0], parts[1]};
}

// Takes the declarations by value because it erases the keys it handles itself, "effects" for a
// composite and "effect" for the easing. Whatever is left is set on the new object as properties.
void buildEffect(const std::string& name, const std::string& className, StyleSheet2::Declarations declarations) {
    const platform::ClassInfo* info = ClassManager::getClassByName(className, true);
    if (!info) {
        throw platform::Error("Effect class \"" + className + "\" is not registered");
    }
    auto effect = std::dynamic_pointer_cast<Effect>(info->create());
    if (!effect) {
        throw platform::Error("Effect class \"" + className + "\" is not an Effect");
    }
    if (className == "MEffect") {
        const auto members = declarations.find("effects");
        if (members == declarations.end()) {
            throw platform::Error("EffectParser : you must set attributes \"effects\" for MEffect \"" + name + "\"");
        }
        auto composite = std::dynamic_pointer_cast<MEffect>(effect);
        // Members are looked up before the composite is filed, so that its own name means the effect built
        // earlier under that name, never the composite itself: a composite that held itself would call itself
        // without end at its first use, and the program would run out of stack.
        for (const std::string& member : platform::split(members->second, ",")) {
            composite->add(EffectParser::getEffect(member));
        }
        declarations.erase(members);
    }
    // A name used twice ends up with the later effect, while a composite built in between still
    // holds the earlier one.
    effects()[name] = effect;
    // Despite its key, this value names an easing function, not an effect of the sheet.
    const auto easing = declarations.find("effect");
    if (easing != declarations.end()) {
        effect->setEffect(EffectParser::getEffectByString(easing->second));
        declarations.erase(easing);
    }
    for (const auto& [key, value] : declarations) {
        ClassManager::setProperty(*effect, key, platform::Value(value));
    }
}

// A missing key gives null, but a key whose value names an unknown effect still throws, through
// getEffect.
std::shared_ptr<Effect> optionalEffect(const StyleSheet2::Declarations& declarations, std::string_view key) {
    const auto found = declarations.find(std::string(key));
    return found == declarations.end() ? nullptr : EffectParser::getEffect(found->second);
}

} // namespace

void EffectParser::initEffects(const StyleSheet2& sheet) {
    effects().clear();
    const std::vector<std::string>& selectors = sheet.styleNamesCase();
    if (selectors.empty()) {
        tr("WARNING : nothing defined in css effects");
    }
    // Two passes let a composite list a plain effect that stands below it in the sheet. Among
    // themselves composites are built in file order, so one that lists another must come after it.
    for (const bool composites : {false, true}) {
        for (const std::string& selector : selectors) {
            if (isAssociation(selector)) {
                continue;
            }
            const auto [name, className] = splitSelector(selector);
            if ((className == "MEffect") == composites) {
                buildEffect(name, className, sheet.getStyle(selector).value_or(StyleSheet2::Declarations{}));
            }
        }
    }
}

void EffectParser::initAssociations(const StyleSheet2& sheet) {
    for (const std::string& selector : sheet.styleNamesCase()) {
        if (!isAssociation(selector)) {
            continue;
        }
        const StyleSheet2::Declarations declarations = sheet.getStyle(selector).value_or(StyleSheet2::Declarations{});
        // Every key is checked before this selector sets anything up, so a misspelt key cannot
        // leave it half applied.
        for (const auto& [key, value] : declarations) {
            if (std::ranges::find(ASSOC_PROPERTIES, key) == ASSOC_PROPERTIES.end()) {
                throw platform::Error("EffectParser : prop \"" + key + "\" doesn't exist for effect association\n" +
                                      "effectover,effectout,rolleffect,rolleffectout,auto,itemroll,type");
            }
        }
        // All four names are looked up whatever the type, so an unknown effect in "rolleffect"
        // throws even for a button, which is not given that effect.
        const std::shared_ptr<Effect> over = optionalEffect(declarations, "effectover");
        const std::shared_ptr<Effect> out = optionalEffect(declarations, "effectout");
        const std::shared_ptr<Effect> roll = optionalEffect(declarations, "rolleffect");
        const std::shared_ptr<Effect> rollOut = optionalEffect(declarations, "rolleffectout");

        bool autoRoll = true;
        if (const auto found = declarations.find("auto"); found != declarations.end()) {
            // Only the two exact words pass; "True" throws as any other text does.
            if (found->second == "false") {
                autoRoll = false;
            } else if (found->second != "true") {
                throw platform::Error("StateParser : wrong value for param \"auto\" (" + found->second +
                                      ") possible values are \"true\" or \"false\"");
            }
        }
        const auto itemFound = declarations.find("itemroll");
        const std::string itemroll = itemFound == declarations.end() ? "" : itemFound->second;
        const auto typeFound = declarations.find("type");
        const std::string type = typeFound == declarations.end() ? "button" : typeFound->second;
        if (type != "menu" && type != "button" && type != "custom") {
            throw platform::Error("StateParser : wrong value for type (" + type +
                                  "), possible values are \"button\", \"menu\", \"custom\"");
        }
        // A custom association may go without "effectover", since it only copies to its elements
        // the keys that the sheet gives.
        if (type != "custom" && !over) {
            throw platform::Error("EffectParser : association \"" + selector + "\" must set \"effectover\"");
        }
        if (type == "button") {
            StateEngine::addButton(selector, over, out, autoRoll, itemroll);
        } else if (type == "menu") {
            StateEngine::addButtonMenu(selector, over, out, roll, rollOut);
        } else {
            // The first character is cut off whichever it is, so ".Tile" and "#Tile" both mean the
            // class Tile here. Only the elements found during this call are set.
            for (const platform::ObjectPtr& element : ObjectSearch::getObjectByClass(selector.substr(1))) {
                for (const auto& [key, value] : declarations) {
                    if (key == "type") {
                        continue;
                    }
                    // Each key reaches the element in its own type: "auto" as a bool, "itemroll"
                    // as its text and the four effect keys as effects. "type" is left out because
                    // it only chooses the branch.
                    platform::Value resolved = value;
                    if (key == "auto") {
                        resolved = autoRoll;
                    } else if (key != "itemroll") {
                        resolved = getEffect(value);
                    }
                    ClassManager::setProperty(*element, key, resolved);
                }
            }
        }
    }
}

std::shared_ptr<Effect> EffectParser::getEffect(std::string_view name) {
    const auto found = effects().find(name);
    if (found == effects().end()) {
        throw platform::Error("Effect \"" + std::string(name) + "\" doesn't exist");
    }
    return found->second;
}

platform::Easing EffectParser::getEffectByString(std::string_view name) {
    // Collects the names passed over, so that after a failed search the error can list every known
    // easing.
    std::string names;
    for (const auto& [known, easing] : Effect::EASINGS) {
        if (known == name) {
            return easing;
        }
        names += std::string(known) + "\n";
    }
    throw platform::Error("Effect function \"" + std::string(name) + "\" doesn't exist\n" + names);
}

} // namespace tamblor::framework
