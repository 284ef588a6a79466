#pragma once

#include <string>
#include <string_view>

namespace tamblor::support {

/// A new, empty folder that is removed with its content.
class TemporaryFolder final {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    [[nodiscard]] const std::string& path() const { return _path; }

    /// Writes a file below the folder, making the folders on the way. @return its full path
    std::string write(const std::string& file, std::string_view content) const;

private:
    std::string _path;
};

} // namespace tamblor::support
