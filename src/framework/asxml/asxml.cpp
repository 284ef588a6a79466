/*
 * Turns markup into a tree of objects under a base container, in steps joined by events: `init`
 * hands the text to the expander, `onExpanded` preloads two data files, and `onPreloaded` parses
 * the result, builds it and sends COMPLETE. `buildElement` and `buildChildren` call each other
 * down the document, passing a `Context` by copy, while `State` collects what outlives the build:
 * controllers, objects for the final pass, and the element of each object. `finalInitItem`,
 * `ascodeExec` and `ascodeInit` walk those lists and so belong after COMPLETE. `resetObject` uses
 * the recorded elements to build a container's children again, after another preload.
 */
#include "framework/asxml/asxml.hpp"

#include "framework/asxml/as_code.hpp"
#include "framework/asxml/asxml_condition.hpp"
#include "framework/asxml/asxml_recursive_constructor.hpp"
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/dynamic_list.hpp"
#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/url_loader_manager.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"
#include "platform/xml.hpp"

#include <sstream>

namespace tamblor::framework {
namespace {

using platform::ObjectPtr;
using platform::Value;

constexpr std::string_view CONSTANTS_FILE = "xml/constantes.xml";
constexpr std::string_view RANKING_FILE = "xml/ranking-empty.xml";
// Stands in for a missing prefix: `{name}` is read as `{xmlnode:name}`.
constexpr std::string_view DEFAULT_PREFIX = "xmlnode";

/// Dynamic values met in one attribute, over all its passes, beyond which it is taken never to end: a value that
/// brings back its own token would otherwise expand for ever.
constexpr int MAX_TOKENS_PER_ATTRIBUTE = 1000;

// The element is a handle into `State::document` and is usable only as long as that document
// lives. One object can have several records, since a "$" element records the object it finds;
// lookups go from the back and take the latest.
struct BuildRecord {
    ObjectPtr object;
    pugi::xml_node element;
};

struct FinalInit {
    ObjectPtr object;
    int dynamicIndex;
};

struct State {
    std::shared_ptr<platform::Container> base;
    platform::Weak<platform::Stage> stage;
    std::string fileName;
    std::vector<std::shared_ptr<ASCode>> codeHolders;
    std::vector<FinalInit> finalInit;
    std::vector<BuildRecord> records;
    // Off during a reset, whose elements register ids that the first build has already registered.
    bool checkDuplicate = true;
    // While set, `makeElement` adds no records. A reset sets it and the next `init` clears it.
    bool resetting = false;
    std::unique_ptr<ASXMLRecursiveConstructor> expander;
    /// The last build's markup, which its records point into; the next build replaces it.
    std::shared_ptr<platform::XmlDocument> document;
    std::shared_ptr<platform::EventDispatcher> dispatcher;
    // The container waiting for the preload of a reset. There is one place, so a second
    // `resetObject` before the preload ends replaces the first.
    std::shared_ptr<platform::Container> resetTarget;
};

State& state() {
    static platform::ServiceState<State> instance;
    return *instance;
}

// Made on demand, so listeners can be added before the first `init`; later builds keep the same
// dispatcher and its listeners.
platform::EventDispatcher& dispatcher() {
    State& s = state();
    if (!s.dispatcher) {
        s.dispatcher = std::make_shared<platform::EventDispatcher>();
    }
    return *s.dispatcher;
}

/// What an element hands to its children.
struct Context {
    ObjectPtr parent;
    bool parentIsMarker = false; ///< The parent is a `behaviours` element.
    std::shared_ptr<platform::Container> container;
    std::shared_ptr<DynamicList> list;
    // The pass of the innermost list, from 0; it stays 0 outside any list.
    int itemIndex = 0;
    // Inherited by all descendants, until a nested behaviour takes its place.
    std::shared_ptr<Behaviour> behaviour;
};

// An attribute tied to a session key, with the text around the token: "a {session:k} b" gives key
// "k", before "a " and after " b".
struct Binding {
    std::string key;
    std::string attribute;
    std::string before;
    std::string after;
};

using Attributes = std::vector<std::pair<std::string, Value>>;

/// What the element "$" is called while the markup is parsed: "$" cannot begin an XML name.
constexpr std::string_view SEARCH_ELEMENT = "_asxml_search_";

std::string elementName(pugi::xml_node element) {
    const std::string name = element.name();
    return name == SEARCH_ELEMENT ? "$" : name;
}

std::string where(pugi::xml_node element) {
    const State& s = state();
    const std::string place = s.document ? s.document->where(element) : s.fileName;
    return "(" + place + ", element <" + elementName(element) + ">)";
}

// Renames the tags "<$ ...>", "<$>", "<$/>" and "</$>" so that the XML reader takes them, leaving comments and
// CDATA sections as they are.
std::string renameSearchElements(std::string_view text) {
    std::string renamed;
    renamed.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool skipped = false;
        // Comments and CDATA are tested before tags, so a "<$" inside them is copied unchanged.
        // One that is not closed is copied through to the end of the text.
        for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"<![CDATA[", "]]>"},
                                          std::pair<std::string_view, std::string_view>{"<!--", "-->"}}) {
            if (!skipped && text.substr(i, open.size()) == open) {
                const std::size_t end = text.find(close, i + open.size());
                const std::size_t stop = end == std::string_view::npos ? text.size() : end + close.size();
                renamed += text.substr(i, stop - i);
                i = stop;
                skipped = true;
            }
        }
        if (skipped) {
            continue;
        }
        // Shifts the checks by one for a closing tag: in "</$>" the "$" is at i + 2 and the
        // character after it at i + 3, and three characters are consumed.
        const std::size_t slash = text.substr(i, 2) == "</" ? 1 : 0;
        if (text[i] == '<' && i + slash + 2 <= text.size() && text[i + slash + 1] == '$') {
            const char next = i + slash + 2 < text.size() ? text[i + slash + 2] : '\0';
            // The name must end right after "$", so "<$x>" is left alone, as is a "<$" at the very
            // end of the text.
            if (next == ' ' || next == '>' || next == '/' || next == '\t' || next == '\n' || next == '\r') {
                renamed += slash ? "</" : "<";
                renamed += SEARCH_ELEMENT;
                i += slash + 2;
                continue;
            }
        }
        renamed += text[i];
        ++i;
    }
    return renamed;
}

