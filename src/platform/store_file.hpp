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

    /// Removes the drafts that saves cut short left beside the file, and no file of the player's. Only for the holder
    /// of its `StoreLock`: another game's save may be writing one.
    void removeDrafts() const;

private:
    std::string _path;
};

/// Keeps a store to one game at a time: a second game on it would write its older values over the first's. The
/// system releases it with the process, however that ends.
class StoreLock final {
public:
    /// Throws when another process holds the store, or when the lock cannot be taken (a lock of another user's, a
    /// folder in its place) while saves could reach the store. In a folder where no file can be made it holds
    /// nothing, since no save can reach the store there either.
    explicit StoreLock(const StoreFile& file);
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

private:
    int _file = -1;
};

} // namespace tamblor::platform
