#pragma once

#include <string>
#include <string_view>

struct _TTF_Font;

namespace tamblor::platform::fonts {

/// The file of a family: the file registered under that name, the title font for "League Spartan", the text font
/// for anything else. Case and blanks do not count.
[[nodiscard]] std::string fileOf(std::string_view family);

/// Lets style sheets and formats name a font file of the program's data by that family name.
void registerFont(std::string_view family, std::string_view file);

/// Opens the file of that family once, to find a missing or refused file at start-up rather than as blank text
/// later. Throws an error that names the file. Without a font engine it does nothing: `open` names that.
void require(std::string_view family);

/// An open face of that family at a whole number of pixels, kept for the rest of the program. A font file that
/// cannot be read is named in one warning, and the text font stands in for it; null when that is unreadable too.
/// @param style  TTF_STYLE_* bits
[[nodiscard]] _TTF_Font* open(std::string_view family, int pixels, int style);

} // namespace tamblor::platform::fonts
