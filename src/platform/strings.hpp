#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamblor::platform {

/// Without the ASCII white space at both ends. The result views `text`.
[[nodiscard]] std::string_view trim(std::string_view text);

/// The pieces between separators, empty ones included: "" gives one empty piece.
/// @param separator  not empty
[[nodiscard]] std::vector<std::string> split(std::string_view text, std::string_view separator);

[[nodiscard]] std::string join(const std::vector<std::string>& pieces, std::string_view separator);

/// ASCII letters only; other bytes stay.
[[nodiscard]] std::string toLower(std::string_view text);

[[nodiscard]] std::string replaceFirst(std::string_view text, std::string_view what, std::string_view with);
[[nodiscard]] std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);

/// Each byte that is not part of a valid sequence becomes U+FFFD.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);
[[nodiscard]] std::string encodeUtf8(std::u32string_view text);

/// The first `count` characters of a UTF-8 text, never splitting one. Reads no further than that, so a huge
/// text costs no more than a short one; a byte outside any valid sequence counts as a character.
[[nodiscard]] std::string_view firstCharacters(std::string_view text, std::size_t count);

/// Writes every byte as %XX, except ASCII letters, digits and the bytes of `keep`.
[[nodiscard]] std::string percentEncode(std::string_view text, std::string_view keep = "-_.~");

/// Decodes each %XX; a malformed one stays as it is.
[[nodiscard]] std::string percentDecode(std::string_view text);

/// Makes a text show literally in HTML, also inside an attribute.
[[nodiscard]] std::string escapeHtml(std::string_view text);

/// The names and values of a form or a query, in order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// As in "a=1&b=two%20words".
[[nodiscard]] std::string encodeForm(const FormFields& fields);
[[nodiscard]] FormFields decodeForm(std::string_view text);

} // namespace tamblor::platform
