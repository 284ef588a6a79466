#pragma once

#include "platform/pending.hpp"
#include "platform/value.hpp"

#include <map>
#include <optional>

// What the programs ask of the world outside. Each class here is the form with nobody at the other end;
// the desktop and the tests override what they can serve.
namespace tamblor::platform {

/// The loudspeaker. This one is silent.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    /// Readies a sound of the program's data. @return its length in milliseconds; 0 when it cannot be played
    virtual double load(const std::string& path);

    /// @return the voice, which falls silent by itself at the end unless it loops
    virtual int start(const std::string& /*path*/, double /*startMs*/, double /*volume*/, bool /*loop*/) { return 0; }
    virtual void adjust(int /*voice*/, double /*volume*/, bool /*loop*/) {}
    virtual void stop(int /*voice*/) {}
};

/// Protected storage for secrets, by name. No call blocks a frame. This one keeps them in memory.
class Keyring {
public:
    using Answer = std::function<void(const std::optional<std::string>& secret)>;

    virtual ~Keyring() = default;

    /// Answers once, on a later turn of the loop and within 2 s; with nothing when there is no such secret.
    virtual void lookup(const std::string& name, Answer answer);

    /// Nothing erases the secret. A later `lookup` sees the change.
    virtual void store(const std::string& name, const std::optional<std::string>& secret);

private:
    std::map<std::string, std::string> _secrets;
};

/// The scripts of the page that hosts the game. Without a page, calls do nothing.
class PageBridge {
public:
    virtual ~PageBridge() = default;

    [[nodiscard]] virtual bool available() const { return false; }
    virtual void call(const std::string& /*function*/, const Value::List& /*arguments*/) {}

    /// Offers the page a function to call by name.
    virtual void addCallback(const std::string& /*name*/, const Value::Function& /*callback*/) {}
};

/// The phones' advertising service.
class Adverts {
public:
    virtual ~Adverts() = default;

    virtual void start(const std::string& /*applicationId*/, const std::string& /*signature*/) {}
    virtual void setAutoCache(bool /*enabled*/) {}
    virtual void showInterstitial(const std::string& /*location*/) {}
};

/// Whatever shows an address to the player. Go through `Host::openUrl`, which checks the address.
class Browser {
public:
    virtual ~Browser() = default;

    virtual void open(const std::string& /*url*/, const std::string& /*window*/) {}
};

/// The system's file dialog. Without one, nothing is ever chosen.
class FilePicker {
public:
    /// Takes the chosen file's path on this machine.
    using Choice = std::function<void(const std::string& file)>;

    virtual ~FilePicker() = default;

    /// Calls back on a later turn of the loop, unless the player cancels.
    /// @param patterns  as in "*.png"; none for any file
    virtual Pending choose(const std::string& /*filterName*/, const std::vector<std::string>& /*patterns*/,
                           const Choice& /*onChoice*/) {
        return {};
    }
};

/// This one is the program's own.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    [[nodiscard]] virtual std::string text() const { return _text; }
    virtual void setText(const std::string& text) { _text = text; }

private:
    std::string _text;
};

} // namespace tamblor::platform
