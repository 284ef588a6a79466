#pragma once

#include "records/map_record.hpp"

#include <nlohmann/json_fwd.hpp>

// The JSON form of a map. Reading validates: a map that cannot be played throws an error that names the field.

namespace tamblor::records {

[[nodiscard]] MapContent readMapContent(std::string_view json);

/// On one line.
[[nodiscard]] std::string writeMapContent(const MapContent& content);

/// For a map made or edited in memory: throws what reading it back would.
void validateMapContent(const MapContent& content);

/// An object of `content` and, optionally, `wind` and `bg`, or a text that holds one. Both settings may be texts.
/// As `wind`, "" and the number 0 mean no fixed wind, while the text "0" is a fixed calm.
[[nodiscard]] MapRecord readMapRecord(const nlohmann::json& record);

} // namespace tamblor::records
