#include "platform/store_file.hpp"

#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/json_text.hpp"
#include "platform/runtime.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace tamblor::platform {
namespace {

namespace fs = std::filesystem;

/// What a draft's name adds to the store's: a word of its own and mkstemp's six letters or digits.
constexpr std::string_view DRAFT = ".draft-";
constexpr std::string_view DRAFT_PATTERN = ".draft-XXXXXX";

bool writeAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        content.remove_prefix(written < 0 ? 0 : std::size_t(written));
    }
    return fsync(file) == 0;
}

/// Whether `path` is what a save leaves when it is cut short: a file that mkstemp may have made, holding nothing or
/// the start of the JSON object that a save writes. With `cutShort`, only such a file that does not hold a whole
/// object: a whole one may as well be the player's copy.
bool leftByASave(const fs::path& path, bool cutShort) {
    if (!Files::isPrivateFile(path.string())) {
        return false;
    }
    const std::optional<std::string> content = Files::readAnywhere(path.string());
    return content &&
           (content->empty() || (content->starts_with('{') && (!cutShort || !readJson(*content).is_object())));
}

/// Whether a save could reach the store at all, as it makes its draft beside it first.
bool canSaveBeside(const std::string& path) {
    std::string probe = path + std::string(DRAFT_PATTERN);
    const int file = mkstemp(probe.data());
    if (file < 0) {
        return false;
    }
    close(file);
    unlink(probe.c_str());
    return true;
}

} // namespace

StoreFile::StoreFile(std::string_view name)
    : _path(fs::path(Runtime::current().settings().storeFolder) / (percentEncode(name, "_-") + ".json")) {}

std::optional<std::string> StoreFile::read() const {
    if (std::error_code ignored; !fs::exists(_path, ignored)) {
        return std::nullopt;
    }
    std::optional<std::string> content = Files::readAnywhere(_path);
    if (!content) {
        setAside();
    }
    return content;
}

bool StoreFile::write(std::string_view content) const {
    std::error_code ignored;
    fs::create_directories(fs::path(_path).parent_path(), ignored);
    // mkstemp gives the mode 0600, and a name that a second running game cannot share. `removeDrafts` knows a
    // draft by both.
    std::string draft = _path + std::string(DRAFT_PATTERN);
    const int file = mkstemp(draft.data());
    const bool saved = file >= 0 && writeAll(file, content) && std::rename(draft.c_str(), _path.c_str()) == 0;
    if (!saved) {
        warn(fmt::format("cannot save {}: {}", _path, std::strerror(errno)));
        fs::remove(draft, ignored);
    }
    if (file >= 0) {
        close(file);
    }
    return saved;
}

void StoreFile::removeDrafts() const {
    const fs::path file(_path);
    const std::string prefix = file.filename().string() + ".";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string_view suffix = std::string_view(name).substr(prefix.size() - 1);
        // Saves before the word named their drafts "<store>." and the six alone, as a player may name a copy of the
        // store ("bak001"): of those, only one cut short is surely a draft.
        const bool draft = suffix.starts_with(DRAFT) && Files::isTemporaryPart(suffix.substr(DRAFT.size())) &&
                           leftByASave(entry.path(), false);
        const bool olderDraft = Files::isTemporaryPart(suffix.substr(1)) && leftByASave(entry.path(), true);
        if (draft || olderDraft) {
            fs::remove(entry.path(), error);
        }
    }
}

StoreLock::StoreLock(const StoreFile& file) {
    const std::string path = file.path() + ".lock";
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    // Read alone is enough for a lock, and lets one made by another user with a wider mode be taken.
    _file = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    int cause = _file < 0 ? errno : 0;
    if (_file >= 0) {
        int locked = 0;
        while ((locked = flock(_file, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked == 0) {
            return;
        }
        cause = errno;
        close(std::exchange(_file, -1));
        if (cause == EWOULDBLOCK) {
            throw Error(fmt::format("{} is in use by another game", file.path()));
        }
    }
    if (!canSaveBeside(file.path())) {
        // A folder where nothing can be written: every save there fails, and logs it, so no game's values are lost.
        return;
    }
    // A lock that another user left (after a game run as the administrator), or a folder in its place: another game
    // may hold the store, and would lose what it saves to this one's older values.
    throw Error(fmt::format("{} counts as in use by another game, as its lock {} cannot be taken ({}; remove it if "
                            "no game runs)",
                            file.path(), path, std::strerror(cause)));
}

StoreLock::StoreLock(StoreLock&& other) noexcept : _file(std::exchange(other._file, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (_file >= 0) {
            close(_file);
        }
        _file = std::exchange(other._file, -1);
    }
    return *this;
}

StoreLock::~StoreLock() {
    if (_file >= 0) {
        close(_file);
    }
}

void StoreFile::setAside() const {
    std::error_code error;
    std::string aside = _path + ".damaged";
    for (int copy = 2; fs::exists(aside, error); ++copy) {
        aside = fmt::format("{}.damaged{}", _path, copy);
    }
    fs::rename(_path, aside, error);
    warn(fmt::format("cannot read {}: {}", _path, error ? error.message() : "kept as " + aside));
}

} // namespace tamblor::platform
