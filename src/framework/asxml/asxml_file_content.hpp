#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/pending.hpp"

#include <map>

namespace tamblor::framework {

/// The file that one import directive names. It sends "complete" once it is read and its "{arg:name}" are filled.
class ASXMLFileContent final : public platform::EventDispatcher {
public:
    using Arguments = std::map<std::string, std::string>;

    ASXMLFileContent(std::string path, Arguments arguments, std::string instruction);

    /// A file that cannot be read, or that needs an argument which was not given, is an error of a later turn.
    void load();

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] const std::string& instruction() const { return _instruction; }

    /// Empty until "complete".
    [[nodiscard]] const std::string& content() const { return _content; }

private:
    [[nodiscard]] std::string fillArguments(std::string_view text) const;

    std::string _name;
    Arguments _arguments;
    std::string _instruction;
    std::string _content;
    platform::Pending _load;
};

using ImportedFiles = std::vector<std::shared_ptr<ASXMLFileContent>>;

} // namespace tamblor::framework
