/*
 * Reads the state tree recursively, turning elements into managers, states, objects and stored
 * values in the engine, and mirrors the states in the navigation. The element being read passes
 * its position down in a Context, while results needed later gather in a single Loader. Effect
 * definitions are only collected during the walk and are applied once the whole tree is known, the
 * root's first. After loading, the Loader still decides whether a change of state goes through the
 * navigation or straight to the engine, and supplies the debug menu's list of managers.
 */
#include "framework/states/state_parser.hpp"

#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/states/context_menu_handler.hpp"
#include "framework/states/deep_link_bridge.hpp"
#include "framework/states/effect_parser.hpp"
#include "framework/states/navigation.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/states/state_event.hpp"
#include "framework/states/state_utils.hpp"
#include "platform/context_menu.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/xml.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace tamblor::framework {

using platform::Container;

namespace {

using Definition = std::map<std::string, std::string>;
using Attributes = std::map<std::string, std::string>;

constexpr std::string_view EFFECT_DEF = "effect_def";
// These element names are also the keys of a Definition and the strings that applyDefinition looks
// up. A name added here is accepted and stored, but takes effect only once applyDefinition reads
// it.
constexpr std::array<std::string_view, 7> DEFINITION_KEYS = {
    "effect", "effecthide", "tempo", "transitionmode", "timetransform", "effecttransform", "custom_transition"};

/// Bounds on the expansion of a title: a value that brings back its own form would otherwise never end.
constexpr int MAX_EXPANSION_PASSES = 16;
// The pass limit alone doesn't bound the size: a value that brings back its own form twice doubles
// the forms on each pass, so one form could become 65536 after 16 passes.
constexpr std::size_t MAX_EXPANDED_LENGTH = 65536;

// An effect definition waiting for the end of the walk, with the level at which it is to be set.
// The definition is shared, because one element can produce two entries.
struct Entry {
    std::shared_ptr<Definition> definition;
    std::string manager; ///< "" for every manager.
    std::string state;   ///< "" for the manager level.
};

// What an element inherits from those around it. It is passed by const reference and copied before
// being changed, so siblings never see each other's position; only the definition is shared, so
// that the children of an <effect_def> all fill the same map.
struct Context {
    std::string parentName;
    Attributes parentAttributes;
    Container* container = nullptr;
    // The manager that holds the current state. It is empty at the top and also directly inside a
    // top-level manager, whose name is then in the state field.
    std::string manager;
    std::string state;
    std::shared_ptr<Definition> definition;
    // True for the top-level "root" element and all that lies below it; decides which names
    // gotoState sends through the navigation.
    bool inRoot = false;
};

// State shared by the walk and by what runs after it. The base container is held by shared
// ownership, the stage and the tree by plain pointers; the tree is set only for the duration of a
// successful init.
struct Loader {
    platform::Stage* stage = nullptr;
    std::shared_ptr<Container> base;
    const platform::XmlDocument* tree = nullptr;
    std::shared_ptr<Definition> rootEffectDef;
    std::vector<Entry> childEffectDefs;
    std::vector<std::string> rootnodes;
    std::vector<std::string> belongtorootNodes;
    bool debug = false;
};

Loader& loader() {
    static platform::ServiceState<Loader> state;
    return *state;
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
    return std::ranges::find(list, item) != list.end();
}

bool isDynamicChar(char c) {
    // The cast matters: isalnum has undefined behaviour for a negative char, which a byte of UTF-8
    // text can be.
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("_:/.*#-@").find(c) != std::string_view::npos;
}

/// The forms "{inside}" of the text, in order.
std::vector<std::string> dynamicForms(const std::string& text) {
    std::vector<std::string> forms;
    // The search resumes one character after each brace, not after the form, so an unfinished form
    // doesn't hide one inside it: "{a{b}}" yields "{b}". A form that occurs twice is listed twice,
    // and expandTitle relies on that, as it replaces one occurrence per entry.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && isDynamicChar(text[end])) {
            ++end;
        }
        if (end > open + 1 && end < text.size() && text[end] == '}') {
            forms.push_back(text.substr(open, end - open + 1));
        }
    }
    return forms;
}

