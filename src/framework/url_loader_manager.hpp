#pragma once

#include "framework/parser/style_sheet2.hpp"
#include "platform/handler.hpp"

namespace tamblor::platform {
class XmlDocument;
}

namespace tamblor::framework {

/// Loads data files as text, one after another, and keeps each text under a key. It sends `Event::COMPLETE`
/// whenever its queue runs dry. A file that fails throws to the loop an error that names it, and the queue stops there.
class URLLoaderManager final {
public:
    URLLoaderManager() = delete;

    /// @param key      replaces an earlier file's; "" leaves the file to be reached by its position
    /// @param nocache  adds the time to the address, to get past caches
    static void load(std::string_view url, std::string_view key = "", bool nocache = false);

    /// Nothing until the file has loaded. Throws for an unknown key or position.
    [[nodiscard]] static std::optional<std::string> getData(std::string_view key);
    [[nodiscard]] static std::optional<std::string> getData(int position);

    /// Further top-level elements are the root's siblings. Throws for a text that is not XML.
    [[nodiscard]] static std::shared_ptr<platform::XmlDocument> getXml(std::string_view key);
    [[nodiscard]] static StyleSheet2 getStylesheet(std::string_view key);

    /// Files queued since the last `reset`.
    [[nodiscard]] static int length();

    /// Bytes loaded over bytes known. A file's size is known once it is in, so this is NaN at first, then 1.
    [[nodiscard]] static double progress();

    static void addEventListener(std::string_view type, platform::Handler handler);
    static void removeEventListener(std::string_view type, const platform::Handler& handler);
    static void resetEventListeners();

    /// Empties the queue. Keys still give their texts.
    static void reset();
};

} // namespace tamblor::framework
