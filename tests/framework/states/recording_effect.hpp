#pragma once

#include "framework/effects/effect.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace tamblor::framework {

/// An effect that only writes down how it is used: "show A 0.2" for a play with show-on-start, "hide B 0.1" for a
/// hide, "over X" and "out X" for the plays and rewinds of a rollover.
class RecordingEffect final : public Effect {
public:
    explicit RecordingEffect(std::vector<std::string>& log, std::string label = "")
        : _log(&log), _label(std::move(label)) {}

    void setTarget(const platform::NodePtr& target) override { _target = target; }
    void setDelay(double seconds) override { _delaySeconds = seconds; }
    void init() override {}

    void play(bool showOnStart, bool hideOnFinish, bool straight) override {
        write(showOnStart ? "show" : hideOnFinish ? "hide" : "over", straight);
    }

    void rewind(bool /*showOnStart*/, bool hideOnFinish, bool straight) override {
        write(hideOnFinish ? "hide" : "out", straight);
    }

    void stopEffect() override { ++stops; }
    [[nodiscard]] bool isSubtarget() const override { return subtarget; }

    int stops = 0;
    bool subtarget = false;

private:
    void write(const std::string& what, bool straight) {
        std::string line = _label + (_label.empty() ? "" : ":") + what + " " + (_target ? _target->name() : "-");
        if (what == "show" || what == "hide") {
            line += " " + (std::isnan(_delaySeconds) ? std::string("unset") : platform::numberToText(_delaySeconds));
        }
        if (straight) {
            line += " straight";
        }
        _log->push_back(line);
    }

    std::vector<std::string>* _log;
    std::string _label;
    platform::NodePtr _target;
    double _delaySeconds = platform::UNSET;
};

} // namespace tamblor::framework