/// An error that already names its file, line and element.
class PlacedError final : public platform::Error {
public:
    using platform::Error::Error;
};

// Throws the placed kind of error, which `placedAt` lets through, so that the place is added once.
[[noreturn]] void refuse(pugi::xml_node element, const std::string& fault) {
    throw PlacedError(fault + " " + where(element));
}

/// Runs the building of one element, so that whatever it refuses names that element.
template <class Work>
auto placedAt(pugi::xml_node element, Work work) {
    try {
        return work();
    } catch (const PlacedError&) {
        throw;
    } catch (const std::exception& error) {
        refuse(element, error.what());
    }
}

// Spaces, quotes and braces are not among them, so "{a b}" stays plain text.
bool isTokenCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '/' || c == '.' || c == '*' || c == '#' || c == '-' || c == '+' || c == '%' || c == '@';
}

/// The tokens of a text, each with its braces, left to right.
std::vector<std::string> findTokens(std::string_view text) {
    std::vector<std::string> tokens;
    // After a token the search goes on behind its closing brace; otherwise it tries the next "{".
    // So "{{a}" yields "{a}", and "{}" yields nothing.
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        std::size_t i = open + 1;
        while (i < text.size() && isTokenCharacter(text[i])) {
            ++i;
        }
        if (i > open + 1 && i < text.size() && text[i] == '}') {
            tokens.emplace_back(text.substr(open, i - open + 1));
            open = i;
        }
    }
    return tokens;
}

