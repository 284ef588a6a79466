#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/pending.hpp"

#include <optional>

namespace tamblor::platform {
class Clip;
class Node;
class TextField;
struct HttpReply;
} // namespace tamblor::platform

namespace tamblor::framework {

/// What the inputs of a form derive from: an object that sends events and can be made without arguments.
class BehaviourChild : public platform::EventDispatcher {
    TAMBLOR_REFLECTED
};

/// One value of a form. It is no display object: it drives the field, button or clip that the form hands it.
class Input : public BehaviourChild {
    TAMBLOR_REFLECTED

public:
    [[nodiscard]] const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    [[nodiscard]] int tabIndex() const { return _tabIndex; }
    virtual void setTabIndex(int index) { _tabIndex = index; }

    /// Set by the form once it has filled the input's defaults.
    [[nodiscard]] bool defined() const { return _defined; }
    void setDefined(bool defined) { _defined = defined; }

    /// Back to the empty state.
    virtual void reset() {}

private:
    std::string _name;
    int _tabIndex = 0;
    bool _defined = false;
};

/// A text field with a hint, a required message and an optional format. Colours are 24-bit RGB, -1 for unset.
class InputText final : public Input {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view FORMAT_EMAIL = "email";

    InputText();
    ~InputText() override;

    void reset() override;

    /// The field holds text that the user typed, and it is not empty.
    [[nodiscard]] bool isFilled() const;
    void setContent(const std::string& text);

    /// Keeps what was typed, for the next focus, and shows the message in its place.
    void setError(const std::string& message);
    void rewind();
    void empty();

    /// The field's text now; empty without a field.
    [[nodiscard]] std::string content() const;

    /// Whether `content` has the named format; true without one.
    [[nodiscard]] bool matchesFormat() const;

    /// Throws "regex <key> doesn't exist" for a key outside the table.
    void setRegex(const std::optional<std::string>& key);
    [[nodiscard]] const std::optional<std::string>& regex() const { return _regex; }
    [[nodiscard]] const std::optional<std::string>& regexValue() const { return _regexValue; }

    void setRestrict(const std::optional<std::string>& pattern);
    [[nodiscard]] const std::optional<std::string>& restrict() const { return _restrict; }
    void setMaxChars(int count);

    void setTabIndex(int index) override;

    [[nodiscard]] const std::shared_ptr<platform::TextField>& tf() const { return _tf; }
    void setTf(const std::shared_ptr<platform::TextField>& field);

    [[nodiscard]] bool isErrorFilled() const { return _isErrorFilled; }

    std::optional<std::string> info;
    std::optional<std::string> info_required;
    std::optional<std::string> info_format = std::string("Format incorrect");
    bool required = true;
    bool upperCase = false;
    bool lowerCase = false;
    int color = -1;
    int color_info = -1;
    int color_error = -1;

private:
    void show(const std::string& text, int rgb);
    void onFocusIn();
    void onChange();

    std::shared_ptr<platform::TextField> _tf;
    std::optional<std::string> _regex;
    std::optional<std::string> _regexValue;
    std::optional<std::string> _restrict;
    int _maxChars = -1;
    bool _userText = false;
    bool _isErrorFilled = false;
    std::string _savedValue;
};

/// A value sent as it stands, with nothing on screen.
class InputHidden final : public Input {
    TAMBLOR_REFLECTED

public:
    std::optional<std::string> value;
};

/// A file chosen with the system's dialog and stored by the server at once. The form sends the path that the
/// server answers.
class InputUpload final : public Input {
    TAMBLOR_REFLECTED

public:
    /// Bytes; a larger file is not sent.
    static constexpr std::uintmax_t MAX_SIZE = 2'000'000;
    /// The multipart field that carries the file.
    static constexpr std::string_view FILE_FIELD = "Filedata";

    InputUpload();
    ~InputUpload() override;

    void reset() override;

    /// Turns the browse clicks on or off.
    void enable(bool enabled);
    [[nodiscard]] bool enabled() const { return _enabled; }

    [[nodiscard]] bool isUploading() const { return _isUploading; }
    [[nodiscard]] const std::optional<std::string>& pathfile() const { return _pathfile; }

    [[nodiscard]] const std::shared_ptr<platform::TextField>& tf() const { return _tf; }
    void setTf(const std::shared_ptr<platform::TextField>& field);
    [[nodiscard]] const std::shared_ptr<platform::Node>& btn() const { return _btn; }
    void setBtn(const std::shared_ptr<platform::Node>& button);
    void setLoading(const std::shared_ptr<platform::Node>& loading);

    /// Opens the file picker, as a click on the field or the button does.
    void browse();

    /// Sends the file at that path of this machine; what the picker's choice runs.
    void upload(const std::string& file);

    bool required = true;
    std::optional<std::string> action;
    std::optional<std::string> extensions;
    std::optional<std::string> filtername;
    std::optional<std::string> info_valid;
    std::optional<std::string> info_error;
    std::optional<std::string> info_filesize;
    int color = -1;
    int color_error = -1;

private:
    void show(const std::string& text, int rgb);
    void onReply(const platform::HttpReply& reply);

    std::shared_ptr<platform::TextField> _tf;
    std::shared_ptr<platform::Node> _btn;
    std::shared_ptr<platform::Node> _loading;
    bool _isUploading = false;
    bool _enabled = true;
    std::optional<std::string> _pathfile;
    platform::Pending _picking;
    platform::Pending _sending;
};

/// "check" and "unCheck", with no payload.
class CheckboxEvent final : public platform::EventOf<CheckboxEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view CHECK = "check";
    static constexpr std::string_view UNCHECK = "unCheck";
};

/// A box drawn by a clip with the frames "on" and "off".
class InputCheckbox final : public Input {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view LABEL_ON = "on";
    static constexpr std::string_view LABEL_OFF = "off";

    ~InputCheckbox() override;

    void reset() override { setChecked(false); }

    /// Sends "check" or "unCheck" every time, also when the state stays.
    void setChecked(bool checked);
    [[nodiscard]] bool checked() const { return _checked; }
    void dispatchState();

    [[nodiscard]] const std::shared_ptr<platform::Clip>& mc() const { return _mc; }
    /// Throws for a clip without both labels.
    void setMc(const std::shared_ptr<platform::Clip>& clip);

    bool required = true;
    bool autoCheckOnClick = true;
    std::optional<std::string> value;
    std::optional<std::string> groupname;
    int index = 0;

private:
    void onClick();

    std::shared_ptr<platform::Clip> _mc;
    bool _checked = false;
};

/// Checkboxes and nested groups; with exclusion, checking one unchecks the others.
class RadioGroup final : public platform::EventDispatcher {
public:
    explicit RadioGroup(bool exclusion) : _exclusion(exclusion) {}

    /// Takes an `InputCheckbox` or a `RadioGroup`; throws for anything else.
    void add(const platform::ObjectPtr& item);

    /// Sets every item; it does not follow the items afterwards.
    void setChecked(bool checked);
    [[nodiscard]] bool checked() const { return _checked; }

    [[nodiscard]] int length() const { return static_cast<int>(_items.size()); }
    [[nodiscard]] const platform::ObjectPtr& getItem(int index) const { return _items.at(index); }
    void reset() { _items.clear(); }

private:
    void onItemCheck(platform::Event& event);
    void onItemUncheck();
    [[nodiscard]] static bool isChecked(const platform::Object& item);

    std::vector<platform::ObjectPtr> _items;
    bool _exclusion;
    bool _checked = false;
};

} // namespace tamblor::framework
