#pragma once

#include "platform/handler.hpp"
#include "platform/numeric.hpp"

namespace tamblor::platform {
class PictureLoader;
}

namespace tamblor::framework {

class ImageLoaderEvent final : public platform::Event {
public:
    static constexpr std::string_view PROGRESS = "ImageLoaderEvent_PROGRESS";
    static constexpr std::string_view COMPLETE = "ImageLoaderEvent_COMPLETE";

    ImageLoaderEvent(std::string_view type, std::string_view groupName) : Event(type), group(groupName) {}

    /// Keeps the group.
    [[nodiscard]] std::unique_ptr<Event> clone() const override;

    /// For traces: the class, the type, the group, the flags and the phase.
    [[nodiscard]] std::string toString() const override { return Event::toString("group=\"" + group + "\""); }

    std::string group;
    double progress = platform::UNSET; ///< 0 to 1, for `PROGRESS` only.
};

/// Loads the markup's pictures by group, one picture after another, and sends `ImageLoaderEvent`s.
/// A picture that fails logs one line, and its group never completes.
class ImageLoader final {
public:
    ImageLoader() = delete;

    /// The pictures that start-up waits for.
    static constexpr std::string_view GROUP_INIT = "groupInit";

    static void add(std::shared_ptr<platform::PictureLoader> loader, std::string_view src, std::string_view group);

    /// One group at a time. With nothing left to load it completes inside the call; an unknown group does so
    /// under the name `GROUP_INIT`.
    static void loadGroup(std::string_view group);

    /// True for an unknown group too.
    [[nodiscard]] static bool isGroupLoaded(std::string_view group);
    [[nodiscard]] static bool groupExists(std::string_view group);

    static void addEventListener(std::string_view type, platform::Handler handler);
    static void dispatchEvent(platform::Event& event);
    static void dispatchEvent(platform::Event&& event) { dispatchEvent(event); }
    static void resetEventListeners();

    /// Whether each completed group traces the sizes of its files.
    static void setDisplayReports(bool display);
};

} // namespace tamblor::framework
