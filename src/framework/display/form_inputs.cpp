/*
 * Implements the inputs of a form: text, hidden value, file upload, check box and the group that
 * joins check boxes. The form hands the display objects over after the markup's values are set, so
 * settings are kept in fields and many are applied only once the object is there. A text input
 * shows hints and errors in the same field that the user types in, and a flag tells which of them
 * is on display. An upload sends its file as soon as one is picked and keeps the server's answer.
 * Check boxes and groups report through the same events, which lets groups nest.
 */
#include "framework/display/form_inputs.hpp"

#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/http.hpp"
#include "platform/input_events.hpp"
#include "platform/text/text_field.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tamblor::framework {

namespace {

bool isAddressChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

/// One or more address characters, "@", two or more, ".", then two to five letters a to z at the end.
/// Scanned by hand: the domain's last full stop is the one before the ending, whatever comes before it.
bool isEmail(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) {
        return false;
    }
    const std::string_view local = text.substr(0, at);
    if (!std::all_of(local.begin(), local.end(), isAddressChar)) {
        return false;
    }
    const std::string_view domain = text.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view middle = domain.substr(0, dot);
    const std::string_view ending = domain.substr(dot + 1);
    return middle.size() >= 2 && std::all_of(middle.begin(), middle.end(), isAddressChar) && ending.size() >= 2 &&
           ending.size() <= 5 && std::all_of(ending.begin(), ending.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string toCase(std::string text, bool upper) {
    for (char& c : text) {
        // The cast to unsigned char is needed: a negative char passed to `toupper` or `tolower` is
        // undefined behaviour. The change goes byte by byte, so in the C locale the bytes of
        // accented UTF-8 letters stay as they are.
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Empty pieces are dropped: "*.png;;*.jpg;" gives two patterns. Without a list the result is
// empty.
std::vector<std::string> splitPatterns(const std::optional<std::string>& extensions) {
    std::vector<std::string> patterns;
    if (!extensions) {
        return patterns;
    }
    std::stringstream stream(*extensions);
    std::string pattern;
    while (std::getline(stream, pattern, ';')) {
        if (!pattern.empty()) {
            patterns.push_back(pattern);
        }
    }
    return patterns;
}

// A negative colour, such as the -1 of an unset `color_info`, becomes 0, which is black.
platform::Rgb rgbOf(int color) {
    return static_cast<platform::Rgb>(color < 0 ? 0 : color);
}

} // namespace

const platform::ClassInfo& BehaviourChild::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<BehaviourChild, platform::EventDispatcher>("framework.behaviours.BehaviourChild");
    return info;
}

const platform::ClassInfo& Input::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Input, BehaviourChild>("framework.behaviours.Input")
                                                .property("name", &Input::name, &Input::setName)
                                                .property("tab_index", &Input::tabIndex, &Input::setTabIndex)
                                                .readOnly("defined", &Input::defined);
    return info;
}

// ---- text

const platform::ClassInfo& InputText::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<InputText, Input>("framework.behaviours.InputText")
                                                .field("info", &InputText::info)
                                                .field("info_required", &InputText::info_required)
                                                .field("info_format", &InputText::info_format)
                                                .field("required", &InputText::required)
                                                .property("regex", &InputText::regex, &InputText::setRegex)
                                                .readOnly("regexValue", &InputText::regexValue)
                                                .property("restrict", &InputText::restrict, &InputText::setRestrict)
                                                .writeOnly("maxChars", &InputText::setMaxChars)
                                                .field("upperCase", &InputText::upperCase)
                                                .field("lowerCase", &InputText::lowerCase)
                                                .field("color", &InputText::color)
                                                .field("color_info", &InputText::color_info)
                                                .field("color_error", &InputText::color_error)
                                                .readOnly("content", &InputText::content)
                                                .readOnly("isErrorFilled", &InputText::isErrorFilled);
    return info;
}

InputText::InputText() = default;

// The field is shared and may outlive this input, so the handlers that point to this object are
// taken off it.
InputText::~InputText() {
    if (_tf) {
        _tf->removeEventListener(platform::FocusEvent::FOCUS_IN, {this, &InputText::onFocusIn});
        _tf->removeEventListener(platform::Event::CHANGE, {this, &InputText::onChange});
    }
}

// Accepts the one known key, or none to lift the check, and throws before anything has changed.
// The pattern stored here is only for those who read `regexValue`; `matchesFormat` decides with
// `isEmail`, so a change to one has to be made in the other too.
void InputText::setRegex(const std::optional<std::string>& key) {
    if (key && *key != FORMAT_EMAIL) {
        throw platform::Error("regex " + *key + " doesn't exist");
    }
    _regex = key;
    // The table holds one pattern; its key stands for it.
    _regexValue = key ? std::optional<std::string>("^[a-z0-9._-]+@[a-z0-9._-]{2,}\\.[a-z]{2,5}$") : std::nullopt;
}

