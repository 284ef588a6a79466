/*
 * Repeatable numbers come from one shared, seedable generator; secure text bypasses it.
 */
#include "platform/random.hpp"

#include "platform/service_state.hpp"

#include <random>

namespace tamblor::platform {
namespace {

std::mt19937_64& generator() {
    static ServiceState<std::mt19937_64> instance;
    return *instance;
}

} // namespace

void Random::seed(std::uint64_t value) {
    generator().seed(value);
}

// Keeps the top 53 bits, as many as a double holds, so the largest result is 1 - 2^-53, below 1.
double Random::next() {
    // By hand, because the standard distributions differ between libraries.
    return static_cast<double>(generator()() >> 11) * 0x1p-53;
}

std::string Random::secureText(int length, std::string_view alphabet) {
    std::random_device source("/dev/urandom");
    // Both ends are included, so `alphabet` must hold at least one character.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += alphabet[pick(source)];
    }
    return text;
}

} // namespace tamblor::platform