// Computes with the item's index and returns text: for item 2, "dynindex" gives 2, "dynindex+1"
// gives 3 and "dynindex*3" gives 6. The key must begin with "dynindex", which `resolve` has
// checked; `substr` relies on it.
std::string dynindexValue(const std::string& datakey, int itemIndex, pugi::xml_node element,
                          const std::string& attribute) {
    static constexpr std::string_view WORD = "dynindex";
    const double index = itemIndex;
    if (datakey == WORD) {
        return platform::numberToText(index);
    }
    const std::string_view tail = std::string_view(datakey).substr(WORD.size());
    // Needs one character for the operator and at least one digit after it. Signs and decimal
    // points are refused, as in "dynindex+1.5".
    bool digits = tail.size() > 1;
    for (std::size_t i = 1; i < tail.size(); ++i) {
        digits = digits && tail[i] >= '0' && tail[i] <= '9';
    }
    if (!digits) {
        refuse(element, "ASXML : wrong dynamic index {" + datakey + "} in attribute " + attribute +
                            ", the forms are {dynindex} and {dynindex+N}, -N, *N, /N or %N");
    }
    const double n = platform::parseNumber(tail.substr(1));
    switch (tail[0]) {
    case '+':
        return platform::numberToText(index + n);
    case '-':
        return platform::numberToText(index - n);
    case '*':
        return platform::numberToText(index * n);
    // The division is done in doubles and keeps its fraction: item 3 with "/2" gives 1.5.
    case '/':
        return platform::numberToText(index / n);
    case '%':
        return platform::numberToText(std::fmod(index, n));
    // Reached when digits follow something other than an operator, as in "dynindexs1".
    default:
        refuse(element, "ASXML : wrong dynamic index {" + datakey + "} in attribute " + attribute +
                            ", the forms are {dynindex} and {dynindex+N}, -N, *N, /N or %N");
    }
}

Value resolve(const ASXML::DynamicValueComponent& token, const Context& context, pugi::xml_node element,
              const std::string& attribute) {
    // Tested on the whole key and ahead of the prefixes, because "{dynindex+1}" has no colon and
    // would otherwise be looked up as a field of the item.
    if (token.datakey.starts_with("dynindex")) {
        return dynindexValue(token.datakey, context.itemIndex, element, attribute);
    }
    const std::string& prefix = token.prefix;
    if (prefix == "hostvars") {
        return ObjectSearch::hostvars(token.subdatakey);
    }
    if (prefix == "search") {
        // The search starts at the nearest container around the element, so the same path can find
        // different objects in different places.
        return ObjectSearch::search(*context.container, token.subdatakey);
    }
    if (prefix == "xmlnode") {
        if (!context.list) {
            refuse(element, "ASXML : {" + token.datakey + "} in attribute " + attribute +
                                " reads an item of a dynamiclist, and there is none around it");
        }
        return context.list->getDataByKey(token.subdatakey, context.itemIndex);
    }
    if (prefix == "constante") {
        return Constantes::get(token.subdatakey);
    }
    if (prefix == "file") {
        std::string text = URLLoaderManager::getData(token.subdatakey).value_or("");
        // Both files that can be read here are XML, and the element that takes one reads it as such: a damaged one
        // is named here, rather than as the text of an attribute. A file that no markup reads is never checked, so
        // its damage stops nothing.
        (void)platform::XmlDocument(text, token.subdatakey);
        return text;
    }
    // Session tokens do not get here: `expand` sets them aside before it calls this.
    throw platform::Error("ASXML : prefix " + prefix + " doesn't exist for dynamic definitions \n" +
                          "hostvars,xmlnode,session,search,file,constante");
}

