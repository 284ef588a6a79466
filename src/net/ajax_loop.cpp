#include "net/ajax_loop.hpp"

#include "platform/error.hpp"

namespace tamblor::net {
namespace {

/// A first delay of 0 still waits for a later turn of the loop.
constexpr double SOONEST_MS = 1;

} // namespace

AjaxLoop::AjaxLoop(double delayMs) : _delayMs(delayMs) {}

void AjaxLoop::addEventListener(std::string_view type, platform::Handler handler) {
    _ajax->addEventListener(type, std::move(handler));
}

void AjaxLoop::setParams(std::string_view serverFile, bool open, std::string_view target, std::string_view method) {
    _params = Params{std::string(serverFile), open, std::string(target), std::string(method)};
}

void AjaxLoop::setURL(std::string_view serverFile) {
    if (_params) {
        _params->serverFile = serverFile;
    }
}

std::string AjaxLoop::getURL() const {
    return _params ? _params->serverFile : "";
}

void AjaxLoop::start(double firstDelayMs) {
    if (!_params) {
        throw platform::Error("you must call setParams before calling start");
    }
    if (!_listening) {
        // After the caller's own listeners, so that a reply handler can stop the loop before the next request.
        _listening = true;
        _ajax->addEventListener(platform::Event::COMPLETE, {this, &AjaxLoop::onReply});
        _ajax->addEventListener(platform::Event::IO_ERROR, {this, &AjaxLoop::onError});
    }
    _isPlaying = true;
    _step = 0;
    _wait.startOnce(firstDelayMs == 0 ? SOONEST_MS : firstDelayMs, {this, &AjaxLoop::request});
}

void AjaxLoop::stop() {
    _isPlaying = false;
    _wait.stop();
}

void AjaxLoop::nextCallStraight() {
    _wait.stop();
    if (_inFlight) {
        _callNow = true;
    } else {
        request();
    }
}

void AjaxLoop::request() {
    if (_repeatCount != 0 && _step >= _repeatCount) {
        return;
    }
    _inFlight = true;
    if (_simulation) {
        ++_step;
        const platform::Weak<AjaxLoop> self(this);
        _simulation();
        if (self) {
            onReply();
        }
        return;
    }
    _ajax->varsIn["step"] = std::to_string(_step);
    ++_step;
    _ajax->call(_params->serverFile, _params->open, _params->target, _params->method);
}

void AjaxLoop::onReply() {
    _inFlight = false;
    const double delayMs = _callNow ? SOONEST_MS : _delayMs;
    _callNow = false;
    if (_isPlaying) {
        _wait.startOnce(delayMs, {this, &AjaxLoop::request});
    }
}

void AjaxLoop::onError() {
    // The request stays marked as under way, so nothing more is sent until the next start.
    if (_handlerIOError) {
        _handlerIOError();
    }
}

} // namespace tamblor::net
