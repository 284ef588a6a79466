#include "platform/store_file.hpp"

#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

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
    // mkstemp gives the mode 0600, and a name that a second running game cannot share.
    std::string draft = _path + ".XXXXXX";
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