/// Expands the dynamic values of every attribute. An attribute bound to a session leaves the map.
std::vector<Binding> expand(Attributes& attributes, const Context& context, pugi::xml_node element) {
    std::vector<Binding> bindings;
    for (auto it = attributes.begin(); it != attributes.end();) {
        const std::string& name = it->first;
        int tokensMet = 0;
        bool bound = false;
        // Repeats because a value may contain tokens itself. If constant "a" is "x{dynindex}",
        // then "{constante:a}" becomes "x{dynindex}" in the first pass and, for item 2, "x2" in
        // the second. The loop ends when no token is left or the value is no longer text.
        while (it->second.isText()) {
            const std::string text = it->second.toText();
            const std::vector<std::string> tokens = findTokens(text);
            if (tokens.empty()) {
                break;
            }
            // The tokens were taken from the text as it stood when the pass began; the
            // replacements pile up here, so that each one keeps those before it.
            std::string running = text;
            std::optional<std::string> sessionKey;
            for (const std::string& token : tokens) {
                if (++tokensMet > MAX_TOKENS_PER_ATTRIBUTE) {
                    refuse(element, "ASXML : attribute " + name + " is still expanding after " +
                                        std::to_string(MAX_TOKENS_PER_ATTRIBUTE) +
                                        " dynamic values: one of them brings back its own token");
                }
                const ASXML::DynamicValueComponent parts = ASXML::getDynamicValueComponent(token, DEFAULT_PREFIX);
                // Left in place for now, since the value comes later through the binding. When one
                // pass holds several session tokens, the last key is the one bound.
                if (parts.prefix == "session" && !parts.datakey.starts_with("dynindex")) {
                    if (!parts.subdatakey.empty()) {
                        sessionKey = parts.subdatakey;
                    }
                    continue;
                }
                const Value result = resolve(parts, context, element, name);
                if (result.isText()) {
                    // Replaces one occurrence. A token written twice is in the list twice, and so
                    // is replaced twice.
                    running = platform::replaceFirst(running, "{" + parts.datakey + "}", result.toText());
                    it->second = running;
                } else {
                    // A value that is not text takes the place of the whole attribute, surrounding
                    // text included. As the last result of a pass, it also ends the outer loop.
                    it->second = result;
                }
            }
            // Comes after the pass, so the other tokens of the text are already replaced in the
            // parts kept before and after. The attribute then leaves the list, and `setAttributes`
            // does not set it.
            if (sessionKey) {
                const std::string value = it->second.toText();
                const std::string token = "{session:" + *sessionKey + "}";
                const std::size_t at = value.rfind(token);
                const std::string before = at == std::string::npos ? "" : value.substr(0, at);
                const std::string after = at == std::string::npos ? "" : value.substr(at + token.size());
                bindings.push_back({*sessionKey, name, before, after});
                tr("sessionKey : " + *sessionKey + ", delete attribute " + name);
                bound = true;
                break;
            }
        }
        // `name` refers into the entry being erased; the binding made its own copy before this.
        it = bound ? attributes.erase(it) : it + 1;
    }
    return bindings;
}

// Applies the attributes in list order, so a property's setter can see those set before it. "id"
// and "class" are handled apart and keep their text as written, while other text goes through
// `Value::fromData`.
void setAttributes(platform::Object& object, const Attributes& attributes, pugi::xml_node element) {
    const ObjectPtr shared = platform::share(object);
    for (const auto& [name, value] : attributes) {
        if (name == "id") {
            // Any object can be registered under an id, but only a `LayoutSprite` also stores it.
            ObjectSearch::registerID(shared, value.toText(), state().checkDuplicate);
            if (auto* layout = dynamic_cast<LayoutSprite*>(&object)) {
                layout->setId(value.toText());
            }
        } else if (name == "class") {
            auto* layout = dynamic_cast<LayoutSprite*>(&object);
            if (!layout) {
                throw platform::Error("property \"class\" is only available for LayoutSprite Object");
            }
            layout->setClassname(value.toText());
        } else {
            // An unknown name is refused, unless the object's class keeps extra fields.
            if (!object.hasProperty(name) && !object.classInfo().keepsExtraFields()) {
                refuse(element, "property \"" + name + "\" doesn't exist on " + object.toString());
            }
            const Value converted = value.isText() ? Value::fromData(value.toText()) : value;
            ClassManager::setProperty(object, name, converted);
        }
    }
}

// Declared ahead because `buildElement` and `buildChildren` call each other.
void buildChildren(pugi::xml_node element, const ObjectPtr& object, const Context& context);

