/*
 * Gives the fuzz targets one shared runtime whose data and store live in a temporary folder of its
 * own, with traces and warnings silenced. The first call to instance() builds it, and it lasts
 * until the process exits.
 */
#include "support/fuzz_runtime.hpp"

#include "platform/error.hpp"
#include "platform/trace.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tamblor::fuzz {

namespace fs = std::filesystem;

// mkdtemp overwrites the six X's in place, so _folder holds the real name only after the call, and
// the paths below must be built later.
FuzzRuntime::FuzzRuntime() : _folder(fs::temp_directory_path() / "tamblor-fuzz-XXXXXX") {
    if (!mkdtemp(_folder.data())) {
        throw platform::Error("cannot make " + _folder);
    }
    setTraceSink([](std::string_view) {});
    setWarningSink([](std::string_view) {});
    platform::Settings settings;
    settings.dataFolders = {_folder + "/data"};
    settings.storeFolder = _folder + "/store";
    _runtime = std::make_unique<platform::Runtime>(std::move(settings));
}

FuzzRuntime::~FuzzRuntime() {
    // The runtime goes first, since its data and store folders lie inside the folder removed next.
    _runtime.reset();
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

FuzzRuntime& FuzzRuntime::instance() {
    static FuzzRuntime runtime;
    return runtime;
}

void FuzzRuntime::writeData(const std::string& path, std::string_view content) const {
    const fs::path full = fs::path(_folder) / "data" / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
}

void refused(const std::exception& error) {
    // Looked up once per process; being set is enough, even to an empty value.
    static const bool verbose = std::getenv("TAMBLOR_FUZZ_VERBOSE") != nullptr;
    if (verbose) {
        std::fprintf(stderr, "refused: %s\n", error.what());
    }
}

} // namespace tamblor::fuzz