void InputText::setRestrict(const std::optional<std::string>& pattern) {
    _restrict = pattern;
    if (_tf) {
        _tf->setRestrict(pattern);
    }
}

void InputText::setMaxChars(int count) {
    _maxChars = count;
    // -1 stands for no limit given and is not passed to the field.
    if (_tf && count != -1) {
        _tf->setMaxChars(count);
    }
}

void InputText::setTabIndex(int index) {
    Input::setTabIndex(index);
    // Markup sets it before the form gives the field; the form sets it again then.
    if (_tf) {
        _tf->setTabIndex(index);
    }
}

// Needs a field that is not null. The limit and the restriction that came before the field are
// applied here; the tab index is left to the form.
void InputText::setTf(const std::shared_ptr<platform::TextField>& field) {
    _tf = field;
    _tf->addEventListener(platform::FocusEvent::FOCUS_IN, {this, &InputText::onFocusIn});
    _tf->addEventListener(platform::Event::CHANGE, {this, &InputText::onChange});
    if (_maxChars != -1) {
        _tf->setMaxChars(_maxChars);
    }
    if (_restrict) {
        _tf->setRestrict(_restrict);
    }
}

// Changes only what is seen. Whether the text counts as the user's is for the caller to record in
// `_userText`.
void InputText::show(const std::string& text, int rgb) {
    if (!_tf) {
        return;
    }
    _tf->setText(text);
    _tf->setTextColor(rgbOf(rgb));
}

void InputText::reset() {
    _savedValue.clear();
    _userText = false;
    _isErrorFilled = false;
    // An unset hint colour falls back to the colour of normal text.
    show(info.value_or(""), color_info == -1 ? color : color_info);
    rewind();
}

// The text alone is not enough: with the hint "Your name" on display, `content` returns that hint,
// and only `_userText` tells that nobody typed it.
bool InputText::isFilled() const {
    return _userText && !content().empty();
}

void InputText::setContent(const std::string& text) {
    show(text, color);
    _userText = true;
}

void InputText::setError(const std::string& message) {
    // Saves what was typed before the message overwrites it. If a second error follows directly,
    // `_userText` is already false, so the first saved text is kept and the earlier message is not
    // mistaken for input.
    if (_userText) {
        _savedValue = content();
    }
    _isErrorFilled = true;
    show(message, color_error);
    _userText = false;
    rewind();
}

void InputText::rewind() {
    if (_tf) {
        _tf->scrollToStart();
    }
}

// Clears the field alone. The flags and the saved text stay, so after an error the next focus
// still brings the typed text back.
void InputText::empty() {
    if (_tf) {
        _tf->setText("");
    }
}

std::string InputText::content() const {
    return _tf ? _tf->text() : std::string();
}

// Tests whatever the field shows, a hint or an error message included, so `isFilled` is the one to
// ask whether the text is the user's. Without a format everything passes, even an empty field.
bool InputText::matchesFormat() const {
    return !_regex || isEmail(content());
}

void InputText::onFocusIn() {
    // Replaces a hint or a message by the saved text. After `reset` that is empty, so the hint
    // just vanishes; after `setError` on a typed "abc", the "abc" returns. Later focus events find
    // the flag set and leave the text alone.
    if (!_userText) {
        _tf->setText(_savedValue);
        _userText = true;
        _isErrorFilled = false;
    }
    _tf->setTextColor(rgbOf(color));
}

void InputText::onChange() {
    _tf->setTextColor(rgbOf(color));
    std::string text = _tf->text();
    if (upperCase) {
        text = toCase(text, true);
    }
    // Runs after the upper case step, so with both switches on lower case wins: "Ab" becomes "AB",
    // then "ab".
    if (lowerCase) {
        text = toCase(text, false);
    }
    // Text that already has the right case is not written again.
    if (text != _tf->text()) {
        _tf->setText(text);
    }
}

// ---- hidden

const platform::ClassInfo& InputHidden::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<InputHidden, Input>("framework.behaviours.InputHidden")
            .field("value", &InputHidden::value);
    return info;
}

// ---- upload

const platform::ClassInfo& InputUpload::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<InputUpload, Input>("framework.behaviours.InputUpload")
            .field("required", &InputUpload::required)
            .field("action", &InputUpload::action)
            .field("extensions", &InputUpload::extensions)
            .field("filtername", &InputUpload::filtername)
            .field("info_valid", &InputUpload::info_valid)
            .field("info_error", &InputUpload::info_error)
            .field("info_filesize", &InputUpload::info_filesize)
            .field("color", &InputUpload::color)
            .field("color_error", &InputUpload::color_error)
            .readOnly("isUploading", &InputUpload::isUploading)
            .readOnly("pathfile", &InputUpload::pathfile)
            .command("enable", &InputUpload::enable);
    return info;
}

