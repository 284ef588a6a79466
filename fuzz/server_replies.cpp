// Server replies: one input is a reply's body, read as a form, as a reply object whose every field is asked
// for, and as JSON taken as a game record, a move and a value.
#include "framework/json_value.hpp"
#include "net/reply.hpp"
#include "platform/strings.hpp"
#include "records/game_data.hpp"
#include "records/remote_action.hpp"
#include "support/fuzz_runtime.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace tamblor;

namespace {

/// Asks for every field as each kind, and goes into the objects, no deeper than `depth`.
void readFields(const net::Reply& reply, int depth) {
    for (const auto& [key, field] : reply.json().items()) {
        (void)reply.value(key);
        (void)reply.text(key);
        (void)reply.hasNumber(key);
        if (const std::optional<net::Reply> inner = reply.object(key); inner && depth > 0) {
            readFields(*inner, depth - 1);
        }
    }
    (void)reply.value("");
    (void)reply.hasNumber("missing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::FuzzRuntime::instance();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        (void)platform::decodeForm(body);
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    if (const std::optional<net::Reply> reply = net::Reply::decode(body)) {
        readFields(*reply, 4);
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
