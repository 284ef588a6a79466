#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamblor::framework {

/// Reads style sheets. Nothing is trimmed: a blank beside a selector, a name or a value is part of it.
class StyleSheet2 final {
public:
    /// Values by camel-case property name.
    using Declarations = std::map<std::string, std::string>;

    /// Adds the text's blocks. It never fails: what is malformed is skipped.
    void parseCSS(std::string_view text);

    /// Replaces all that the selector held. Selectors are compared without regard to case.
    void setStyle(std::string_view selector, Declarations declarations);
    [[nodiscard]] std::optional<Declarations> getStyle(std::string_view selector) const;

    /// Each selector once, in lower case, in the order in which they first came.
    [[nodiscard]] const std::vector<std::string>& styleNames() const { return _styleNames; }

    /// The selector of every block read, as written.
    [[nodiscard]] const std::vector<std::string>& styleNamesCase() const { return _styleNamesCase; }

    /// "font-size" gives "fontSize".
    [[nodiscard]] static std::string formatProperty(std::string_view name);

private:
    std::map<std::string, Declarations> _styles;
    std::vector<std::string> _styleNames;
    std::vector<std::string> _styleNamesCase;
};

} // namespace tamblor::framework