InputUpload::InputUpload() = default;

InputUpload::~InputUpload() {
    // The cast gives both pointers the same type for the list. Either may be null, as an input can
    // have just a field or just a button.
    for (const auto& node : {std::static_pointer_cast<platform::Node>(_tf), _btn}) {
        if (node) {
            node->removeEventListener(platform::PointerEvent::CLICK, {this, &InputUpload::browse});
        }
    }
}

// The field opens the picker like the button does; it shows file names and messages and is not
// there for typing.
void InputUpload::setTf(const std::shared_ptr<platform::TextField>& field) {
    _tf = field;
    _tf->setSelectable(false);
    _tf->addEventListener(platform::PointerEvent::CLICK, {this, &InputUpload::browse});
}

void InputUpload::setBtn(const std::shared_ptr<platform::Node>& button) {
    _btn = button;
    _btn->addEventListener(platform::PointerEvent::CLICK, {this, &InputUpload::browse});
}

void InputUpload::setLoading(const std::shared_ptr<platform::Node>& loading) {
    _loading = loading;
    if (_loading) {
        _loading->setVisible(false);
    }
}

void InputUpload::show(const std::string& text, int rgb) {
    if (_tf) {
        _tf->setText(text);
        _tf->setTextColor(rgbOf(rgb));
    }
}

void InputUpload::reset() {
    _isUploading = false;
    _pathfile.reset();
    enable(true);
    show("", 0);
    if (_loading) {
        _loading->setVisible(false);
    }
}

// Only the button loses its pointer input. The field still hears clicks, which is why `browse`
// checks `_enabled` as well.
void InputUpload::enable(bool enabled) {
    if (_btn) {
        _btn->setMouseEnabled(enabled);
        if (auto* container = _btn->asContainer()) {
            container->setMouseChildren(enabled);
        }
    }
    _enabled = enabled;
}

void InputUpload::browse() {
    if (!_enabled) {
        return;
    }
    const std::vector<std::string> patterns =
        extensions || filtername ? splitPatterns(extensions) : std::vector<std::string>();
    _picking = platform::Host::filePicker().choose(filtername.value_or(""), patterns,
                                                   [this](const std::string& file) { upload(file); });
}

void InputUpload::upload(const std::string& file) {
    std::error_code error;
    // The form with an error code does not throw by itself, so the message can be shown in the
    // field before the error goes on to the caller.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        show(info_error.value_or(""), color_error);
        throw platform::Error("InputUpload : can't read " + file + " (" + error.message() + ")");
    }
    // Checked before the file is read, so one that is too large never gets into memory. A file of
    // exactly `MAX_SIZE` bytes still passes.
    if (size > MAX_SIZE) {
        show(info_filesize.value_or(""), color_error);
        return;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::string fileName = std::filesystem::path(file).filename().string();
    show(fileName, color);
    platform::HttpRequest request;
    request.url = action.value_or("");
    request.method = platform::HttpRequest::Method::Post;
    // The whole file is in `content` by now; it is moved into the request to spare a second copy.
    request.upload = platform::HttpRequest::Upload{std::string(FILE_FIELD), fileName, std::move(content)};
    if (_loading) {
        _loading->setVisible(true);
    }
    // Set before the request goes out, so that it is the reply that clears it, however soon it
    // comes.
    _isUploading = true;
    _sending = platform::Http::send(request, [this](const platform::HttpReply& reply) { onReply(reply); });
}

void InputUpload::onReply(const platform::HttpReply& reply) {
    // Cleared before the checks below, because the failure path leaves by a throw and would
    // otherwise keep the input uploading for good.
    _isUploading = false;
    if (_loading) {
        _loading->setVisible(false);
    }
    if (!reply.ok()) {
        // Nothing reached the server: the player may pick again, and the form may submit.
        show(info_error.value_or(""), color_error);
        throw platform::Error(reply.error);
    }
    // The server answers "0" for a file that it did not take. Any other body is kept as it is and
    // becomes `pathfile`.
    if (reply.body == "0") {
        show(info_error.value_or(""), color_error);
        return;
    }
    _pathfile = reply.body;
    show(info_valid.value_or(""), color);
}

// ---- checkbox

const platform::ClassInfo& InputCheckbox::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<InputCheckbox, Input>("framework.behaviours.InputCheckbox")
            .field("required", &InputCheckbox::required)
            .field("autoCheckOnClick", &InputCheckbox::autoCheckOnClick)
            .field("value", &InputCheckbox::value)
            .field("groupname", &InputCheckbox::groupname)
            .field("index", &InputCheckbox::index)
            .property("checked", &InputCheckbox::checked, &InputCheckbox::setChecked)
            .command("dispatchState", &InputCheckbox::dispatchState);
    return info;
}

