// Server replies: one input is a reply's body, read as a form and as JSON, and the JSON taken as a game
// record, a move and a value.
#include "framework/json_value.hpp"
#include "platform/strings.hpp"
#include "records/game_data.hpp"
#include "records/remote_action.hpp"
#include "support/fuzz_runtime.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace tamblor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::FuzzRuntime::instance();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        (void)platform::decodeForm(body);
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(body);
    } catch (const std::exception&) {
        return 0;
    }
    (void)framework::valueFromJson(json);
    try {
        records::GameData game("A");
        game.update(json);
        (void)game.toString();
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    try {
        records::RemoteAction action;
        action.update(json);
        (void)action.toString();
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    return 0;
}