// Takes a form with its braces. The split is at the first colon, so the key may hold others:
// "{hostvars:a:b}" looks up "a:b" among the hostvars. A prefix that neither branch knows ends the
// load.
std::string expandValue(const std::string& form) {
    const std::string inside = form.substr(1, form.size() - 2);
    const std::size_t colon = inside.find(':');
    const std::string prefix = colon == std::string::npos ? "xmlnode" : inside.substr(0, colon);
    const std::string key = colon == std::string::npos ? inside : inside.substr(colon + 1);
    if (prefix == "hostvars") {
        return ObjectSearch::hostvars(key);
    }
    if (prefix == "constante") {
        return Constantes::get(key).toText();
    }
    throw platform::Error("StateParser : prefix " + prefix + " doesn't exist for dynamic definitions \n" +
                          "hostvars,constante");
}

// Expands in passes, because a value may itself contain forms: the ones it brings in are found by
// the next scan. The text is returned as soon as a scan finds none, so a title without forms comes
// back unchanged.
std::string expandTitle(std::string text, pugi::xml_node element) {
    for (int pass = 0;; ++pass) {
        const std::vector<std::string> forms = dynamicForms(text);
        if (forms.empty()) {
            return text;
        }
        // Tested after the scan, so passes 0 to 15 may replace forms and a title that is fully
        // expanded by the sixteenth is still accepted.
        if (pass == MAX_EXPANSION_PASSES) {
            loader().tree->refuse(element, "the htmltitle of <" + std::string(element.name()) + "> still holds " +
                                               forms.front() + " after " + std::to_string(MAX_EXPANSION_PASSES) +
                                               " passes");
        }
        for (const std::string& form : forms) {
            text = platform::replaceFirst(text, form, expandValue(form));
            // Checked after each replacement and not once a pass, since a single pass can hold
            // many forms and each may insert a long value.
            if (text.size() > MAX_EXPANDED_LENGTH) {
                loader().tree->refuse(element, "the htmltitle of <" + std::string(element.name()) + "> grows past " +
                                                   std::to_string(MAX_EXPANDED_LENGTH) + " characters");
            }
        }
    }
}

std::string elementText(pugi::xml_node element) {
    return std::string(platform::trim(platform::textOf(element)));
}

// Refuses an element that isn't inside a state of a manager. A <dobj> directly under <root> fails,
// because there "root" is still the state and the manager is empty; under <root><home> the manager
// is "root" and the state "home".
void requireStateContext(const Context& context, pugi::xml_node element) {
    if (context.manager.empty()) {
        loader().tree->refuse(element, "balise <" + std::string(element.name()) + "> must be in a state of a manager");
    }
}

// Gives a dynamic list one state per item, named after its position: "gallery" with three items
// gets "gallery_0", "gallery_1" and "gallery_2", the first marked as the default. The manager and
// its navigation entry must already exist under the id.
void addDynamicSubStates(const std::string& id, Container& container) {
    const auto* element = dynamic_cast<const InterfaceSprite*>(&container);
    // An element with its own definitions supplies the items and their titles, and its children
    // aren't looked at. Otherwise each present child becomes an item with an empty title and is
    // the one object of its state.
    if (element && !element->getDynamicStateDefs().empty()) {
        const InterfaceSprite::DynamicStateDefs& definitions = element->getDynamicStateDefs();
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            const std::string subId = id + "_" + std::to_string(i);
            Navigation::addRub(subId, static_cast<int>(i), id, definitions[i]->htmltitle.value_or(""), i == 0, true);
            StateEngine::addState(id, subId);
        }
        return;
    }
    const std::vector<platform::NodePtr> children = container.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string subId = id + "_" + std::to_string(i);
        Navigation::addRub(subId, static_cast<int>(i), id, "", i == 0, true);
        StateEngine::addState(id, subId);
        StateEngine::addStateComponentDobj(id, subId, children[i]);
    }
}

