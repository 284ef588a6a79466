/*
 * Expands import directives in a text, pass by pass, until none is left. Each pass finds the
 * directives, loads one file for each, waits for all of them and puts their contents in place of
 * the directives; the new text then goes through the next pass, which picks up nested imports. The
 * offsets belong to the text of the current pass, so that text must not change before the last
 * file has arrived.
 */
#include "framework/asxml/asxml_recursive_constructor.hpp"

#include "platform/error.hpp"

namespace tamblor::framework {
namespace {

/// Passes after which directives that remain are taken for a cycle of imports.
constexpr int MAX_PASSES = 16;

bool isPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '/' || c == '.';
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Braces and colons are left out, so a value ends at its "}" and cannot bring in a new
// placeholder.
bool isValueCharacter(char c) {
    return isPathCharacter(c) || c == '%' || c == ' ';
}

// `offset` and the length of `instruction` mark the exact stretch of text that the file's content
// replaces.
struct Directive {
    std::size_t offset;
    std::string instruction;
    std::string path;
    ASXMLFileContent::Arguments arguments;
};

// Reads groups such as "{w:50%}{h:20}" into w = "50%" and h = "20". A group that does not fit this
// form is skipped without an error, an empty value is kept, and the last of two equal names wins.
ASXMLFileContent::Arguments argumentsOf(std::string_view part) {
    ASXMLFileContent::Arguments arguments;
    for (std::size_t open = part.find('{'); open != std::string_view::npos; open = part.find('{', open + 1)) {
        std::size_t i = open + 1;
        while (i < part.size() && isNameCharacter(part[i])) {
            ++i;
        }
        if (i == open + 1 || i >= part.size() || part[i] != ':') {
            continue;
        }
        const std::size_t valueStart = i + 1;
        std::size_t j = valueStart;
        while (j < part.size() && isValueCharacter(part[j])) {
            ++j;
        }
        if (j < part.size() && part[j] == '}') {
            arguments[std::string(part.substr(open + 1, i - open - 1))] =
                std::string(part.substr(valueStart, j - valueStart));
        }
    }
    return arguments;
}

std::vector<Directive> findDirectives(std::string_view text) {
    static constexpr std::string_view WORD = "import ";
    std::vector<Directive> found;
    std::size_t from = 0;
    while (true) {
        const std::size_t start = text.find(WORD, from);
        if (start == std::string_view::npos) {
            return found;
        }
        std::size_t end = start + WORD.size();
        while (end < text.size() && isPathCharacter(text[end])) {
            ++end;
        }
        // The word without a path behind it is ordinary text, so the search goes on just after its
        // first character.
        if (end == start + WORD.size()) {
            from = start + 1;
            continue;
        }
        const std::string path(text.substr(start + WORD.size(), end - start - WORD.size()));
        ASXMLFileContent::Arguments arguments;
        // The argument part reaches to the last "}" of the line.
        if (end + 1 < text.size() && text[end] == ' ' && text[end + 1] == '{') {
            // On a last line without a line break, `find` gives npos and the end of the text is
            // used.
            const std::size_t lineEnd = std::min(text.find('\n', end), text.size());
            const std::size_t close = text.substr(0, lineEnd).rfind('}');
            // `rfind` looks from the line's end back to the start of the text, so it may hit a
            // brace before this directive. Then the directive ends at its path and has no
            // arguments.
            if (close != std::string_view::npos && close > end) {
                arguments = argumentsOf(text.substr(end + 1, close - end));
                end = close + 1;
            }
        }
        found.push_back({start, std::string(text.substr(start, end - start)), path, std::move(arguments)});
        // Continuing behind the directive keeps the results in ascending order and free of
        // overlap, which the replacement in onFileLoaded relies on.
        from = end;
    }
}

} // namespace

void ASXMLRecursiveConstructor::init(std::string_view text) {
    _tabfiles.clear();
    _offsets.clear();
    _data = text;
    _loadedCount = 0;
    _passCount = 0;
    startPass();
}

void ASXMLRecursiveConstructor::startPass() {
    const std::vector<Directive> directives = findDirectives(_data);
    // This test comes before the limit, so a text whose last import is resolved in pass 16 still
    // completes. The files of the last pass stay in `_tabfiles`.
    if (directives.empty()) {
        dispatchEvent(platform::Event::COMPLETE);
        return;
    }
    if (_passCount == MAX_PASSES) {
        throw platform::Error("ASXML import : imports remain after " + std::to_string(MAX_PASSES) +
                              " passes, the first one is " + directives.front().path + " (a cycle of imports?)");
    }
    ++_passCount;
    ImportedFiles files;
    _offsets.clear();
    for (const Directive& directive : directives) {
        files.push_back(std::make_shared<ASXMLFileContent>(directive.path, directive.arguments, directive.instruction));
        _offsets.push_back(directive.offset);
    }
    _tabfiles = std::move(files);
    _loadedCount = 0;
    // All listeners are attached before the first load starts, so no completion can be missed.
    for (const auto& file : _tabfiles) {
        file->addEventListener(platform::Event::COMPLETE, {this, &ASXMLRecursiveConstructor::onFileLoaded});
    }
    // The loop holds its own list, because the last completion leads through onFileLoaded to
    // startPass, which may replace `_tabfiles`.
    const ImportedFiles loading = _tabfiles;
    for (const auto& file : loading) {
        file->load();
    }
}

// Each directive is replaced where it was found, and only there: "import a.xml" must not eat the start of
// "import a.xml2".
void ASXMLRecursiveConstructor::onFileLoaded() {
    // Nothing is replaced until the whole pass has loaded, whatever order the files arrive in.
    if (++_loadedCount < _tabfiles.size()) {
        return;
    }
    // Back to front, so that the offsets still to come stay valid: with directives at 10 and 40,
    // filling in the one at 10 first would shift the other.
    for (std::size_t i = _tabfiles.size(); i-- > 0;) {
        _data.replace(_offsets[i], _tabfiles[i]->instruction().size(), _tabfiles[i]->content());
    }
    startPass();
}

} // namespace tamblor::framework
