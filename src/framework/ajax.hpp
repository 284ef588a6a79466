#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/pending.hpp"

#include <map>

namespace tamblor::platform {
struct HttpReply;
}

namespace tamblor::framework {

/// Posts a form. Each call ends, on a later turn of the loop, with "progress" and `Event::COMPLETE`, or with
/// `Event::IO_ERROR`: for an address that is not http(s), no reply within 10 s, or a status outside 200-299.
/// Redirects are not followed. Calls may run side by side; each reply replaces the last one's output.
///
/// One made by `std::make_shared` keeps itself alive until its calls have ended, so nobody has to hold it.
/// Any other falls silent when destroyed.
class Ajax final : public platform::EventDispatcher {
public:
    using Variables = std::map<std::string, std::string>;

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