/// Letters, digits and "_", as a word of the property grammar.
bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Handles one element, then its children, then the checks and the collecting that need the
// children done. An element that is no keyword is a state; with no state around it, it is a
// top-level manager on the base container.
void readElement(pugi::xml_node element, const Context& context) {
    // Text and comments between elements are passed over here; the text of an element that needs
    // it is read through elementText.
    if (element.type() != pugi::node_element) {
        return;
    }
    const std::string name = element.name();
    Attributes attributes;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string key = attribute.name();
        if (std::ranges::find(StateParser::ATTRIBUTES, key) == StateParser::ATTRIBUTES.end()) {
            throw platform::Error("attribute \"" + key + "\" doesn't exist");
        }
        attributes[key] = attribute.value();
    }
    if (attributes.contains("deeplink") && name != StateParser::ROOT_NODE) {
        throw platform::Error("attribute \"deeplink\" is only allowed for <root> node");
    }
    // Expanded in the map itself, before any branch reads it, so the navigation receives the final
    // title.
    if (const auto title = attributes.find("htmltitle"); title != attributes.end()) {
        title->second = expandTitle(title->second, element);
    }

    Context inner = context;
    if (name == "states" || name == "properties") {
        // Nothing more: their children do the work.
    } else if (name == EFFECT_DEF) {
        // A fresh map for each <effect_def>; its children write into it through the context, and
        // it is filed below once they have been read.
        inner.definition = std::make_shared<Definition>();
    } else if (std::ranges::find(DEFINITION_KEYS, name) != DEFINITION_KEYS.end()) {
        // The definition is inherited by every depth below <effect_def>, so the parent's name is
        // tested as well: a key nested inside another key is refused.
        if (context.parentName != EFFECT_DEF || !context.definition) {
            throw platform::Error("balise <" + name + "> must be in <effect_def>");
        }
        (*context.definition)[name] = elementText(element);
    } else if (name == "dobj") {
        requireStateContext(context, element);
        // One <dobj> may name several definitions separated by spaces: ".a .b" makes two calls, in
        // that order.
        for (const std::string& piece : platform::split(elementText(element), " ")) {
            StateEngine::addStateComponent(context.manager, context.state, piece);
        }
    } else if (name == "prop") {
        if (context.parentName != "properties") {
            throw platform::Error("balise <prop> must be in <properties>");
        }
        requireStateContext(context, element);
        const std::string text = elementText(element);
        const std::optional<StateParser::StoredProperty> stored = StateParser::readProperty(text);
        if (!stored) {
            throw platform::Error("wrong format for <prop> " + text + " in state " + context.state);
        }
        // With no object named, the value belongs to the manager's "selected_i" states and not to
        // the state around the element.
        if (stored->definition.empty()) {
            StateEngine::setSelectedProperty(context.manager, stored->name, stored->value);
        } else {
            StateEngine::setStateComponentProperty(context.manager, context.state, stored->definition, stored->index,
                                                   stored->name, stored->value);
        }
    } else {
        const std::string title = attributes.contains("htmltitle") ? attributes["htmltitle"] : "";
        // Moves one level down: the state around this element becomes the manager, and the element
        // the state. Inside <root><home><a>, the manager is "home" and the state "a".
        inner.manager = context.state;
        inner.state = name;
        if (context.state.empty()) {
            // A manager named like a state read before it would be taken for that state: the debug menu would walk
            // into it from there, and when the state lies below "root", going to the manager's states would be
            // handed to the navigation, which knows the id only as a leaf.
            if (Navigation::rubricExists(name)) {
                throw platform::Error("_id " + name + " allready exists (must be unique)");
            }
            StateEngine::addStateManager(name, std::string(StateEngine::VALUE_BASE_CONTAINER));
            inner.container = loader().base.get();
            loader().rootnodes.push_back(name);
            inner.inRoot = name == StateParser::ROOT_NODE;
            if (inner.inRoot) {
                Navigation::setRoot(name, title, *loader().base);
                if (attributes["deeplink"] == "false") {
                    DeepLinkBridge::setPageConnection(false);
                }
            }
        } else {
            // A state can hold others only if it was registered as a manager, which the container
            // branch below does. A state nested in a leaf ends here.
            if (!StateEngine::stateManagerExists(context.state)) {
                throw platform::Error("property \"container\" of state parent \"" + context.state +
                                      "\" is not defined for state \"" + name + "\"");
            }
            const auto parentDefault = context.parentAttributes.find("default");
            // The default is named on the parent, so each child compares its own name with the
            // parent's attribute to learn whether it is the one.
            const bool flag = parentDefault != context.parentAttributes.end() && parentDefault->second == name;
            // Any of these attributes, whatever its value, makes the state a manager too. This
            // must be worked out before the operator[] lookup of "dynamiclist" below, which
            // inserts an empty entry when the attribute is absent and would turn each leaf into a
            // container.
            const bool isContainer = attributes.contains("default") || attributes.contains("dynamiclist") ||
                                     attributes.contains("container");
            if (!isContainer) {
                // A leaf with a top-level manager's id would make the walk of the debug menu recurse.
                if (contains(loader().rootnodes, name)) {
                    throw platform::Error("_id " + name + " allready exists (must be unique)");
                }
                Navigation::addRub(name, 0, context.state, title, flag, true);
                StateEngine::addState(context.state, name);
            } else {
                // Without a "container" attribute the new manager works on the same container as
                // the one around it. With one, the search is made inside that container and must
                // find exactly one object.
                std::shared_ptr<Container> target = platform::share(*context.container);
                const auto given = attributes.find("container");
                if (given != attributes.end()) {
                    const StateUtils::List& found = StateUtils::getListByDobjdef(*context.container, given->second);
                    if (found.empty()) {
                        throw platform::Error("StateParser : " + given->second + " wasn't found for <" + name + ">");
                    }
                    if (found.size() > 1) {
                        throw platform::Error("StateParser : more than 1 " + given->second + " was found for <" + name +
                                              ">");
                    }
                    target = std::dynamic_pointer_cast<Container>(found.front());
                }
                Navigation::addRubContainer(name, 0, target.get(), context.state, title, flag, true);
                // A container state is registered twice under one name: as a manager for its
                // children, and as a state of the manager around it. The manager has to come
                // first, as the dynamic sub-states and the children are added to it.
                StateEngine::addStateManager(name, given != attributes.end() ? StateEngine::ContainerRef(given->second)
                                                                             : StateEngine::ContainerRef(target));
                StateEngine::addState(context.state, name);
                if (attributes["dynamiclist"] == "true") {
                    addDynamicSubStates(name, *target);
                }
                inner.container = target.get();
            }
        }
        if (inner.inRoot) {
            // Leaves are listed as well as managers. That does no harm, since gotoState consults
            // the list only after checking that the name is a manager.
            loader().belongtorootNodes.push_back(name);
        }
    }

    Context childContext = inner;
    childContext.parentName = name;
    childContext.parentAttributes = attributes;
    // The children come after this element's registration, because they add their states to the
    // manager it has just created.
    for (const pugi::xml_node child : element.children()) {
        readElement(child, childContext);
    }

    // Can be tested only now, since the states named are children or dynamic sub-states of this
    // element: default="gallery_0" is accepted on a dynamic "gallery" with at least one item.
    for (const std::string_view key : {std::string_view("default"), std::string_view("default_out")}) {
        const auto value = attributes.find(std::string(key));
        if (value != attributes.end() && !StateEngine::stateExists(inner.state, value->second)) {
            throw platform::Error(std::string(key) + " state \"" + value->second + "\" not found for state \"" + name +
                                  "\"");
        }
    }
    if (name == EFFECT_DEF) {
        if (context.state == StateParser::ROOT_NODE) {
            loader().rootEffectDef = inner.definition;
        } else {
            // Whether the state is also a manager is left to applyDefinition, so both readings are
            // kept. For an <effect_def> in <root><home>, one entry is for state "home" of "root"
            // and the other for manager "home".
            if (!context.manager.empty()) {
                loader().childEffectDefs.push_back({inner.definition, context.manager, context.state});
            }
            loader().childEffectDefs.push_back({inner.definition, context.state, ""});
        }
    }
}

