/*
 * Runs the game inside the calling process and plays it through its own input, by element id, by
 * position or by text command. The constructor prepares a folder with data and settings, builds
 * the runtime from them and starts the document on its stage. After that the game moves on only
 * when `wait` advances the runtime: `click` and `type` do so themselves, while `press`, `move`,
 * `release` and `key` leave it to the caller. `run` turns one line into one of these calls and
 * answers in JSON, with exceptions reported as errors.
 */
#include "support/driver/app_driver.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/text/text.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/map/map.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "shell/ascode_game.hpp"
#include "shell/ascode_state.hpp"
#include "shell/main_interface.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tamblor::support {
namespace {

using framework::ObjectSearch;

// The environment comes first and the options are laid over it, so seed, device and window are
// those of the options in either case. `sound` replaces the setting only when it is given.
platform::Settings settingsFor(const AppDriver::Options& options, const std::string& dataHome) {
    platform::Settings settings =
        options.fromEnvironment ? platform::Settings::fromEnvironment() : platform::Settings{};
    settings.window = options.offscreen ? platform::Settings::Window::Offscreen : platform::Settings::Window::None;
    if (options.sound) {
        settings.sound = options.sound;
    }
    settings.seed = options.seed;
    settings.deviceKind = options.device;
    // A store folder from the environment is kept only if it was asked for and is not empty;
    // otherwise the store goes under the driver's data home.
    if (!options.fromEnvironment || settings.storeFolder.empty()) {
        settings.storeFolder = dataHome + "/tamblor";
    }
    for (const auto& [key, value] : options.hostvars) {
        settings.hostParameters[key] = value;
    }
    return settings;
}

// Splits at whitespace and drops it, so "type a  b" loses its double space here. `run` goes back
// to the raw line where spacing matters.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> parts;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        parts.push_back(word);
    }
    return parts;
}

