#pragma once

#include "framework/asxml/asxml_file_content.hpp"

namespace tamblor::framework {

/// Replaces each "import path {name:value}" of a text by that file, pass after pass, then sends "complete".
/// The text is not parsed yet, so a directive counts even inside a comment.
class ASXMLRecursiveConstructor final : public platform::EventDispatcher {
public:
    /// Drops any expansion under way. A text without directives completes inside the call.
    void init(std::string_view text);

    [[nodiscard]] const std::string& data() const { return _data; }

    /// Those of the last pass that found any.
    [[nodiscard]] const ImportedFiles& tabfiles() const { return _tabfiles; }

private:
    void startPass();
    void onFileLoaded();

    std::string _data;
    ImportedFiles _tabfiles;
    std::vector<std::size_t> _offsets; ///< Where each file's directive stands in `_data`.
    std::size_t _loadedCount = 0;
    int _passCount = 0;
};

} // namespace tamblor::framework