void applyDefinition(const Definition& definition, const std::string& manager, const std::string& state) {
    // A manager-level entry of a leaf state names no manager: its state-level entry is the one that counts.
    if (!manager.empty() && !StateEngine::stateManagerExists(manager)) {
        return;
    }
    // Null for a key that wasn't given, which differs from an element given empty: the latter
    // yields an empty string and is still passed to its parser.
    const auto text = [&](std::string_view key) -> const std::string* {
        const auto found = definition.find(std::string(key));
        return found == definition.end() ? nullptr : &found->second;
    };
    const std::shared_ptr<Effect> effect = text("effect") ? EffectParser::getEffect(*text("effect")) : nullptr;
    const std::shared_ptr<Effect> effecthide =
        text("effecthide") ? EffectParser::getEffect(*text("effecthide")) : nullptr;
    // A value not given stays recognisable in the call to setEffect: UNSET for the numbers, empty
    // text for the mode and null for the effects, the easing and the custom transition.
    const double tempo = text("tempo") ? platform::parseNumber(*text("tempo")) : platform::UNSET;
    const double timetransform =
        text("timetransform") ? platform::parseNumber(*text("timetransform")) : platform::UNSET;
    const std::string mode = text("transitionmode") ? *text("transitionmode") : "";
    const platform::Easing easing =
        text("effecttransform") ? EffectParser::getEffectByString(*text("effecttransform")) : nullptr;
    std::shared_ptr<CustomTransition> custom;
    if (const std::string* className = text("custom_transition")) {
        const platform::ClassInfo* info = ClassManager::getClassByName(*className);
        // Made anew for each entry applied, so a definition kept for both a state and a manager
        // asks for two objects. An unknown class and a class of another type both leave null and
        // raise the same error.
        custom = info ? std::dynamic_pointer_cast<CustomTransition>(info->create()) : nullptr;
        if (!custom) {
            throw platform::Error("CustomTransition class \"" + *className + "\" is not registered");
        }
        custom->_stage = loader().stage;
    }
    StateEngine::setEffect(manager, state, "", effect, effecthide, mode, tempo, timetransform, easing, custom);
}

