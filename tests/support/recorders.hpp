#pragma once

#include "platform/loop.hpp"
#include "platform/services.hpp"

// Services that write down what they are asked. Hand them to the runtime in its `Settings`.
namespace tamblor::support {

class SoundRecorder final : public platform::SoundOutput {
public:
    struct Voice {
        std::string path;
        double startMs;
        double volume;
        bool loop;
        bool stopped = false; ///< Before its end.
    };

    /// Every voice ever started, in order.
    std::vector<Voice> voices;

    /// Of every sound, whether its file exists or not.
    double lengthMs = 1000;

    double load(const std::string&) override { return lengthMs; }

    int start(const std::string& path, double startMs, double volume, bool loop) override {
        voices.push_back({path, startMs, volume, loop});
        return static_cast<int>(voices.size()) - 1;
    }

    void adjust(int voice, double volume, bool loop) override {
        voices.at(voice).volume = volume;
        voices.at(voice).loop = loop;
    }

    void stop(int voice) override { voices.at(voice).stopped = true; }
};

class PageRecorder final : public platform::PageBridge {
public:
    struct Call {
        std::string function;
        platform::Value::List arguments;
    };

    std::vector<Call> calls;
    std::map<std::string, platform::Value::Function> callbacks;

    [[nodiscard]] bool available() const override { return true; }

    void call(const std::string& function, const platform::Value::List& arguments) override {
        calls.push_back({function, arguments});
    }

    void addCallback(const std::string& name, const platform::Value::Function& callback) override {
        callbacks[name] = callback;
    }
};

class AdvertRecorder final : public platform::Adverts {
public:
    /// "start ID SIGNATURE", "cache on", "cache off" and "show LOCATION".
    std::vector<std::string> calls;

    void start(const std::string& id, const std::string& signature) override {
        calls.push_back("start " + id + " " + signature);
    }

    void setAutoCache(bool enabled) override { calls.emplace_back(enabled ? "cache on" : "cache off"); }
    void showInterstitial(const std::string& location) override { calls.push_back("show " + location); }
};

class BrowserRecorder final : public platform::Browser {
public:
    std::vector<std::string> urls;
    std::vector<std::string> windows;

    void open(const std::string& url, const std::string& window) override {
        urls.push_back(url);
        windows.push_back(window);
    }
};

/// Answers every dialog, on a later turn of the loop, with `file`, and writes down the filters that it was given.
class FilePickerRecorder final : public platform::FilePicker {
public:
    std::string file;
    std::vector<std::string> filterNames;
    std::vector<std::vector<std::string>> patternLists;

    platform::Pending choose(const std::string& filterName, const std::vector<std::string>& patterns,
                             const Choice& onChoice) override {
        filterNames.push_back(filterName);
        patternLists.push_back(patterns);
        platform::Loop::post([onChoice, chosen = file] { onChoice(chosen); });
        return {};
    }
};

} // namespace tamblor::support
