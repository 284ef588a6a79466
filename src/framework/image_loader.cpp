/*
 * Loads registered pictures group by group, one picture at a time, and tells listeners of progress
 * and completion. Pictures are first added to a group; loadGroup then makes that group current,
 * and each finished picture starts the next until the list ends. A repeating timer samples the
 * byte counts meanwhile and sends progress when it has risen. All of this works on one shared
 * state, so a single group is current at a time.
 */
#include "framework/image_loader.hpp"

#include "platform/event_dispatcher.hpp"
#include "platform/numeric.hpp"
#include "platform/picture_loader.hpp"
#include "platform/service_state.hpp"
#include "platform/timer.hpp"
#include "platform/trace.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace tamblor::framework {
namespace {

/// One registered picture.
struct ImageLoaderObject {
    std::shared_ptr<platform::PictureLoader> loader;
    std::string src;
    std::string group;
    // Stays true once the picture is in, so loading its group again skips it.
    bool loaded = false;
};

struct State {
    std::map<std::string, std::vector<ImageLoaderObject>, std::less<>> groups;
    std::string current;      ///< The group being loaded.
    std::size_t loading = 0;  ///< Its picture being loaded.
    bool ticking = false;     ///< Whether the progress tick is attached.
    double progressSaved = 0; ///< The last progress sent for the group.
    bool displayReports = false;
    platform::Timer timer; ///< Started by the first load of a known group, and never stopped.
    platform::EventDispatcher listeners;
};

State& state() {
    // The object is never deleted, so its destructor does not run at exit.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

constexpr double TICK_MS = 100;

std::vector<ImageLoaderObject>& currentList() {
    // The result of find is used unchecked: current must name a registered group, which loadGroup
    // ensures before it sets the name.
    return state().groups.find(state().current)->second;
}

double kilobytes(double bytes) {
    return platform::roundHalfUp(bytes / 1024);
}

void report(const std::string& group, const std::vector<ImageLoaderObject>& list) {
    double total = 0;
    double distinct = 0;
    std::set<std::string> seen;
    for (const ImageLoaderObject& picture : list) {
        const auto bytes = static_cast<double>(picture.loader->byteCount());
        total += bytes;
        // A source registered twice counts once here: two entries of 10 ko for one source and
        // another of 5 ko give a total of 25 and 15 without duplicates.
        if (seen.insert(picture.src).second) {
            distinct += bytes;
        }
    }
    std::vector<const ImageLoaderObject*> largest;
    for (const ImageLoaderObject& picture : list) {
        largest.push_back(&picture);
    }
    // Sorts pointers, so the group keeps its registration order, and pictures of equal size stay
    // in that order in the report.
    std::stable_sort(largest.begin(), largest.end(),
                     [](const auto* a, const auto* b) { return a->loader->byteCount() > b->loader->byteCount(); });
    const std::string rule(43, '_');
    tr(rule);
    tr("ImageLoader, group \"" + group + "\", total size : " + platform::numberToText(kilobytes(total)) +
       " ko,  no doublon : " + platform::numberToText(kilobytes(distinct)));
    for (const ImageLoaderObject* picture : largest) {
        tr("   -- " + platform::numberToText(kilobytes(static_cast<double>(picture->loader->byteCount()))) + " ko   " +
           picture->src);
    }
    tr(rule);
}

void loadCurrent();

void completeCurrent() {
    State& s = state();
    std::vector<ImageLoaderObject>& list = currentList();
    list[s.loading].loaded = true;
    // For three pictures the index goes from 0 to 3, and 3, the size of the list, ends the group.
    ++s.loading;
    if (s.loading < list.size()) {
        loadCurrent();
        return;
    }
    // A copy, since a listener that starts another group changes the current name before the
    // report is written.
    const std::string group = s.current;
    // Detached before the completion is sent, not after: a listener that starts the next group from it would
    // otherwise have that group's tick detached on return, and hear no progress of it.
    s.ticking = false;
    tr("COMPLETE");
    ImageLoader::dispatchEvent(ImageLoaderEvent(ImageLoaderEvent::COMPLETE, group));
    if (s.displayReports) {
        report(group, state().groups.find(group)->second);
    }
}

void onPictureLoaded(platform::Event& event) {
    State& s = state();
    // The listeners stay attached to their loaders, so an event counts only when it comes from the
    // picture now awaited; one from a group that has been replaced is ignored.
    if (s.ticking && s.loading < currentList().size() && event.target() == currentList()[s.loading].loader.get()) {
        completeCurrent();
    }
}

void onPictureFailed(platform::Event& event) {
    State& s = state();
    if (!s.ticking) {
        return;
    }
    const std::vector<ImageLoaderObject>& list = currentList();
    if (s.loading < list.size() && event.target() == list[s.loading].loader.get()) {
        // The group goes no further. The element that shows the picture hears of it too.
        warn("ChargeurXMLManager.onIOError " + event.toString() + " " + list[s.loading].loader->error());
    }
}

void loadCurrent() {
    State& s = state();
    ImageLoaderObject& picture = currentList()[s.loading];
    // When the whole group is already in, this runs through to COMPLETE before loadGroup returns.
    if (picture.loaded) {
        completeCurrent();
        return;
    }
    // Attached before the load starts, so that an outcome reported during the call is heard too.
    picture.loader->addEventListener(platform::Event::COMPLETE, &onPictureLoaded);
    picture.loader->addEventListener(platform::Event::IO_ERROR, &onPictureFailed);
    picture.loader->load(picture.src);
}

void tick() {
    State& s = state();
    // The timer goes on between groups, and this flag makes those ticks do nothing.
    if (!s.ticking) {
        return;
    }
    const std::vector<ImageLoaderObject>& list = currentList();
    double loaded = 0;
    double total = 0;
    double known = 0;
    for (const ImageLoaderObject& picture : list) {
        // A picture's size is known once it is in.
        const auto bytes = static_cast<double>(picture.loader->byteCount());
        loaded += bytes;
        total += bytes;
        known += bytes != 0 ? 1 : 0;
    }
    // With four pictures, one of them in, this is 1 times 1/4, so 0.25. Before any size is known
    // it is 0/0, a NaN that becomes 0 below. The list is not empty, because add creates a group
    // together with its first picture.
    double progress = (loaded / total) * (known / static_cast<double>(list.size()));
    if (std::isnan(progress)) {
        progress = 0;
    }
    // Progress is sent only when it rises. A group that ends between two ticks sends COMPLETE
    // without a last progress of 1.
    if (progress > s.progressSaved) {
        s.progressSaved = progress;
        ImageLoaderEvent event(ImageLoaderEvent::PROGRESS, s.current);
        event.progress = progress;
        ImageLoader::dispatchEvent(event);
    }
}

} // namespace

std::unique_ptr<platform::Event> ImageLoaderEvent::clone() const {
    return std::make_unique<ImageLoaderEvent>(type(), group);
}

void ImageLoader::add(std::shared_ptr<platform::PictureLoader> loader, std::string_view src, std::string_view group) {
    // A group comes into being with its first picture. One added to the group being loaded joins
    // the end and is loaded in turn, as the position is kept as an index.
    state().groups[std::string(group)].push_back({std::move(loader), std::string(src), std::string(group)});
}

void ImageLoader::loadGroup(std::string_view group) {
    State& s = state();
    if (!groupExists(group)) {
        // Whatever was asked: start-up waits for this name.
        dispatchEvent(ImageLoaderEvent(ImageLoaderEvent::COMPLETE, GROUP_INIT));
        return;
    }
    // Replaces a group that is still loading; its remaining pictures are not started.
    s.current = group;
    s.loading = 0;
    s.progressSaved = 0;
    if (!s.timer.running()) {
        s.timer.startRepeating(TICK_MS, &tick);
    }
    // Must come before loadCurrent: picture events are ignored while it is false, and a group
    // already in clears it during that call, which setting it afterwards would undo.
    s.ticking = true;
    loadCurrent();
}

bool ImageLoader::isGroupLoaded(std::string_view group) {
    const auto& groups = state().groups;
    const auto found = groups.find(group);
    // An unknown group counts as loaded, in line with loadGroup, which answers it with COMPLETE at
    // once.
    return found == groups.end() ||
           std::all_of(found->second.begin(), found->second.end(), [](const auto& picture) { return picture.loaded; });
}

bool ImageLoader::groupExists(std::string_view group) {
    return state().groups.contains(group);
}

void ImageLoader::addEventListener(std::string_view type, platform::Handler handler) {
    state().listeners.addEventListener(type, std::move(handler));
}

void ImageLoader::dispatchEvent(platform::Event& event) {
    // One list of listeners serves all groups, so a handler must look at the event's group to know
    // which one it concerns.
    state().listeners.dispatchEvent(event);
}

void ImageLoader::resetEventListeners() {
    // Loading goes on; only the listeners of this class are dropped, not those on the picture
    // loaders.
    state().listeners.removeAllEventListeners();
}

void ImageLoader::setDisplayReports(bool display) {
    state().displayReports = display;
}

} // namespace tamblor::framework
