#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamblor::platform {

/// One file of the player's own, in the runtime's store folder, readable by that user alone.
class StoreFile final {
public:
    /// @param name  any text: every byte but ASCII letters, digits, "_" and "-" is percent-encoded in the file's name
    explicit StoreFile(std::string_view name);

    [[nodiscard]] const std::string& path() const { return _path; }

    /// Nothing when there is no file. One that exists but cannot be read is set aside and counts as none.
    [[nodiscard]] std::optional<std::string> read() const;

    /// Replaces the file in one step: whenever the program dies, the old or the new content is there, whole.
    /// A failure keeps the old file, logs one line and returns false.
    bool write(std::string_view content) const;

    /// Renames a file that makes no sense to a name not yet taken, so that no save overwrites it. Logs one line.
    void setAside() const;

private:
    std::string _path;
};

} // namespace tamblor::platform
