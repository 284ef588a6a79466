// Map records: one input is read as a map's JSON, a map record, a level file and a pasted level.
#include "records/level_file.hpp"
#include "records/map_json.hpp"
#include "support/fuzz_runtime.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace tamblor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::FuzzRuntime::instance();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const records::MapContent content = records::readMapContent(text);
        // What was read must write out and read back.
        (void)records::readMapContent(records::writeMapContent(content));
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        (void)records::readMapRecord(json);
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    try {
        const std::vector<records::LevelText> levels = records::readLevelFile(text);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            try {
                (void)records::readLevel(levels[i], static_cast<int>(i));
            } catch (const std::exception& error) {
                fuzz::refused(error);
            }
        }
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    try {
        (void)records::readPastedLevel(text);
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    return 0;
}
