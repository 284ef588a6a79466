#pragma once

#include "framework/ajax.hpp"
#include "platform/timer.hpp"

#include <optional>

namespace tamblor::net {

/// Repeats one request, a fixed time after each reply, and numbers the requests from 0 in the field "step".
/// After a failed request it sends nothing until it is started again. Any of its handlers may destroy it.
class AjaxLoop final : public platform::Trackable {
public:
    explicit AjaxLoop(double delayMs);

    /// Listens to the loop's `Ajax`. A listener added before the first `start` hears a reply before the next
    /// request is planned. A request under way is still heard after the loop is stopped or destroyed.
    void addEventListener(std::string_view type, platform::Handler handler);

    /// The sender of those events.
    [[nodiscard]] const framework::Ajax& ajax() const { return *_ajax; }

    /// A field of every later request.
    void addInput(const std::string& name, std::string_view value) { _ajax->varsIn[name] = value; }
    void setOutputMode(std::string_view mode) { _ajax->setOutputMode(mode); }

    /// As for `Ajax::call`.
    void setParams(std::string_view serverFile, bool open = false, std::string_view target = "",
                   std::string_view method = framework::Ajax::POST);

    /// Before `setParams`, the first does nothing and the second gives "".
    void setURL(std::string_view serverFile);
    [[nodiscard]] std::string getURL() const;

    /// Counts from 0 again. Throws before `setParams`.
    void start(double firstDelayMs = 0);
    void stop();

    /// Makes the next request now, or right after the reply to the one under way.
    void nextCallStraight();

    /// Requests made since `start`.
    [[nodiscard]] int step() const { return _step; }

    /// Requests allowed for each `start`; 0 for no limit. A loop that has used them up is silent but still playing.
    [[nodiscard]] int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }

    [[nodiscard]] bool isPlaying() const { return _isPlaying; }

    /// The caller's tag.
    [[nodiscard]] const std::string& id() const { return _id; }
    void setId(std::string_view id) { _id = id; }

    void setHandlerIOError(platform::Handler handler) { _handlerIOError = std::move(handler); }

    /// Runs in place of each request and its reply.
    void setCallBackSimulation(platform::Handler handler) { _simulation = std::move(handler); }

private:
    struct Params {
        std::string serverFile;
        bool open;
        std::string target;
        std::string method;
    };

    void request();
    void onReply();
    void onError();

    std::shared_ptr<framework::Ajax> _ajax = std::make_shared<framework::Ajax>();
    double _delayMs;
    std::optional<Params> _params;
    int _step = 0;
    int _repeatCount = 0;
    bool _isPlaying = false;
    bool _inFlight = false; ///< Stays set after a failure, which is what silences the loop.
    bool _callNow = false;
    bool _listening = false; ///< The loop's own listeners are on `_ajax`.
    std::string _id;
    platform::Timer _wait;
    platform::Handler _handlerIOError;
    platform::Handler _simulation;
};

} // namespace tamblor::net
