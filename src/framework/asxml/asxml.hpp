#pragma once

#include "framework/asxml/asxml_file_content.hpp"

#include <cstddef>

namespace tamblor::platform {
class Container;
class Stage;
} // namespace tamblor::platform

namespace tamblor::framework {

/// Builds the interface from markup. The order of a start-up is: register the classes, `init`, wait for "complete",
/// `LayoutEngine::init`, `finalInitItem`, `ascodeExec`, `LayoutEngine::start`.
///
/// An element class needs only its reflection and a registration; `LayoutSprite` has the hooks for its set-up.
class ASXML final {
public:
    ASXML() = delete;

    /// "{constante:texts.HI}" has the datakey "constante:texts.HI", the prefix "constante" and the subdatakey
    /// "texts.HI".
    struct DynamicValueComponent {
        std::string prefix;
        std::string datakey;
        std::string subdatakey;
    };

    static void registerClass(const platform::ClassInfo& info);

    /// The only event is "complete".
    static void addEventListener(std::string_view type, platform::Handler handler);
    static void dispatchEvent(platform::Event&& event);

    /// Expands the imports, loads the files that "{file:path}" may read, builds the root element's children into
    /// `base` and sends "complete", all on later turns of the loop. An error ends the build where it stands.
    /// @param fileName  of the markup, for messages
    static void init(std::string_view markup, platform::Container& base, platform::Stage& stage,
                     std::string_view fileName = "interface-runtime/main.xml");

    /// Starts the behaviours, click instructions and scroll bars, children before their parents.
    static void finalInitItem();

    /// Call `exec`, or `init`, of every controller in document order.
    static void ascodeExec();
    static void ascodeInit();

    /// Empties a container that `init` built, then builds and styles its children again, on a later turn.
    /// Nothing is finally initialised and no event follows. Throws for any other container.
    static void resetObject(platform::Container& container);

    /// @param token  with its braces, which are dropped unread
    [[nodiscard]] static DynamicValueComponent getDynamicValueComponent(std::string_view token,
                                                                        std::string_view defaultPrefix);

    /// Parsed markup documents kept for `resetObject`: the last build's, and none before the first.
    [[nodiscard]] static std::size_t documentsHeld();

    /// The files of the last pass of imports.
    [[nodiscard]] static const ImportedFiles& importedFiles();
};

} // namespace tamblor::framework
