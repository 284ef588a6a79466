// The store file: one input is the content of the player's store, opened and saved again. Each input has a
// store of its own name in the temporary store folder, removed afterwards.
#include "platform/store_file.hpp"
#include "framework/cookie.hpp"
#include "support/fuzz_runtime.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>

using namespace tamblor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzRuntime& runtime = fuzz::FuzzRuntime::instance();
    static int count = 0;
    const std::string name = "fuzz" + std::to_string(count++);
    const platform::StoreFile file(name);
    (void)file.write(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        framework::Cookie::init(name);
        (void)framework::Cookie::exists();
        (void)framework::Cookie::getValue("nickname");
        (void)framework::Cookie::isDefined("id_user");
        framework::Cookie::addValue("games", 1);
        framework::Cookie::save();
        runtime->advance(0);
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(runtime.folder()) / "store", ignored);
    return 0;
}