// Runs after the children of a pass are built, so registration and the `finalInit` queue have
// inner objects before the ones around them.
void complete(const ObjectPtr& object, int itemIndex) {
    ObjectSearch::registerClass(object);
    if (auto* layout = dynamic_cast<LayoutSprite*>(object.get())) {
        layout->onChildrenBuilt();
        state().finalInit.push_back({object, itemIndex});
    }
}

// Picks the owner by where the element stands first, and by what the object is second. An object
// that fits no case, such as a controller outside behaviours, is attached to nothing here.
void attach(const ObjectPtr& object, const Context& context) {
    if (context.parentIsMarker) {
        auto container = std::dynamic_pointer_cast<InterfaceSprite>(context.container);
        if (!container) {
            throw platform::Error("Object " + ObjectSearch::formatObject(*context.container) +
                                  " must be InterfaceSprite if you set behaviours inside");
        }
        auto behaviour = std::dynamic_pointer_cast<Behaviour>(object);
        if (!behaviour) {
            throw platform::Error("you must set a Behaviour in <behaviour> node (" + object->toString() + ")");
        }
        // Goes to the container around the `behaviours` element, which makes no object of its own.
        container->addBehaviour(behaviour);
    } else if (context.behaviour) {
        // Tested before the node case, so a display object inside a behaviour becomes its item and
        // is not added to the container.
        context.behaviour->addItem(object);
    } else if (auto definition = std::dynamic_pointer_cast<DynamicStateDef>(object)) {
        auto container = std::dynamic_pointer_cast<InterfaceSprite>(context.container);
        if (!container) {
            throw platform::Error("Object " + ObjectSearch::formatObject(*context.container) +
                                  " must be InterfaceSprite if you set DynamicStateDef inside");
        }
        definition->index = context.itemIndex;
        container->addDynamicStateDef(definition);
    } else if (auto node = std::dynamic_pointer_cast<platform::Node>(object)) {
        context.container->addChild(node);
    }
}

/// Makes the element's object, sets its attributes and attaches it; null for a marker element.
std::pair<ObjectPtr, bool> makeElement(pugi::xml_node element, const Context& context) {
    const std::string name = elementName(element);
    Attributes attributes;
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        attributes.emplace_back(attribute.name(), std::string(attribute.value()));
    }
    if (const std::string_view property = ClassManager::getChildAsProp(name); !property.empty()) {
        // The element's text becomes one more attribute, added last: its tokens are expanded like
        // the others, and it is set after the attributes written in the tag.
        attributes.emplace_back(std::string(property), platform::textOf(element));
    }
    // Comes before the object is made, so a token that is refused leaves no object behind.
    const std::vector<Binding> bindings = expand(attributes, context, element);

    ObjectPtr object;
    bool marker = false;
    if (name == "behaviours") {
        marker = true;
    } else if (name == "dynamiclist" || name == "if") {
        // Neither kind goes through `attach`; `buildChildren` reads from it how many times to
        // build the children.
        object = name == "if" ? ObjectPtr(std::make_shared<ASXMLCondition>()) : std::make_shared<DynamicList>();
        setAttributes(*object, attributes, element);
    } else if (name == "$") {
        const auto search = std::find_if(attributes.begin(), attributes.end(),
                                         [](const auto& attribute) { return attribute.first == "search"; });
        if (search == attributes.end()) {
            throw platform::Error("you must set \"search\" attribute with elmt <$>");
        }
        const std::string path = search->second.toText();
        // Taken out because it directs the lookup; left in, it would be set as a property of the
        // object found.
        attributes.erase(search);
        platform::Container* start = context.container.get();
        // A container that has an `objtpl` is searched from there instead of from itself.
        if (auto* element2 = dynamic_cast<InterfaceSprite*>(start); element2 && element2->objtpl()) {
            start = element2->objtpl().get();
        }
        const Value found = ObjectSearch::search(*start, path);
        object = found.object();
        if (!object) {
            refuse(element, "ASXML : the search \"" + path + "\" of elmt <$> found several objects, not one");
        }
        // Changes an object that already exists: it is not attached again, and `onAttributesSet`
        // is not called for it.
        setAttributes(*object, attributes, element);
    } else {
        const platform::ClassInfo* info = ClassManager::getClassByName(name);
        if (!info) {
            refuse(element, "class \"" + name + "\" is not registered");
        }
        object = info->create();
        setAttributes(*object, attributes, element);
        if (auto* layout = dynamic_cast<LayoutSprite*>(object.get())) {
            // Called when all attributes of the tag are set, but before the object has been
            // attached and before its children exist.
            layout->onAttributesSet();
        }
        if (auto code = std::dynamic_pointer_cast<ASCode>(object)) {
            // The controller gets its surroundings here, during the build, so that they are ready
            // when `exec` runs. Outside a list it gets no item and index 0.
            code->setC(context.container.get());
            code->setStage(state().stage.get());
            code->setXmlnode(context.list ? std::optional<DataItem>(context.list->getData(context.itemIndex))
                                          : std::nullopt);
            code->setDynamicIndex(context.itemIndex);
            if (auto* container = dynamic_cast<InterfaceSprite*>(context.container.get())) {
                container->setAscodeInstance(code);
            }
            // This reference keeps the controller alive until the next `init`; the order of the
            // list is the order in which `ascodeExec` runs.
            state().codeHolders.push_back(code);
        }
        attach(object, context);
    }
    for (const Binding& binding : bindings) {
        // A `behaviours` element has no object, so bindings from its attributes are dropped.
        if (object) {
            Sessions::addBinding(binding.key, object, binding.attribute, binding.before, binding.after);
        }
    }
    if (!state().resetting && object) {
        state().records.push_back({object, element});
    }
    return {object, marker};
}

