/*
 * Makes a uniquely named folder in the system's temporary directory, writes files below it and
 * deletes it all at the end.
 */
#include "support/temporary_folder.hpp"

#include "platform/error.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tamblor::support {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() : _path(fs::temp_directory_path() / "tamblor-XXXXXX") {
    // Replaces the six X in the string's own buffer, so `_path` then holds the real name.
    if (!mkdtemp(_path.data())) {
        throw platform::Error("cannot make " + _path);
    }
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code the removal reports failure without throwing from the destructor.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::string TemporaryFolder::write(const std::string& file, std::string_view content) const {
    const fs::path full = fs::path(_path) / file;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
    return full;
}

} // namespace tamblor::support
