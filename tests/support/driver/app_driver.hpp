#pragma once

#include "platform/geometry.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tamblor::platform {
class Runtime;
class Node;
class SoundOutput;
} // namespace tamblor::platform

namespace tamblor::shell {
class MainInterface;
}

namespace tamblor::support {

/// The whole game without a window, on the manual clock, steered by the lines of `run`. Only the clock, the seed,
/// the device kind, the sound device and the window differ from the program; input goes through the real hit test.
class AppDriver final {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::string device = "computer";
        /// In place of the master server's address; empty for the shipped one. By default a loopback port where
        /// nothing listens, so that a test never meets a server that somebody started by hand.
        std::string server = "http://127.0.0.1:1/";
        std::string dataHome; ///< As `XDG_DATA_HOME`; empty for a folder of the driver's own.
        std::map<std::string, std::string> hostvars;
        bool fromEnvironment = false; ///< Takes `XDG_DATA_HOME` and `TAMBLOR_HOSTVARS` as the game does.
        /// Data files by path, in place of the shipped ones.
        std::map<std::string, std::string> data;
        /// Each frame drawn is also uploaded and shown by the software renderer, into memory.
        bool offscreen = false;
        /// In place of the silent one.
        std::shared_ptr<platform::SoundOutput> sound;
    };

    explicit AppDriver(Options options);
    AppDriver() : AppDriver(Options{}) {}
    ~AppDriver();

    /// One line of the protocol. @return its JSON answer
    nlohmann::json run(const std::string& line);

    // The same, for programs.
    void wait(double ms, bool pending = false);
    /// Throws when the element is hidden, covered or missing.
    void click(const std::string& id);
    void press(platform::Point layout);
    void move(platform::Point layout);
    void release(platform::Point layout);
    void type(const std::string& text);
    void key(const std::string& name, bool down);
    [[nodiscard]] std::string text(const std::string& id) const;
    [[nodiscard]] nlohmann::json buttons() const;
    [[nodiscard]] nlohmann::json state() const;
    void screenshot(const std::string& file);

    [[nodiscard]] std::string screen() const;
    [[nodiscard]] std::string popup() const;
    [[nodiscard]] int errors() const;
    /// Whether the element is shown and the pointer reaches it at its centre.
    [[nodiscard]] bool clickable(const std::string& id) const;
    /// From a new store to the home screen: the first nickname, then the news popup closed.
    void reachHome(const std::string& nickname = "Kiki");

    /// The display element registered under the id; null when there is none or it is no display element.
    [[nodiscard]] static std::shared_ptr<platform::Node> element(const std::string& id);

    /// Runs frames until the condition holds or the time is up. @return whether it held
    bool waitUntil(const std::function<bool()>& condition, double limitMs, double stepMs = 100);

    /// The error that ended start-up, on which the game would have ended; nothing while it has not failed.
    [[nodiscard]] const std::optional<std::string>& startupError() const { return _startupError; }

    [[nodiscard]] platform::Runtime& runtime() { return *_runtime; }
    [[nodiscard]] const std::string& dataHome() const { return _dataHomePath; }

private:
    [[nodiscard]] platform::Point centre(const platform::Node& node) const;
    [[nodiscard]] platform::Point toStage(platform::Point layout) const;

    /// The driver's own files, removed at the end.
    class Folder final {
    public:
        Folder();
        ~Folder();
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        [[nodiscard]] const std::string& path() const { return _path; }
        void write(const std::string& relative, std::string_view content) const;

    private:
        std::string _path;
    };

    Folder _folder;
    std::string _dataHomePath;
    std::unique_ptr<platform::Runtime> _runtime;
    std::shared_ptr<shell::MainInterface> _document;
    std::optional<std::string> _startupError;
};

} // namespace tamblor::support