void buildElement(pugi::xml_node element, const Context& context) {
    const auto [object, marker] = placedAt(element, [&] { return makeElement(element, context); });
    Context inner = context;
    inner.parent = object;
    inner.parentIsMarker = marker;
    if (auto container = std::dynamic_pointer_cast<platform::Container>(object)) {
        // Changes only for a container; children of any other element keep the nearest container
        // above.
        inner.container = container;
    }
    if (auto list = std::dynamic_pointer_cast<DynamicList>(object)) {
        inner.list = list;
    }
    if (auto behaviour = std::dynamic_pointer_cast<Behaviour>(object)) {
        inner.behaviour = behaviour;
    }
    // Outside `placedAt`, so an error in a child is reported with the child's own place.
    buildChildren(element, object, inner);
}

// Without a separator class nothing is added. Otherwise the separator is wrapped in an
// `InterfaceSprite` that carries its class name, and the wrapper joins the container.
void addSeparator(const DynamicList& list, const Context& context) {
    const platform::ClassInfo* info = list.classSeparator();
    if (!info) {
        return;
    }
    auto separator = std::dynamic_pointer_cast<platform::Node>(info->create());
    if (!separator) {
        throw platform::Error("Class separator " + info->name() + " must be a DisplayObject");
    }
    separator->setName("separatorInstance");
    auto wrapper = std::make_shared<InterfaceSprite>();
    wrapper->setClassname(ObjectSearch::getClassName(*separator));
    wrapper->addChild(separator);
    context.container->addChild(wrapper);
}