/// Every shown node on the way up to the stage.
bool shown(const platform::Node& node) {
    for (const platform::Node* at = &node; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

// True for the element itself and for anything beneath it, so that a hit on the label inside a
// button counts as a hit on the button.
bool within(const platform::Node& target, const platform::Node& element) {
    for (const platform::Node* at = &target; at != nullptr; at = at->parent()) {
        if (at == &element) {
            return true;
        }
    }
    return false;
}

// A text element answers with its own field and is not searched further. Other containers join the
// texts of their children with single spaces and skip the empty ones: "Play", "" and "now" give
// "Play now".
std::string plainText(const platform::Node& node) {
    if (const auto* text = dynamic_cast<const framework::Text*>(&node)) {
        return text->textField() ? text->textField()->text() : "";
    }
    if (const auto* field = dynamic_cast<const platform::TextField*>(&node)) {
        return field->text();
    }
    std::string joined;
    if (const platform::Container* container = node.asContainer()) {
        for (const platform::NodePtr& child : container->children()) {
            const std::string part = plainText(*child);
            if (!part.empty()) {
                joined += (joined.empty() ? "" : " ") + part;
            }
        }
    }
    return joined;
}

/// The folders of the drivers that this process made and still runs. A test's child that ends by `exit` unwinds no
/// driver, and would leave its folder behind for good: the list removes it as the program ends. A forked child
/// inherits the list, so each folder goes with the process that made it alone.
class LiveFolders final {
public:
    LiveFolders() = default;
    LiveFolders(const LiveFolders&) = delete;
    LiveFolders& operator=(const LiveFolders&) = delete;
    ~LiveFolders() {
        for (const auto& [maker, path] : _folders) {
            if (maker == getpid()) {
                // The overload with an error code does not throw for a file system error, which
                // would end the program from within a destructor.
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
    }

    void add(const std::string& path) { _folders.emplace_back(getpid(), path); }
    void remove(const std::string& path) {
        std::erase_if(_folders, [&](const auto& folder) { return folder.second == path; });
    }

private:
    std::vector<std::pair<pid_t, std::string>> _folders;
};

// Built at the first call and destroyed when the program exits, which is the moment the remaining
// folders are removed.
LiveFolders& liveFolders() {
    static LiveFolders folders;
    return folders;
}

} // namespace

AppDriver::Folder::Folder() {
    // `mkdtemp` replaces the six X in place, so the pattern must be a writable string, and
    // afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "tamblor-driver-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw platform::Error("cannot make a folder under " + std::filesystem::temp_directory_path().string());
    }
    _path = pattern;
    liveFolders().add(_path);
}

AppDriver::Folder::~Folder() {
    liveFolders().remove(_path);
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

// Creates the folders in between, so `relative` may be nested, and replaces a file that is already
// there.
void AppDriver::Folder::write(const std::string& relative, std::string_view content) const {
    const std::filesystem::path file = std::filesystem::path(_path) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// The settings need `_dataHomePath`, which may need `_folder`. Members are initialised in the
// order of their declaration, so the class must declare the folder first, then the path, then the
// runtime.
AppDriver::AppDriver(Options options)
    : _dataHomePath(options.dataHome.empty() ? _folder.path() + "/home" : options.dataHome),
      _runtime(std::make_unique<platform::Runtime>(settingsFor(options, _dataHomePath))) {
    // Whether the folder holds any data of its own. Without any, the list of data folders stays as
    // it was.
    bool ownData = !options.data.empty();
    for (const auto& [path, content] : options.data) {
        _folder.write("data/" + path, content);
    }
    if (!options.server.empty()) {
        // The constants name the master server, for a computer and for a hosted game: a copy with the address asked
        // for in both goes before the shipped one, so that no test ever reaches past the loopback.
        std::string constants = platform::Files::read("xml/constantes.xml");
        std::string server = options.server;
        if (!server.ends_with('/')) {
            server += '/';
        }
        for (const std::string name : {"URL_MASTER_LOCAL", "URL_MASTER_ONLINE"}) {
            const std::string open = "<" + name + ">";
            const std::size_t start = constants.find(open);
            const std::size_t end = constants.find("</" + name + ">");
            if (start == std::string::npos || end == std::string::npos) {
                throw platform::Error("xml/constantes.xml has no " + name);
            }
            // Replaces only the text between the tags. The opening tag of URL_MASTER_LOCAL has 18
            // characters: with `start` at 100 and `end` at 121, the 3 characters from 118 on give
            // way to the address.
            constants.replace(start + open.size(), end - start - open.size(), server);
        }
        // This comes after the files of `options.data`, so it replaces an xml/constantes.xml among
        // them.
        _folder.write("data/xml/constantes.xml", constants);
        ownData = true;
    }
    if (ownData) {
        _runtime->settings().dataFolders.insert(_runtime->settings().dataFolders.begin(), _folder.path() + "/data");
    }
    shell::registerShellClasses();
    // The document is on the stage before `start` receives that same stage.
    _document = std::make_shared<shell::MainInterface>();
    _runtime->stage().addChild(_document);
    _document->start(_runtime->stage());
}

// Sends the close event while the runtime and the document still exist, so that listeners can do
// their last work, such as saving.
AppDriver::~AppDriver() {
    if (_runtime) {
        _runtime->stage().dispatchEvent(platform::Event(platform::Stage::CLOSE));
    }
}

// `pending` lets time pass without awaiting open requests. The default awaits them.
void AppDriver::wait(double ms, bool pending) {
    try {
        _runtime->advance(ms, pending ? platform::Runtime::Requests::Ignore : platform::Runtime::Requests::Await);
    } catch (const std::exception& error) {
        // Only an error of start-up leaves the loop: the game would end on it.
        _startupError = error.what();
        // Kept and thrown again: `run` turns the exception into an answer, and its caller can
        // still see from `startupError` that the game is over.
        throw;
    }
}

// Checks before each step and once more after the last. With a limit of 100 and steps of 50 it
// checks at 0, 50, 100 and 150 ms. `stepMs` must be above zero, or the loop would not end while
// the condition stays false.
bool AppDriver::waitUntil(const std::function<bool()>& condition, double limitMs, double stepMs) {
    for (double waited = 0; waited <= limitMs; waited += stepMs) {
        if (condition()) {
            return true;
        }
        wait(stepMs);
    }
    return condition();
}

// In stage coordinates, from the box around the transformed node: a box at 100,40 of 60x20 gives
// 130,50.
platform::Point AppDriver::centre(const platform::Node& node) const {
    const platform::Rect box = node.bounds(node.globalTransform());
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// Callers give layout positions, the input takes stage positions. At a scale of 2, 480,340 becomes
// 960,680.
platform::Point AppDriver::toStage(platform::Point layout) const {
    const double scale = _runtime->stage().uiScale();
    return {layout.x * scale, layout.y * scale};
}

bool AppDriver::clickable(const std::string& id) const {
    if (!ObjectSearch::idExists(id)) {
        return false;
    }
    auto node = std::dynamic_pointer_cast<platform::Node>(ObjectSearch::getID(id));
    // The cast gives null for an object that is no display node, and a node without a parent hangs
    // on no stage.
    if (!node || !shown(*node) || node->parent() == nullptr) {
        return false;
    }
    // Asks the stage what a pointer would really hit there, so an element under a cover does not
    // count.
    platform::Node& target = _runtime->stage().pointerTarget(centre(*node));
    return within(target, *node);
}

std::shared_ptr<platform::Node> AppDriver::element(const std::string& id) {
    return std::dynamic_pointer_cast<platform::Node>(ObjectSearch::getID(id));
}

// Goes through the first start: the nickname, its button, then the promotion. Each click throws
// when its element is missing, hidden or covered, so a failure shows at the step that caused it.
void AppDriver::reachHome(const std::string& nickname) {
    wait(2000);
    click("text_edit_nickname_init");
    type(nickname);
    click("btn_init_ok");
    wait(500);
    click("btn_promotion_close");
    wait(500);
}

// Makes the checks of `clickable`, but throws a message of its own for each reason. It then sends
// a full move, press and release to the centre, and advances by 0 ms so that the game handles
// them.
void AppDriver::click(const std::string& id) {
    if (!ObjectSearch::idExists(id)) {
        throw platform::Error("no element #" + id);
    }
    auto node = element(id);
    if (!node || !shown(*node)) {
        throw platform::Error("#" + id + " is hidden");
    }
    const platform::Point at = centre(*node);
    if (!within(_runtime->stage().pointerTarget(at), *node)) {
        throw platform::Error("#" + id + " is covered");
    }
    _runtime->input().move(at);
    _runtime->input().press(at);
    _runtime->input().release(at);
    wait(0, true);
}

// Does not advance the game, so a test can set up several inputs before it waits. The same goes
// for `move` and `release`.
void AppDriver::press(platform::Point layout) {
    _runtime->input().move(toStage(layout));
    _runtime->input().press(toStage(layout));
}

void AppDriver::move(platform::Point layout) {
    _runtime->input().move(toStage(layout));
}

void AppDriver::release(platform::Point layout) {
    _runtime->input().release(toStage(layout));
}

void AppDriver::type(const std::string& text) {
    _runtime->input().type(text);
    wait(0, true);
}

void AppDriver::key(const std::string& name, bool down) {
    const int code = platform::key::named(name);
    // 0 stands for a name that is not known.
    if (code == 0) {
        throw platform::Error("no key named " + name);
    }
    if (down) {
        _runtime->input().keyDown(code);
    } else {
        _runtime->input().keyUp(code);
    }
}

// Reads hidden elements as well, since nothing here asks whether the element is shown.
std::string AppDriver::text(const std::string& id) const {
    auto node = element(id);
    if (!node) {
        throw platform::Error("#" + id + " is no display element");
    }
    return plainText(*node);
}

nlohmann::json AppDriver::buttons() const {
    nlohmann::json list = nlohmann::json::array();
    const double scale = _runtime->stage().uiScale();
    std::function<void(const platform::Node&)> visit = [&](const platform::Node& node) {
        // Leaves out the whole branch, so a node reached further down has only shown ancestors and
        // needs no walk up.
        if (!node.visible() || node.alpha() <= 0) {
            return;
        }
        const auto* element = dynamic_cast<const framework::InterfaceSprite*>(&node);
        const bool button = element != nullptr && (element->hasInstructions() ||
                                                   dynamic_cast<const framework::TouchButton*>(element) != nullptr);
        if (button) {
            const platform::Point at = centre(node);
            // A covered button is not listed, but its children are still visited, and so are those
            // of a listed one.
            if (within(_runtime->stage().pointerTarget(at), node)) {
                // Divided by the scale, so the position can go straight back into `press`. At a
                // scale of 2, a centre at 960,680 is listed as 480,340. A button without an id
                // gets an empty one.
                list.push_back({{"id", element->id().value_or("")}, {"x", at.x / scale}, {"y", at.y / scale}});
            }
        }
        if (const platform::Container* container = node.asContainer()) {
            for (const platform::NodePtr& child : container->children()) {
                visit(*child);
            }
        }
    };
    visit(_runtime->stage());
    return list;
}

// `get` is called only once the state object exists. Until then the screen is "none" and the popup
// is empty.
std::string AppDriver::screen() const {
    return ObjectSearch::idExists("ascodestate") ? shell::ASCodeState::get().curscreen() : "none";
}

std::string AppDriver::popup() const {
    return ObjectSearch::idExists("ascodestate") ? shell::ASCodeState::get().curpopup() : "";
}

int AppDriver::errors() const {
    return platform::Loop::errorCount();
}

// `terrain` stays empty until there is a game with a map of some width. After that, equal hashes
// serve to tell that two runs have the same solid cells.
nlohmann::json AppDriver::state() const {
    std::string terrain;
    if (ObjectSearch::idExists("ascodegame")) {
        const sim::Map* map = ObjectSearch::getID<shell::ASCodeGame>("ascodegame")->terrain();
        if (map != nullptr && map->physicsMap().width() > 0) {
            const sim::PhysicsMap& grid = map->physicsMap();
            std::uint64_t hash = 1469598103934665603ULL; // FNV-1a over the solid cells, row by row.
            for (int y = 0; y < grid.height(); ++y) {
                for (int x = 0; x < grid.width(); ++x) {
                    hash = (hash ^ (grid.get(x, y) ? 1U : 0U)) * 1099511628211ULL;
                }
            }
            // Sent as text, because many JSON readers keep numbers as doubles, which cannot hold
            // all 64-bit values exactly.
            terrain = std::to_string(hash);
        }
    }
    return {{"screen", screen()}, {"popup", popup()}, {"errors", errors()}, {"terrain", terrain}};
}

void AppDriver::screenshot(const std::string& file) {
    _runtime->drawFrame().savePng(file);
}

nlohmann::json AppDriver::run(const std::string& line) {
    try {
        const std::vector<std::string> parts = words(line);
        if (parts.empty()) {
            throw platform::Error("empty line");
        }
        const std::string& verb = parts[0];
        // A missing argument throws, and so does a word that `stod` cannot read. Both end up in
        // the error answer.
        const auto number = [&](std::size_t index) {
            if (index >= parts.size()) {
                throw platform::Error(verb + " needs more arguments");
            }
            return std::stod(parts[index]);
        };
        const auto rest = [&](std::size_t from) {
            // Cuts from the raw line, past the verb and one separator, to keep the spacing of the
            // text. For "type Zola  B" `at` is 5 and the rest is "Zola  B"; for a bare "type" it
            // is 5 in a line of 4, which gives an empty text.
            const std::size_t at = line.find(verb) + verb.size() + 1;
            return at <= line.size() && parts.size() > from ? line.substr(at) : std::string();
        };
        nlohmann::json answer{{"ok", true}};
        if (verb == "wait") {
            wait(number(1), parts.size() > 2 && parts[2] == "pending");
        } else if (verb == "click" && parts.size() == 2) {
            click(parts[1]);
        } else if (verb == "press") {
            press({number(1), number(2)});
            // The positional methods do not advance the game, so each command does it here, and
            // the next line meets the result.
            wait(0, true);
        } else if (verb == "move") {
            move({number(1), number(2)});
            wait(0, true);
        } else if (verb == "release") {
            release({number(1), number(2)});
            wait(0, true);
        } else if (verb == "type") {
            type(rest(1));
        } else if (verb == "key" && parts.size() == 3 && (parts[2] == "down" || parts[2] == "up")) {
            // Takes what stands between the first four characters and the last space: in "key
            // Enter down" that space is at 9, which leaves 5 characters, "Enter". The line must
            // therefore begin with "key" and a single space.
            key(line.substr(4, line.rfind(' ') - 4), parts[2] == "down");
            wait(0, true);
        } else if (verb == "text" && parts.size() == 2) {
            answer["text"] = text(parts[1]);
        } else if (verb == "buttons") {
            answer["buttons"] = buttons();
        } else if (verb == "state") {
            // Merges the fields of the state into the answer, beside "ok", rather than nesting
            // them.
            answer.update(state());
        } else if (verb == "screenshot" && parts.size() == 2) {
            screenshot(parts[1]);
        } else {
            throw platform::Error("unknown line: " + line);
        }
        return answer;
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", error.what()}};
    }
}

} // namespace tamblor::support
