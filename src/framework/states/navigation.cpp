/*
 * Keeps a tree of rubrics and shows the one that an address such as "home/news" names. An address
 * arrives through DeepLinkBridge; update cuts it to its valid part, completes it with default
 * rubrics, then goes down from the root and has StateEngine enter each level. goto2 works the
 * other way: it only builds a rubric's address and gives it to DeepLinkBridge, whose change event
 * brings it back to update. init makes that link and must have run for goto2 to show anything.
 * Rubrics, current path and menu associations sit in one shared state.
 */
#include "framework/states/navigation.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/menu.hpp"
#include "framework/states/deep_link_bridge.hpp"
#include "framework/states/state_engine.hpp"
#include "platform/container.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"

#include <algorithm>

namespace tamblor::framework {

namespace {

constexpr std::string_view SEPARATOR = "/";
constexpr std::string_view TITLE_SEPARATOR = " - ";
/// Bounds on deep trees: default levels added below an address, and levels climbed by `goto2`.
constexpr int MAX_DEFAULT_LEVELS = 20;
constexpr int MAX_PARENT_LEVELS = 99;

struct State {
    std::vector<std::shared_ptr<NavigationRubric>> rubrics; ///< Every lookup takes the first match.
    // Not an owner: it points at an object that the rubrics list keeps alive.
    NavigationRubric* root = nullptr;
    bool firstChange = true;
    std::string firstAddress;
    // False only while the first address names rubrics that are not registered yet; registerRubric
    // then tries that address again after each new one.
    bool firstMatch = true;
    std::vector<std::string> path;
    std::string order{Navigation::ORDER_BACKWARD};
    std::vector<MenuAssociation> associations;
    std::shared_ptr<platform::EventDispatcher> dispatcher = std::make_shared<platform::EventDispatcher>();
};

State& navigation() {
    static platform::ServiceState<State> state;
    return *state;
}

NavigationRubric* childOf(const NavigationRubric& parent, std::string_view id) {
    for (const std::shared_ptr<NavigationRubric>& rubric : navigation().rubrics) {
        if (rubric->idnavigation() == id && rubric->idparent() == parent.idnavigation()) {
            return rubric.get();
        }
    }
    return nullptr;
}

bool hasChildren(const NavigationRubric& rubric) {
    return std::ranges::any_of(navigation().rubrics, [&](const std::shared_ptr<NavigationRubric>& other) {
        return other->idparent() == rubric.idnavigation() && other.get() != navigation().root;
    });
}

// With several children flagged as default, the one registered first wins.
NavigationRubric* defaultChildOf(const NavigationRubric& parent) {
    for (const std::shared_ptr<NavigationRubric>& rubric : navigation().rubrics) {
        if (rubric->idparent() == parent.idnavigation() && rubric->flagdefault() && rubric.get() != navigation().root) {
            return rubric.get();
        }
    }
    return nullptr;
}

// Null for the root, whose parent id is empty, and for a rubric whose parent is not registered;
// goto2 ends its climb on that.
NavigationRubric* parentOf(const NavigationRubric& rubric) {
    if (rubric.idparent().empty()) {
        return nullptr;
    }
    for (const std::shared_ptr<NavigationRubric>& other : navigation().rubrics) {
        if (other->idnavigation() == rubric.idparent()) {
            return childOf(*other, rubric.idnavigation()) ? other.get() : nullptr;
        }
    }
    return nullptr;
}

/// The path cut before the first piece that names no child of the rubric before it.
std::vector<std::string> validPath(std::string_view address, NavigationRubric*& end) {
    std::vector<std::string> path;
    end = navigation().root;
    if (!end) {
        return path;
    }
    // The root's own id is no part of an address, so the first piece is sought among its children.
    // For "home/news/old", where news has no child old, the path is home, news and end is the news
    // rubric. If no piece fits, end stays the root.
    for (const std::string& piece : platform::split(address, SEPARATOR)) {
        NavigationRubric* next = childOf(*end, piece);
        if (!next) {
            break;
        }
        path.push_back(piece);
        end = next;
    }
    return path;
}

bool addressMatch(std::string_view address) {
    NavigationRubric* end = nullptr;
    // A full match keeps every piece; one unknown piece shortens the valid path and the counts
    // differ.
    return validPath(address, end).size() == platform::split(address, SEPARATOR).size();
}

// Goes on from the last rubric of the path to a leaf. With home given, news its default and today
// the default of news, the path becomes home, news, today. A rubric that has children but no
// default among them throws; a null start adds nothing.
void addDefaultMissingID(std::vector<std::string>& path, NavigationRubric* from) {
    NavigationRubric* current = from;
    for (int added = 0; current && hasChildren(*current) && added < MAX_DEFAULT_LEVELS; ++added) {
        NavigationRubric* next = defaultChildOf(*current);
        if (!next) {
            throw platform::Error(
                "no rubric default found in rubric " +
                (current->sprite() ? ObjectSearch::formatObject(*current->sprite()) : current->toString()));
        }
        path.push_back(next->idnavigation());
        current = next;
    }
}

void registerRubric(const std::string& id, int index, platform::Container* container, const std::string& idparent,
                    const std::string& title, bool flagdefault, bool navigable) {
    if (id.starts_with(SEPARATOR)) {
        throw platform::Error("id rubric can't start with char '/'");
    }
    if (id.find(SEPARATOR) != std::string::npos) {
        throw platform::Error("id rubric cannot contain char '/' (separator char)");
    }
    if (id.empty()) {
        throw platform::Error("arg id must have a value");
    }
    // Ids must be unique in the whole tree, not just below one parent, because parentOf finds a
    // parent by its id alone.
    if (Navigation::rubricExists(id)) {
        throw platform::Error("_id " + id + " allready exists (must be unique)");
    }
    auto rubric = std::make_shared<NavigationRubric>();
    rubric->setNavigationParams(id, index, container, idparent, title, flagdefault, navigable);
    navigation().rubrics.push_back(rubric);
    // An empty parent id is what makes a rubric the root. A parent id that is not registered yet
    // is accepted, so a child may come before its parent.
    if (idparent.empty()) {
        navigation().root = rubric.get();
    }
    if (!navigation().firstMatch && addressMatch(navigation().firstAddress)) {
        // Set before the update, so that a rubric registered while it runs does not start the same
        // update again.
        navigation().firstMatch = true;
        Navigation::update(navigation().firstAddress);
    }
}

} // namespace

void NavigationRubric::setNavigationParams(std::string idnavigation, int idint, platform::Container* sprite,
                                           std::string idparent, std::string title, bool flagdefault, bool navigable) {
    _idnavigation = std::move(idnavigation);
    _idint = idint;
    _sprite = sprite;
    _idparent = std::move(idparent);
    _title = std::move(title);
    _flagdefault = flagdefault;
    _navigable = navigable;
    // Counts the rubric as not yet shown, so that update enters it once even if it is not
    // navigable.
    firstDisplay = false;
}

std::string NavigationRubric::toString() const {
    return "NavigationRubric, idnavigation:" + _idnavigation + ", idint:" + std::to_string(_idint) +
           ", sprite:" + (_sprite ? _sprite->toString() : "null") + ", idparent:" + _idparent +
           ", flagdefault:" + (_flagdefault ? "true" : "false") + ", navigable:" + (_navigable ? "true" : "false") +
           ", firstDisplay:" + (firstDisplay ? "true" : "false");
}

void Navigation::init() {
    DeepLinkBridge::addChangeListener(platform::Handler([](DeepLinkBridge::ChangeEvent& event) {
        update(event.value);
        // Sent after update has returned, so its listeners read the new path from tabArianne. The
        // update that registerRubric runs for a late first address does not send this event.
        NavigationEvent after(NavigationEvent::AFTER_ADDRESS_CHANGE, -1);
        dispatchEvent(after);
    }));
}

void Navigation::setRoot(const std::string& id, const std::string& title, platform::Container& container) {
    if (navigation().root) {
        throw platform::Error("you have to call setRoot only once");
    }
    registerRubric(id, 0, &container, "", title, true, true);
}

void Navigation::addRub(const std::string& id, int index, const std::string& idparent, const std::string& title,
                        bool flagdefault, bool navigable) {
    // Without a container the rubric can only end a path: update throws when it has to show a
    // child of it.
    registerRubric(id, index, nullptr, idparent, title, flagdefault, navigable);
}

void Navigation::addRubContainer(const std::string& id, int index, platform::Container* container,
                                 const std::string& idparent, const std::string& title, bool flagdefault,
                                 bool navigable) {
    registerRubric(id, index, container, idparent, title, flagdefault, navigable);
}

bool Navigation::rubricExists(std::string_view id) {
    return std::ranges::any_of(navigation().rubrics, [&](const std::shared_ptr<NavigationRubric>& rubric) {
        return rubric->idnavigation() == id;
    });
}

void Navigation::update(std::string_view address) {
    std::string_view trimmed = address;
    // One slash is taken off each end, so "/home/news/", the form that goto2 leads to, is read as
    // "home/news".
    if (trimmed.starts_with(SEPARATOR)) {
        trimmed.remove_prefix(1);
    }
    if (trimmed.ends_with(SEPARATOR)) {
        trimmed.remove_suffix(1);
    }
    State& state = navigation();
    if (state.firstChange) {
        // An empty first address is not remembered, since it names nothing to wait for.
        if (!trimmed.empty()) {
            state.firstAddress = trimmed;
            state.firstMatch = addressMatch(trimmed);
        }
        state.firstChange = false;
    }
    NavigationRubric* end = nullptr;
    std::vector<std::string> path = validPath(trimmed, end);
    // Without a root nothing can be shown, and the path is empty. The first address is already
    // saved above, so it can still be applied once its rubrics are registered.
    if (!state.root) {
        state.path = path;
        return;
    }
    addDefaultMissingID(path, end);
    // Stored before any state is entered, so code that runs during the transitions already sees
    // the complete path. The loop below walks its own copy.
    state.path = path;

    std::vector<std::string> titles{state.root->title()};
    NavigationRubric* parent = state.root;
    bool first = true;
    for (const std::string& id : path) {
        NavigationRubric* rubric = childOf(*parent, id);
        // A rubric that is not navigable is entered only the first time a path crosses it. Later
        // it is passed over, title included, but the walk still goes down through it to its
        // children.
        if (rubric->navigable() || !rubric->firstDisplay) {
            rubric->firstDisplay = true;
            if (!rubric->title().empty()) {
                titles.push_back(rubric->title());
            }
            if (!parent->sprite()) {
                throw platform::Error("rubric \"" + parent->idnavigation() + "\" is not defined as a container rubric");
            }
            // The parent's id serves as the state manager and the rubric's id as the state. Only
            // the first rubric entered in this update passes true as the last argument.
            StateEngine::gotoState(parent->idnavigation(), id, first);
            first = false;
            for (const MenuAssociation& association : state.associations) {
                if (association.stateparent == parent->idnavigation() && association.state == id) {
                    association.menu->setSelectedIndex(association.index);
                    // Only the first association added for a rubric moves its menu.
                    break;
                }
            }
        }
        parent = rubric;
    }
    // Titles were gathered from the root down: Site, Home, News becomes "News - Home - Site" in
    // backward order.
    if (state.order == ORDER_BACKWARD) {
        std::ranges::reverse(titles);
    }
    DeepLinkBridge::setTitle(platform::join(titles, TITLE_SEPARATOR));
}

void Navigation::goto2(const std::string& idparent, const std::string& id) {
    NavigationRubric* rubric = nullptr;
    for (const std::shared_ptr<NavigationRubric>& candidate : navigation().rubrics) {
        if (candidate->idnavigation() == id && candidate->idparent() == idparent) {
            rubric = candidate.get();
            break;
        }
    }
    if (!rubric) {
        throw platform::Error("rubric " + idparent + "." + id + " doesn't exist");
    }
    std::vector<std::string> path;
    NavigationRubric* current = rubric;
    // Climbs from the rubric to the root, whose id is never added because it has no parent. The
    // bound also ends the climb if parent ids form a loop.
    for (int climbed = 0; climbed < MAX_PARENT_LEVELS; ++climbed) {
        NavigationRubric* parent = parentOf(*current);
        if (!parent) {
            break;
        }
        path.push_back(current->idnavigation());
        current = parent;
    }
    std::ranges::reverse(path);
    // Defaults are added here already, so the stored address names the full path: news below home,
    // with the default today, gives "home/news/today/".
    addDefaultMissingID(path, rubric);
    std::string address;
    for (const std::string& piece : path) {
        address += piece + std::string(SEPARATOR);
    }
    // An address equal to the current one causes no change event, so going to the rubric already
    // shown does nothing.
    DeepLinkBridge::setValue(address);
}

void Navigation::addMenuAssociation(std::shared_ptr<Menu> menu, int index, const std::string& stateparent,
                                    const std::string& state) {
    // The list shares ownership, so an associated menu stays alive as long as its entry.
    navigation().associations.emplace_back(std::move(menu), index, stateparent, state);
}

void Navigation::setTitleOrder(std::string_view order) {
    if (order != ORDER_BACKWARD && order != ORDER_FORWARD) {
        throw platform::Error("wrong value for arg _order, possible values are orderBackward, orderForward");
    }
    // The window title keeps its present order until the next update.
    navigation().order = order;
}

void Navigation::addEventListener(std::string_view type, platform::Handler handler) {
    navigation().dispatcher->addEventListener(type, std::move(handler));
}

void Navigation::dispatchEvent(platform::Event& event) {
    navigation().dispatcher->dispatchEvent(event);
}

// Refers to the live path, defaults included and root left out; the next update replaces its
// contents, so copy it to keep it.
const std::vector<std::string>& Navigation::tabArianne() {
    return navigation().path;
}

} // namespace tamblor::framework
