#pragma once

#include "platform/pending.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tamblor::platform {

/// The program's read-only data, by relative path. A path that is absolute or climbs with ".." names nothing.
class Files final {
public:
    Files() = delete;

    struct Result {
        std::optional<std::string> content;
        std::string error; ///< Without content: one line that names the file and the fault.
    };

    /// Where the file is on this machine, if it exists.
    [[nodiscard]] static std::optional<std::string> locate(std::string_view path);

    /// Reads a file now. Throws an error that names it.
    [[nodiscard]] static std::string read(std::string_view path);

    /// Reads a file and reports on a later turn of the loop. An http(s) address is fetched, and so is a relative
    /// path when the program itself was served over HTTP; a local file ignores a "?query".
    static Pending load(std::string_view path, std::function<void(const Result&)> onDone);

    /// The whole of any file of this machine; nothing when it cannot be read.
    [[nodiscard]] static std::optional<std::string> readAnywhere(const std::string& file);

    /// Whether the text is what mkstemp puts in place of "XXXXXX": six letters or digits.
    [[nodiscard]] static bool isTemporaryPart(std::string_view part);

    /// Whether `file` is one that this program may have made with mkstemp: a plain file of this user's, with the
    /// mode 0600 that mkstemp gives and no second name. A link, a folder or a file that the player shares is none.
    [[nodiscard]] static bool isPrivateFile(const std::string& file);
};

} // namespace tamblor::platform