/// The debug menu follows every change, so that its marks show the states after it.
void onStateGoto() {
    Loader& state = loader();
    // The flag can be set before init has run, when there is no base container yet to carry the
    // menu.
    if (!state.debug || !state.base) {
        return;
    }
    ContextMenuHandler::initMenu(state.rootnodes);
    state.base->setContextMenu(ContextMenuHandler::getMenu());
}

} // namespace

// Works leftwards from the "=". For ".btn[-1].alpha=0.5" the name is "alpha", the head before its
// dot is ".btn[-1]", which splits into the object ".btn" and the index -1, and the value is "0.5".
std::optional<StateParser::StoredProperty> StateParser::readProperty(const std::string& text) {
    // Scanned by hand: a pattern matcher recursed once a character of the value and overflowed the stack on a long
    // one. No word holds "=", so the first one ends the name.
    const std::size_t equals = text.find('=');
    // An empty value is refused like a missing "=". Further "=" signs belong to the value:
    // "text=a=b" stores "a=b".
    if (equals == std::string::npos || equals + 1 == text.size()) {
        return std::nullopt;
    }
    const std::string_view left = std::string_view(text).substr(0, equals);
    std::size_t nameStart = left.size();
    while (nameStart > 0 && isWordCharacter(left[nameStart - 1])) {
        --nameStart;
    }
    // No word character stands right before the "=", as in "alpha =1", where the space stops the
    // scan at once.
    if (nameStart == left.size()) {
        return std::nullopt;
    }
    StoredProperty property;
    if (nameStart > 0) {
        if (left[nameStart - 1] != '.') {
            return std::nullopt;
        }
        std::string_view head = left.substr(0, nameStart - 1);
        if (!head.empty() && (head.front() == '.' || head.front() == '#' || head.front() == '*')) {
            std::size_t wordEnd = 1;
            while (wordEnd < head.size() && isWordCharacter(head[wordEnd])) {
                ++wordEnd;
            }
            // The sign must be followed by a word, so "..alpha=1" is refused, while ".alpha=1"
            // leaves an empty head and names no object.
            if (wordEnd == 1) {
                return std::nullopt;
            }
            property.definition = std::string(head.substr(0, wordEnd));
            head.remove_prefix(wordEnd);
        }
        if (!head.empty()) {
            // An index, alone or after the object.
            if (head.size() < 3 || head.front() != '[' || head.back() != ']') {
                return std::nullopt;
            }
            const std::string_view number = head.substr(1, head.size() - 2);
            const std::string_view digits = number.front() == '-' ? number.substr(1) : number;
            if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
                return std::nullopt;
            }
            // The index is checked for form in either case but kept only with an object, so
            // "[2].alpha=1" is accepted with index 0.
            if (!property.definition.empty()) {
                property.index = platform::toInt32(platform::parseNumber(std::string(number)));
            }
        }
    }
    property.name = text.substr(nameStart, equals - nameStart);
    property.value = text.substr(equals + 1);
    return property;
}

