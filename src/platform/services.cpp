/*
 * Gives the silent loudspeaker a nominal length for a sound that exists, and keeps secrets in a
 * map that `store` changes and `lookup` reads.
 */
#include "platform/services.hpp"

#include "platform/files.hpp"
#include "platform/loop.hpp"

namespace tamblor::platform {

double SoundOutput::load(const std::string& path) {
    // Nobody hears it, so it is not worth decoding: any length will do.
    constexpr double NOMINAL_LENGTH_MS = 1000;
    return Files::locate(path) ? NOMINAL_LENGTH_MS : 0;
}

void Keyring::lookup(const std::string& name, Answer answer) {
    const auto found = _secrets.find(name);
    const auto secret = found == _secrets.end() ? std::nullopt : std::optional(found->second);
    // The secret is copied before posting, so a `store` made while the answer waits does not
    // change it.
    Loop::post([answer = std::move(answer), secret] { answer(secret); });
}

void Keyring::store(const std::string& name, const std::optional<std::string>& secret) {
    if (secret) {
        _secrets[name] = *secret;
    } else {
        _secrets.erase(name);
    }
}

} // namespace tamblor::platform
