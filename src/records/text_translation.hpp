#pragma once

#include <string>
#include <string_view>

namespace tamblor::records {

/// The hosting page's texts in the player's language, from the branch "translate" of the constants.
class TextTranslation final {
public:
    TextTranslation() = delete;

    /// From now on every missing constant of the program gives nothing rather than an error.
    static void init(std::string_view locale);

    /// In English when the locale lacks it, and "null" when English does too.
    [[nodiscard]] static std::string getTranslation(std::string_view path);
};

} // namespace tamblor::records