// The order matters: the engine is ready before the walk adds managers, and the named effects are
// parsed before a definition looks one up. The debug flag isn't reset, so a call to setDebug made
// earlier still holds.
void StateParser::init(platform::Stage& stage, Container& baseContainer, const platform::XmlDocument& tree,
                       std::string_view effectSheet) {
    StateEngine::init(baseContainer);
    Loader& state = loader();
    state.stage = &stage;
    StyleSheet2 sheet;
    sheet.parseCSS(effectSheet);
    EffectParser::initEffects(sheet);

    state.childEffectDefs.clear();
    state.rootnodes.clear();
    state.belongtorootNodes.clear();
    state.rootEffectDef.reset();
    state.base = platform::share(baseContainer);
    state.tree = &tree;

    readElement(tree.root(), Context{});
    if (!state.rootEffectDef) {
        throw platform::Error("you must set a <effect_def> for root");
    }
    // Set for every manager and before the collected entries, which follow in the order of the
    // tree.
    applyDefinition(*state.rootEffectDef, "", "");
    for (const Entry& entry : state.childEffectDefs) {
        applyDefinition(*entry.definition, entry.manager, entry.state);
    }
    EffectParser::initAssociations(sheet);
    // Registered before the navigation starts, so that any change of state from then on is
    // followed by the menu.
    StateEngine::addEventListener(StateEvent::GOTO, &onStateGoto);
    Navigation::init();
    // The tree belongs to the caller and is needed only while reading; the pointer isn't kept
    // beyond this call.
    state.tree = nullptr;
}

void StateParser::gotoState(const std::string& idsm, const std::string& idstate) {
    // The manager is tested first, so the engine is never asked for a state of a manager it
    // doesn't know.
    if (!StateEngine::stateManagerExists(idsm) || !StateEngine::stateExists(idsm, idstate)) {
        throw platform::Error("state " + idsm + "." + idstate + " doesn't exist");
    }
    if (contains(loader().belongtorootNodes, idsm)) {
        Navigation::goto2(idsm, idstate);
    } else {
        StateEngine::gotoState(idsm, idstate, true);
    }
}

void StateParser::addMenuAssociation(std::shared_ptr<Menu> menu, int index, const std::string& idsm,
                                     const std::string& idstate) {
    Navigation::addMenuAssociation(std::move(menu), index, idsm, idstate);
}

void StateParser::setDebug(bool debug) {
    loader().debug = debug;
}

} // namespace tamblor::framework
