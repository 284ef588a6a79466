#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/pending.hpp"

#include "platform/strings.hpp"

#include <map>

namespace tamblor::platform {
struct HttpReply;
}

namespace tamblor::framework {

/// Form fields in the order they were first set: a server may read a body in order, or sign it, so the order is
/// part of the request. Setting a field again keeps its place.
class FormVariables final {
public:
    using Field = std::pair<std::string, std::string>;
    using value_type = Field;
    using const_iterator = std::vector<Field>::const_iterator;
    using iterator = const_iterator;

    FormVariables() = default;
    FormVariables(std::initializer_list<Field> fields);

    /// The field's value, made empty at the end when it is new.
    std::string& operator[](const std::string& name);

    [[nodiscard]] const_iterator find(std::string_view name) const;
    [[nodiscard]] const_iterator begin() const { return _fields.begin(); }
    [[nodiscard]] const_iterator end() const { return _fields.end(); }
    [[nodiscard]] bool empty() const { return _fields.empty(); }
    [[nodiscard]] std::size_t size() const { return _fields.size(); }
    void clear() { _fields.clear(); }

    [[nodiscard]] const platform::FormFields& fields() const { return _fields; }

    bool operator==(const FormVariables&) const = default;

private:
    platform::FormFields _fields;
};

/// Posts a form. Each call ends, on a later turn of the loop, with "progress" and `Event::COMPLETE`, or with
/// `Event::IO_ERROR`: for an address that is not http(s), no reply within 10 s, or a status outside 200-299.
/// Redirects are not followed. Calls may run side by side; each reply replaces the last one's output.
///
/// One made by `std::make_shared` keeps itself alive until its calls have ended, so nobody has to hold it.
/// Any other falls silent when destroyed.
class Ajax final : public platform::EventDispatcher {
public:
    using Variables = FormVariables;

    static constexpr std::string_view OUTPUT_VARIABLES = "outputVariables";
    static constexpr std::string_view OUTPUT_DATA = "outputData";
    static constexpr std::string_view POST = "POST";
    static constexpr std::string_view GET = "GET";
    static constexpr std::string_view PROGRESS = "progress";

    Variables varsIn;  ///< The form.
    Variables varsOut; ///< The reply, in `OUTPUT_VARIABLES` mode; empty when it is no form.
    std::string id;    ///< The caller's tag.

    /// The sender of one of this class's events.
    [[nodiscard]] static Ajax& of(const platform::Event& event);

    /// @param open    show the request in the browser window `target` instead; no reply comes back
    /// @param method  counts only with `open`
    void call(const std::string& serverFile, bool open = false, const std::string& target = "",
              std::string_view method = POST);

    /// Empties the form.
    void reset() { varsIn.clear(); }

    /// `OUTPUT_VARIABLES` at first. Throws for an unknown mode.
    void setOutputMode(std::string_view mode);

    /// The reply, in `OUTPUT_DATA` mode.
    [[nodiscard]] const std::string& outputData() const { return _outputData; }

private:
    void onReply(const platform::HttpReply& reply);

    std::string _outputData;
    bool _decodesReply = true;
    std::map<int, platform::Pending> _calls; ///< Those under way, by number.
    int _nextCall = 0;
};

} // namespace tamblor::framework