// Builds the child elements once per pass: as many passes as a list has items, one or none for a
// condition, and one for anything else.
void buildChildren(pugi::xml_node element, const ObjectPtr& object, const Context& context) {
    int passes = 1;
    const auto list = std::dynamic_pointer_cast<DynamicList>(object);
    if (list) {
        passes = list->length();
    } else if (const auto condition = std::dynamic_pointer_cast<ASXMLCondition>(object)) {
        passes = condition->getResult() ? 1 : 0;
    }
    // The text of such an element was already taken as a property by `makeElement`, so its child
    // elements are not built.
    const bool childrenAreProperty = object && !ClassManager::getChildAsProp(object->className()).empty();
    const std::vector<pugi::xml_node> children = platform::elementsOf(element);
    for (int pass = 0; pass < passes; ++pass) {
        Context passContext = context;
        if (list) {
            // A nested list puts its own index here for its children; outside it, the outer index
            // still holds, because each pass works on a copy.
            passContext.itemIndex = pass;
        }
        if (!childrenAreProperty) {
            for (const pugi::xml_node& child : children) {
                buildElement(child, passContext);
            }
        }
        // Separators go between items: three items get two, after passes 0 and 1.
        if (list && pass + 1 < passes) {
            addSeparator(*list, passContext);
        }
        if (object) {
            // Happens once per pass, so a list of three is completed three times, and an empty
            // list or a false condition not at all. The index passed is the one the object itself
            // was built under, not the current pass.
            placedAt(element, [&] { complete(object, context.itemIndex); });
        }
    }
}

void onPreloaded() {
    // `preload` adds a listener each time; without this, the one from this build would also answer
    // the preload of a later reset.
    URLLoaderManager::resetEventListeners();
    tr("ASXML.onPreprocessingPreloadingComplete");
    State& s = state();
    s.checkDuplicate = true;
    // Replaces the previous build's document: `init` dropped its records, the only pointers into it.
    auto document = std::make_shared<platform::XmlDocument>(renameSearchElements(s.expander->data()), s.fileName);
    // Stored before the build, since `where` reads it to place errors, and the records made below
    // point into it.
    s.document = document;
    Context context;
    context.parent = s.base;
    context.container = s.base;
    buildChildren(document->root(), s.base, context);
    // The tree is complete at this point, because `buildChildren` returns only after all levels
    // are built.
    ASXML::dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

void preload(void (*onComplete)()) {
    // Added before the loads start, so that their completion cannot be missed.
    URLLoaderManager::addEventListener(platform::Event::COMPLETE, platform::Handler(onComplete));
    URLLoaderManager::load(CONSTANTS_FILE, CONSTANTS_FILE);
    URLLoaderManager::load(RANKING_FILE, RANKING_FILE);
}

void onExpanded() {
    tr("ASXML.onConstructorComplete");
    preload(&onPreloaded);
}

void onResetPreloaded() {
    URLLoaderManager::resetEventListeners();
    tr("onPreprocessingResetComplete");
    State& s = state();
    const std::shared_ptr<platform::Container> container = std::exchange(s.resetTarget, nullptr);
    if (!container) {
        return;
    }
    // Looked up again although `resetObject` did so, because an `init` during the preload clears
    // the records.
    const auto record = std::find_if(s.records.rbegin(), s.records.rend(),
                                     [&](const BuildRecord& r) { return r.object.get() == container.get(); });
    if (record == s.records.rend()) {
        throw platform::Error("Object " + ObjectSearch::formatObject(*container) + " wasn't found");
    }
    while (container->numChildren() > 0) {
        container->removeChild(*container->childAt(container->numChildren() - 1));
    }
    s.checkDuplicate = false;
    // Set before building, so that the records stay those of the full build.
    s.resetting = true;
    // Starts with no list and index 0, even when the container was built inside a list: right
    // below it, "{dynindex}" gives 0 and an item token is refused.
    Context context;
    context.parent = container;
    context.container = container;
    const std::vector<pugi::xml_node> children = platform::elementsOf(record->element);
    for (const pugi::xml_node& child : children) {
        buildElement(child, context);
    }
    complete(container, 0);
    // Building does not style the new children, so the container's styles are applied here.
    LayoutEngine::applyCSS(*container);
}

} // namespace

void ASXML::registerClass(const platform::ClassInfo& info) {
    ClassManager::registerClass(info);
}

void ASXML::addEventListener(std::string_view type, platform::Handler handler) {
    dispatcher().addEventListener(type, std::move(handler));
}

void ASXML::dispatchEvent(platform::Event&& event) {
    dispatcher().dispatchEvent(event);
}