InputCheckbox::~InputCheckbox() {
    if (_mc) {
        _mc->removeEventListener(platform::PointerEvent::CLICK, {this, &InputCheckbox::onClick});
    }
}

void InputCheckbox::setMc(const std::shared_ptr<platform::Clip>& clip) {
    // Both labels are checked before anything is stored, so a clip that lacks one leaves the box
    // as it was. `setChecked` can then jump to either label without a test.
    if (!clip->hasLabel(LABEL_ON) || !clip->hasLabel(LABEL_OFF)) {
        throw platform::Error("InputCheckbox : the clip " + clip->name() +
                              " must contain the frame labels \"on\" and \"off\"");
    }
    _mc = clip;
    _mc->setMouseChildren(false);
    _mc->setButtonMode(true);
    _mc->addEventListener(platform::PointerEvent::CLICK, {this, &InputCheckbox::onClick});
    // Frame and flag are set directly and not through `setChecked`, so handing over the clip sends
    // no event.
    _mc->gotoAndStop(LABEL_OFF);
    _checked = false;
}

void InputCheckbox::setChecked(bool checked) {
    _checked = checked;
    // Markup may set it before the form gives the clip.
    if (_mc) {
        _mc->gotoAndStop(checked ? LABEL_ON : LABEL_OFF);
    }
    // Sent even when the state did not change, and after the flag is set: a group that hears the
    // event reads `checked` from its items to decide what to do.
    dispatchState();
}

void InputCheckbox::dispatchState() {
    dispatchEvent(CheckboxEvent(_checked ? CheckboxEvent::CHECK : CheckboxEvent::UNCHECK));
}

void InputCheckbox::onClick() {
    // With the switch off, a click changes nothing here, and whoever listens to the clip can call
    // `setChecked`.
    if (autoCheckOnClick) {
        setChecked(!_checked);
    }
}

// ---- group

void RadioGroup::add(const platform::ObjectPtr& item) {
    auto* dispatcher = dynamic_cast<platform::EventDispatcher*>(item.get());
    // A null item fails both casts and is refused as well. Past this test `dispatcher` is not
    // null, since both accepted types are event dispatchers.
    if (!dynamic_cast<InputCheckbox*>(item.get()) && !dynamic_cast<RadioGroup*>(item.get())) {
        throw platform::Error("arg must be of type Checkbox or RadioGroup");
    }
    dispatcher->addEventListener(CheckboxEvent::CHECK, {this, &RadioGroup::onItemCheck});
    dispatcher->addEventListener(CheckboxEvent::UNCHECK, {this, &RadioGroup::onItemUncheck});
    _items.push_back(item);
}

bool RadioGroup::isChecked(const platform::Object& item) {
    if (const auto* box = dynamic_cast<const InputCheckbox*>(&item)) {
        return box->checked();
    }
    // `add` lets in only the two types, so what is not a check box must be a group; the static
    // casts below rest on the same rule.
    return static_cast<const RadioGroup&>(item).checked();
}

void RadioGroup::setChecked(bool checked) {
    _checked = checked;
    // Each change sends an event whose listeners may add items, so the loops here and in
    // `onItemCheck` walk a copy. In an exclusive group of check boxes A, B and C, a call with true
    // checks A, then B, which clears A, then C, which clears B: only C stays checked.
    const auto items = _items;
    for (const auto& item : items) {
        if (auto* box = dynamic_cast<InputCheckbox*>(item.get())) {
            box->setChecked(checked);
        } else {
            static_cast<RadioGroup&>(*item).setChecked(checked);
        }
    }
}

void RadioGroup::onItemCheck(platform::Event& event) {
    if (_exclusion) {
        const auto items = _items;
        for (const auto& item : items) {
            // The item that was just checked must keep its state. If it is a check box, its flag
            // is already set, so the events of the others find one item checked in `onItemUncheck`
            // and the group does not report itself unchecked in between.
            if (item.get() == event.target()) {
                continue;
            }
            if (auto* box = dynamic_cast<InputCheckbox*>(item.get())) {
                box->setChecked(false);
            } else {
                static_cast<RadioGroup&>(*item).setChecked(false);
            }
        }
    }
    // Sent last, when the other items are already cleared. The group is the sender, so an
    // enclosing group sees this group as the checked item and spares it.
    dispatchEvent(CheckboxEvent(CheckboxEvent::CHECK));
}

void RadioGroup::onItemUncheck() {
    // Passed on only when no checked item is left: with two of three boxes checked, clearing one
    // sends nothing, and clearing the other sends the event.
    if (std::none_of(_items.begin(), _items.end(), [](const auto& item) { return isChecked(*item); })) {
        dispatchEvent(CheckboxEvent(CheckboxEvent::UNCHECK));
    }
}

} // namespace tamblor::framework
