#pragma once

#include "platform/easing.hpp"

#include <array>
#include <memory>
#include <string_view>

namespace tamblor::framework {

class Effect;
class StyleSheet2;

/// Reads the effect sheet: named effects ("name:Class{...}") that the state tree refers to, and rollover
/// associations (a selector beginning with ".", "#" or "*") that make hover buttons or set effects on the elements
/// of a class. Nothing is trimmed: a blank beside a name is part of it.
class EffectParser final {
public:
    EffectParser() = delete;

    /// The association keys.
    static constexpr std::array<std::string_view, 7> ASSOC_PROPERTIES = {
        "effectover", "effectout", "rolleffect", "rolleffectout", "auto", "itemroll", "type"};

    /// Forgets the named effects and builds every one of the sheet: plain effects first, composites next, each pass
    /// in file order. Throws for a bad selector, class, member, easing or setting.
    static void initEffects(const StyleSheet2& sheet);

    /// Sets up every association, in file order. Call it once the state tree is read.
    static void initAssociations(const StyleSheet2& sheet);

    /// Throws for a name that the sheet does not define.
    [[nodiscard]] static std::shared_ptr<Effect> getEffect(std::string_view name);

    /// "easenone", or "regular", "back" or "elastic" followed by ".in", ".out" or ".inout". Throws for any other.
    [[nodiscard]] static platform::Easing getEffectByString(std::string_view name);
};

} // namespace tamblor::framework
