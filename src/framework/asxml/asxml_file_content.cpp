/*
 * Loads one imported file, replaces its argument placeholders with the values given at
 * construction, and then announces the result. The content is stored before the event goes out,
 * because a listener may read it at once. A failed load or a missing argument throws instead, so
 * no "complete" follows.
 */
#include "framework/asxml/asxml_file_content.hpp"

#include "platform/error.hpp"
#include "platform/files.hpp"

namespace tamblor::framework {

ASXMLFileContent::ASXMLFileContent(std::string path, Arguments arguments, std::string instruction)
    : _name(std::move(path)), _arguments(std::move(arguments)), _instruction(std::move(instruction)) {}

void ASXMLFileContent::load() {
    _load = platform::Files::load(_name, [this](const platform::Files::Result& result) {
        if (!result.content) {
            // Without this the build would wait for the file for ever.
            throw platform::Error("ASXML import : file " + _name + " can't be loaded (" + result.error + ")");
        }
        _content = fillArguments(*result.content);
        dispatchEvent(platform::Event::COMPLETE);
    });
}

// Each "{arg:name}" in turn, left to right. Values hold no braces, so what is filled in is never read again.
std::string ASXMLFileContent::fillArguments(std::string_view text) const {
    static constexpr std::string_view OPEN = "{arg:";
    std::string filled;
    std::size_t position = 0;
    while (true) {
        const std::size_t start = text.find(OPEN, position);
        // A placeholder that is never closed ends the search too, and the rest of the text is
        // copied as it stands.
        const std::size_t end = start == std::string_view::npos ? start : text.find('}', start + OPEN.size());
        if (end == std::string_view::npos) {
            filled += text.substr(position);
            return filled;
        }
        const std::string name(text.substr(start + OPEN.size(), end - start - OPEN.size()));
        // With the argument w = 10, "{arg:w}px" becomes "10px". An argument that the text does not
        // use is no error.
        const auto argument = _arguments.find(name);
        if (argument == _arguments.end()) {
            throw platform::Error("ASXML import : arg \"" + name + "\" is not defined for file " + _name);
        }
        filled += text.substr(position, start - position);
        filled += argument->second;
        position = end + 1;
    }
}

} // namespace tamblor::framework
