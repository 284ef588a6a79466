#include "platform/store_file.hpp"

#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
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
    // mkstemp gives the mode 0600, and a name that a second running game cannot share. `removeDrafts` knows the
    // name by its ".draft-".
    std::string draft = _path + ".draft-XXXXXX";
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
    const auto randomPart = [](std::string_view part) {
        return part.size() == 6 && std::all_of(part.begin(), part.end(),
                                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    };
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !entry.is_regular_file(error)) {
            continue;
        }
        const std::string_view suffix = std::string_view(name).substr(prefix.size());
        // Drafts are "<store>.draft-" and six random letters or digits. Saves before that name left "<store>." and
        // the six alone; of those, a word in small letters ("backup") may be the player's own file, and stays.
        const bool draft = suffix.starts_with("draft-") && randomPart(suffix.substr(6));
        const bool olderDraft = randomPart(suffix) && !std::all_of(suffix.begin(), suffix.end(), [](char c) {
                                    return std::islower(static_cast<unsigned char>(c));
                                });
        if (draft || olderDraft) {
            fs::remove(entry.path(), error);
        }
    }
}

StoreLock::StoreLock(const StoreFile& file) {
    const std::string path = file.path() + ".lock";
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    _file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_file < 0) {
        return; // A folder where nothing can be written: every save there fails, and logs it.
    }
    int locked = 0;
    while ((locked = flock(_file, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int cause = errno;
        close(std::exchange(_file, -1));
        if (cause == EWOULDBLOCK) {
            throw Error(fmt::format("{} is in use by another game", file.path()));
        }
        warn(fmt::format("cannot lock {}: {}", file.path(), std::strerror(cause)));
    }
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
