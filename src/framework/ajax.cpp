#include "framework/ajax.hpp"

#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/http.hpp"
#include "platform/trace.hpp"

#include <algorithm>

namespace tamblor::framework {
namespace {

/// Whether the text reads as "name=value" pieces joined by "&". A JSON reply, for one, does not.
bool isForm(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    for (const std::string& piece : platform::split(text, "&")) {
        if (piece.find('=') == std::string::npos) {
            return false;
        }
    }
    return true;
}

} // namespace

FormVariables::FormVariables(std::initializer_list<Field> fields) {
    for (const Field& field : fields) {
        (*this)[field.first] = field.second;
    }
}

std::string& FormVariables::operator[](const std::string& name) {
    const auto found = std::find_if(_fields.begin(), _fields.end(), [&](const Field& f) { return f.first == name; });
    if (found != _fields.end()) {
        return found->second;
    }
    return _fields.emplace_back(name, std::string()).second;
}

FormVariables::const_iterator FormVariables::find(std::string_view name) const {
    return std::find_if(_fields.begin(), _fields.end(), [&](const Field& f) { return f.first == name; });
}

Ajax& Ajax::of(const platform::Event& event) {
    auto* ajax = dynamic_cast<Ajax*>(event.target());
    if (!ajax) {
        throw platform::Error("the event " + event.type() + " was not sent by an Ajax");
    }
    return *ajax;
}

void Ajax::call(const std::string& serverFile, bool open, const std::string& target, std::string_view method) {
    varsOut.clear();
    if (open) {
        // The browser makes the request itself, with its method; no reply comes back. The fields never go into
        // the opened address, where a password would end in the browser's history.
        platform::Host::submitForm(serverFile, method == GET ? GET : POST, varsIn.fields(),
                                   target.empty() ? "_blank" : target);
        return;
    }

    const platform::HttpRequest request{serverFile, platform::HttpRequest::Method::Post, varsIn.fields()};
    const int call = _nextCall++;
    // Made by `make_shared`, the request keeps this object alive until it reports.
    std::shared_ptr<Ajax> keeper = std::dynamic_pointer_cast<Ajax>(weak_from_this().lock());
    const platform::Weak<Ajax> self(this);
    _calls.emplace(call, platform::Http::send(request, [self, keeper, call](const platform::HttpReply& reply) {
                       Ajax* ajax = self.get();
                       if (!ajax) {
                           return;
                       }
                       // The handle is spent; dropping it cancels nothing.
                       if (const auto spent = ajax->_calls.find(call); spent != ajax->_calls.end()) {
                           spent->second.detach();
                           ajax->_calls.erase(spent);
                       }
                       ajax->onReply(reply);
                   }));
}

void Ajax::setOutputMode(std::string_view mode) {
    if (mode != OUTPUT_VARIABLES && mode != OUTPUT_DATA) {
        throw platform::Error("wrong value for property outputMode");
    }
    _decodesReply = mode == OUTPUT_VARIABLES;
}

void Ajax::onReply(const platform::HttpReply& reply) {
    if (!reply.ok()) {
        dispatchEvent(platform::Event::IO_ERROR);
        return;
    }
    if (_decodesReply) {
        if (isForm(reply.body)) {
            for (auto& [name, value] : platform::decodeForm(reply.body)) {
                varsOut[name] = std::move(value);
            }
        } else {
            // The reply itself stays out of the trace: it may hold the account's password.
            tr("Ajax: the reply of " + id + " is no form, and is left undecoded");
        }
    } else {
        _outputData = reply.body;
    }
    // A listener may destroy this object: nothing is touched after the last dispatch.
    const platform::Weak<Ajax> self(this);
    dispatchEvent(PROGRESS);
    if (self) {
        dispatchEvent(platform::Event::COMPLETE);
    }
}

} // namespace tamblor::framework