// Returns without promising a finished tree; COMPLETE tells when it is there. The lists of the
// previous build are emptied at once, and the base is held by a shared pointer.
void ASXML::init(std::string_view markup, platform::Container& base, platform::Stage& stage,
                 std::string_view fileName) {
    State& s = state();
    s.base = platform::share(base);
    s.stage = &stage;
    s.fileName = fileName;
    s.codeHolders.clear();
    s.finalInit.clear();
    s.records.clear();
    s.resetting = false;
    // Made once and kept, with a single listener; adding it at each `init` would start the later
    // steps several times.
    if (!s.expander) {
        s.expander = std::make_unique<ASXMLRecursiveConstructor>();
        s.expander->addEventListener(platform::Event::COMPLETE, platform::Handler(&onExpanded));
    }
    // Comes last, because the steps that follow the expansion read the state filled above.
    s.expander->init(markup);
}

// Is 0 until the first build has parsed its markup and 1 from then on; `init` leaves the old
// document until the new one replaces it.
std::size_t ASXML::documentsHeld() {
    return state().document ? 1 : 0;
}

void ASXML::finalInitItem() {
    // Works on a copy, so that a callback which builds more objects cannot invalidate the loop.
    // The queue itself is not emptied, and a second call goes through it again.
    const std::vector<FinalInit> queue = state().finalInit;
    for (const FinalInit& entry : queue) {
        if (auto* layout = dynamic_cast<LayoutSprite*>(entry.object.get())) {
            layout->onTreeFinished(entry.dynamicIndex);
        }
    }
}

void ASXML::ascodeExec() {
    // The copy holds shared pointers, so each controller stays alive through its call even if
    // `exec` starts a new build and clears the list.
    const auto holders = state().codeHolders;
    for (const auto& holder : holders) {
        holder->exec();
    }
}

void ASXML::ascodeInit() {
    const auto holders = state().codeHolders;
    for (const auto& holder : holders) {
        holder->init();
    }
}

// Checks that the container was built from markup, then waits for the files to load; its children
// are replaced in `onResetPreloaded`, not here. Throws for a container without a record.
void ASXML::resetObject(platform::Container& container) {
    State& s = state();
    const auto record = std::find_if(s.records.rbegin(), s.records.rend(),
                                     [&](const BuildRecord& r) { return r.object.get() == &container; });
    if (record == s.records.rend()) {
        throw platform::Error("Object " + ObjectSearch::formatObject(container) + " wasn't found");
    }
    tr("_objectToReset : " + ObjectSearch::formatObject(container));
    std::ostringstream markup;
    record->element.print(markup, "", pugi::format_raw);
    // The trace shows "$" as the markup's author wrote it, not the name used for parsing.
    tr("xml : " + platform::replaceAll(markup.str(), SEARCH_ELEMENT, "$"));
    s.resetTarget = platform::share(container);
    preload(&onResetPreloaded);
}

// Strips the braces and splits at the first colon: "{session:a:b}" gives prefix "session" and
// subkey "a:b", while "{name}" gives the default prefix and subkey "name". The token must come
// with its braces, since its first and last characters are dropped unseen.
ASXML::DynamicValueComponent ASXML::getDynamicValueComponent(std::string_view token, std::string_view defaultPrefix) {
    DynamicValueComponent parts;
    parts.datakey = token.size() >= 2 ? std::string(token.substr(1, token.size() - 2)) : std::string();
    const std::size_t colon = parts.datakey.find(':');
    if (colon == std::string::npos) {
        parts.prefix = defaultPrefix;
        parts.subdatakey = parts.datakey;
    } else {
        parts.prefix = parts.datakey.substr(0, colon);
        parts.subdatakey = parts.datakey.substr(colon + 1);
    }
    return parts;
}

const ImportedFiles& ASXML::importedFiles() {
    // Gives the returned reference something to refer to before the first `init` has made an
    // expander.
    static const ImportedFiles none;
    const State& s = state();
    return s.expander ? s.expander->tabfiles() : none;
}

} // namespace tamblor::framework
