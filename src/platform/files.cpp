/*
 * Finds and reads program data, either from local folders or over HTTP. `read` and the local
 * branch of `load` share `readLocal`, which resolves a relative path with `locate` and then takes
 * the bytes with `readAnywhere`. Only `read` throws for a missing file; `load` passes the error
 * text to its callback.
 */
#include "platform/files.hpp"

#include "platform/error.hpp"
#include "platform/http.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tamblor::platform {
namespace {

namespace fs = std::filesystem;

/// An installation and a build tree both keep the data there, seen from the executable.
const fs::path& shippedFolder() {
    // Goes up from the executable's folder: with the program in `x/bin`, the data is in
    // `x/share/tamblor`.
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "tamblor";
    return folder;
}

bool staysInside(const fs::path& path) {
    // Compares whole components: `a..b` passes, while `a/../b` is refused although it would stay
    // inside.
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

Files::Result readLocal(std::string_view path) {
    const std::optional<std::string> file = Files::locate(path);
    std::optional<std::string> content = file ? Files::readAnywhere(*file) : std::nullopt;
    if (!content) {
        return {std::nullopt, fmt::format("{}: {}", path, file ? "cannot be read" : "no such file")};
    }
    return {std::move(content), ""};
}

} // namespace

std::optional<std::string> Files::locate(std::string_view path) {
    if (!staysInside(path)) {
        return std::nullopt;
    }
    std::vector<std::string> folders;
    // Files can be looked up before the runtime exists; then only the shipped folder is searched.
    if (Runtime::exists()) {
        folders = Runtime::current().settings().dataFolders;
    }
    // Comes last, so a file in a configured data folder hides the shipped one of the same path.
    folders.push_back(shippedFolder());
    for (const fs::path folder : folders) {
        // The error_code overload does not throw, so a folder that cannot be examined counts as
        // lacking the file.
        if (std::error_code ignored; fs::is_regular_file(folder / path, ignored)) {
            return folder / path;
        }
    }
    return std::nullopt;
}

std::string Files::read(std::string_view path) {
    Result result = readLocal(path);
    if (!result.content) {
        throw Error(result.error);
    }
    return std::move(*result.content);
}

Pending Files::load(std::string_view path, std::function<void(const Result&)> onDone) {
    const std::string name(path.substr(0, path.find('?')));
    const std::string& program = Runtime::current().settings().programAddress;
    if (Http::isWebAddress(path) || Http::isWebAddress(program)) {
        // Keeps the program's address up to its last slash, so `app/main` gives the base `app/`.
        // The query stays in the request but not in `name`.
        const std::string base = Http::isWebAddress(path) ? "" : program.substr(0, program.rfind('/') + 1);
        return Http::send({.url = base + std::string(path)}, [name, onDone](const HttpReply& reply) {
            onDone(reply.ok() ? Result{reply.body, ""} : Result{std::nullopt, name + ": " + reply.error});
        });
    }
    // Shared by the posted task and the returned `Pending`: the task stays queued after a cancel,
    // and finds the flag set when it runs.
    const auto cancelled = std::make_shared<bool>(false);
    Loop::post([name, onDone, cancelled] {
        if (!*cancelled) {
            onDone(readLocal(name));
        }
    });
    return Pending([cancelled] { *cancelled = true; });
}

std::optional<std::string> Files::readAnywhere(const std::string& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        return std::nullopt;
    }
    std::string content(size, '\0');
    std::ifstream stream(file, std::ios::binary);
    // A file that shrank after its size was taken fails the read and gives nothing. An empty file
    // gives an empty string, which still counts as content.
    return stream.read(content.data(), std::streamsize(size)) ? std::optional(std::move(content)) : std::nullopt;
}

bool Files::isTemporaryPart(std::string_view part) {
    // `isalnum` is undefined for negative values other than EOF, hence the cast.
    return part.size() == 6 &&
           std::all_of(part.begin(), part.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool Files::isPrivateFile(const std::string& file) {
    struct stat info {};
    // `lstat` examines a link itself, not its target. The mask 07777 includes the setuid, setgid
    // and sticky bits, so 04600 does not pass as 0600.
    return lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 07777) == 0600 && info.st_nlink == 1;
}

} // namespace tamblor::platform
