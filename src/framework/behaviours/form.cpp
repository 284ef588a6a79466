/*
 * Runs a form whose parts are found by the names of its children. addItem collects the inputs and
 * messages declared in the markup, and update then joins them to the matching children and creates
 * inputs that were not declared. submit validates, collects the values and sends them; onReply or
 * onFailure ends the request and opens the form again. The flag _submission blocks further submits
 * in between, and showMessage picks the one text for the output field at reset, after failed
 * validation and after a reply.
 */
#include "framework/behaviours/form.hpp"

#include "framework/ajax.hpp"
#include "framework/display/form_inputs.hpp"
#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/random.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace tamblor::framework {

namespace {

// The rest of a child's name after the prefix is the name of its input: "text_city" is the field
// of the input "city".
constexpr std::string_view PREFIX_TEXT = "text_";
constexpr std::string_view PREFIX_CHECKBOX = "cb_";
constexpr std::string_view PREFIX_UPLOAD = "upload_";
constexpr std::string_view KEY_SUBMIT = "submit";
constexpr std::string_view KEY_LOADING = "loading";
constexpr std::string_view KEY_OUTPUT = "output";
constexpr std::string_view DEFAULT_SUBMIT = "default";

/// Tab indexes of one form start at a random place below this, so that two forms do not share them.
constexpr double TAB_INDEX_RANGE = 1'000'000;

/// "group_3" gives ("group", 3); a name without a trailing number, or with other characters, is a group of its own.
std::pair<std::string, int> splitCheckboxName(const std::string& name) {
    // The last underscore counts, so "a_b_12" gives ("a_b", 12). "_3" and "size_" have an empty
    // part and stay whole, with the index -1.
    const std::size_t last = name.rfind('_');
    if (last == std::string::npos || last == 0 || last + 1 == name.size()) {
        return {name, -1};
    }
    const std::string number = name.substr(last + 1);
    const std::string group = name.substr(0, last);
    const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(c) != 0; });
    const bool plain = std::all_of(group.begin(), group.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
    // More than nine digits may not fit the box's index: such a name stays a group of its own rather than overflow.
    if (!digits || !plain || number.size() > 9) {
        return {name, -1};
    }
    // Nine digits give at most 999,999,999, which fits a 32-bit int, so stoi does not throw here.
    return {group, std::stoi(number)};
}

platform::Rgb rgbOf(int color) {
    // Colours use -1 for "not set"; a negative value becomes 0, which is black.
    return static_cast<platform::Rgb>(color < 0 ? 0 : color);
}

} // namespace

// ---- messages

const platform::ClassInfo& OutputDef::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<OutputDef, platform::Object>("framework.behaviours.OutputDef")
            .field("msg", &OutputDef::msg)
            .field("type", &OutputDef::type)
            .field("status", &OutputDef::status)
            .field("name", &OutputDef::name);
    return info;
}

// All three count as set, even when empty, while msg stays unset. Objects made here are the
// entries that showMessage compares with the definitions from the markup.
OutputDef::OutputDef(std::string_view entryType, std::string_view entryStatus, std::string_view inputName)
    : type(std::string(entryType)), status(std::string(entryStatus)), name(std::string(inputName)) {}

std::string OutputDef::toString() const {
    std::string text = "[OutputDef type:" + type.value_or("") + " status:" + status.value_or("");
    if (name) {
        text += " name:" + *name;
    }
    if (msg) {
        text += " msg:" + *msg;
    }
    return text + "]";
}

// ---- the form

const platform::ClassInfo& Form::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Form, Behaviour>("framework.behaviours.Form")
                                                .field("action", &Form::action)
                                                .property("target", &Form::target, &Form::setTarget)
                                                .field("info_input", &Form::info_input)
                                                .field("info_required_input", &Form::info_required_input)
                                                .field("info_valid_upload", &Form::info_valid_upload)
                                                .field("info_error_upload", &Form::info_error_upload)
                                                .field("info_filesize_upload", &Form::info_filesize_upload)
                                                .field("color_input", &Form::color_input)
                                                .field("color_info_input", &Form::color_info_input)
                                                .field("color_error_input", &Form::color_error_input)
                                                .field("color_output", &Form::color_output)
                                                .field("color_error_output", &Form::color_error_output)
                                                .property("hideSubmit", &Form::hideSubmit, &Form::setHideSubmit)
                                                .field("debug", &Form::debug)
                                                .command("reset", &Form::reset)
                                                .command("submit", &Form::submit, {platform::Value()})
                                                .command("enableSubmit", &Form::enableSubmit);
    return info;
}

Form::Form() : _baseTabIndex(static_cast<int>(std::floor(platform::Random::next() * TAB_INDEX_RANGE))) {}

Form::~Form() = default;

void Form::setTarget(const std::optional<std::string>& target) {
    // An unset target is allowed, and makes submit wait for a reply instead of handing the request
    // to a window.
    if (target && *target != "_self" && *target != "_blank") {
        throw platform::Error("wrong value for Form.target (_self or _blank)");
    }
    _target = target;
}

// The field must not be null. It is made read-only, since it shows messages.
void Form::setOutput(const std::shared_ptr<platform::TextField>& field) {
    _output = field;
    _output->setInput(false);
}

void Form::setAnimLoading(const platform::NodePtr& animation) {
    _animLoading = animation;
    if (_animLoading) {
        _animLoading->setVisible(false);
    }
}

// Sorts declared objects by type and ignores other kinds. Inputs declared here are found again by
// name in update, so their settings survive the joining with a child.
void Form::addItem(const platform::ObjectPtr& item) {
    if (auto input = std::dynamic_pointer_cast<Input>(item)) {
        _inputs.push_back(input);
    } else if (auto definition = std::dynamic_pointer_cast<OutputDef>(item)) {
        // showMessage reads msg without a test, so a definition without one is refused at once.
        if (!definition->msg) {
            throw platform::Error("param msg must be set in OutputDef");
        }
        _outputs.push_back(definition);
    }
}

// Returns null for an unknown name, which inputFor takes as the sign to create the input.
std::shared_ptr<Input> Form::getInputByName(std::string_view name) const {
    const auto found =
        std::find_if(_inputs.begin(), _inputs.end(), [&](const auto& input) { return input->name() == name; });
    return found == _inputs.end() ? nullptr : *found;
}

// The first child of that name in list order, or null.
platform::NodePtr Form::findChild(std::string_view name) const {
    for (const platform::NodePtr& child : childrens()) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

// For text and upload inputs, whose name must differ from the checkbox groups as well: after
// "cb_size_1" a child "text_size" throws, because both would send a value called "size".
void Form::checkName(const std::string& name, const std::vector<std::string>& used) const {
    if (std::find(used.begin(), used.end(), name) != used.end() || _groups.contains(name)) {
        throw platform::Error("Form : you can't declare 2 inputs with the same name (" + name + ")");
    }
}

namespace {

/// The declared input of that name, which must be of the kind that the child's prefix asks for, or a new one.
template <class T>
std::shared_ptr<T> inputFor(Form& form, std::vector<std::shared_ptr<Input>>& inputs, const std::string& name) {
    // The list comes in as a parameter because this free function has no access to the form's
    // private members. An input created here gets just its name, and the caller fills in the
    // defaults.
    const std::shared_ptr<Input> declared = form.getInputByName(name);
    if (!declared) {
        auto created = std::make_shared<T>();
        created->setName(name);
        inputs.push_back(created);
        return created;
    }
    auto typed = std::dynamic_pointer_cast<T>(declared);
    if (!typed) {
        throw platform::Error("Form : the input " + name + " is a " + declared->className() + ", not the " +
                              T::reflection().name() + " that its child asks for");
    }
    return typed;
}

} // namespace

// Works in three steps: join the children to inputs, check that declared inputs have found their
// child, then reset. The order of the children matters, since names are checked against those seen
// so far and tab indexes follow it.
void Form::update() {
    std::vector<std::string> used;
    int textCount = 0;
    // Walks a copy, so that a change to the behaviour's list meanwhile cannot invalidate the loop.
    for (const platform::NodePtr& child : std::vector<platform::NodePtr>(childrens())) {
        const std::string& childName = child->name();
        auto field = std::dynamic_pointer_cast<platform::TextField>(child);
        // A child with the text prefix that is not a text field is passed over without an error,
        // unlike a checkbox child that is not a clip.
        if (std::string_view(childName).starts_with(PREFIX_TEXT) && field) {
            const std::string name = childName.substr(PREFIX_TEXT.size());
            field->setInput(true);
            field->setSelectable(true);
            checkName(name, used);
            auto input = inputFor<InputText>(*this, _inputs, name);
            input->setTf(field);
            fillDefaults(*input);
            // Enter submits from a single-line field; in a multiline field it has to remain a line
            // break.
            if (!field->multiline()) {
                field->addEventListener(platform::KeyEvent::KEY_UP, {this, &Form::onFieldKeyUp});
            }
            // With a base of 500 the first three text fields get 500, 501 and 502.
            input->setTabIndex(_baseTabIndex + textCount);
            ++textCount;
            used.push_back(name);
        } else if (std::string_view(childName).starts_with(PREFIX_CHECKBOX)) {
            const std::string name = childName.substr(PREFIX_CHECKBOX.size());
            // Only the names used so far: a box may join a group that an earlier box with a number began.
            if (std::find(used.begin(), used.end(), name) != used.end()) {
                throw platform::Error("Form : you can't declare 2 inputs with the same name (" + name + ")");
            }
            auto input = inputFor<InputCheckbox>(*this, _inputs, name);
            auto clip = std::dynamic_pointer_cast<platform::Clip>(child);
            if (!clip) {
                throw platform::Error("Form : the child " + childName + " used for InputCheckbox must be a MovieClip");
            }
            input->setMc(clip);
            const auto [group, index] = splitCheckboxName(name);
            // "cb_size" followed by "cb_size_1" throws, as the group "size" is already a used
            // name. In the opposite order both boxes share the group.
            if (std::find(used.begin(), used.end(), group) != used.end()) {
                throw platform::Error("Form : you can't declare 2 inputs with the same name (" + group + ")");
            }
            input->groupname = group;
            input->index = index;
            // The lookup creates an empty entry for a new group, which is filled at once. Boxes of
            // one group share this RadioGroup, and validate and collect read it later.
            auto& radio = _groups[group];
            if (!radio) {
                radio = std::make_shared<RadioGroup>(true);
            }
            radio->add(input);
            used.push_back(name);
        } else if (std::string_view(childName).starts_with(PREFIX_UPLOAD) && field) {
            const std::string name = childName.substr(PREFIX_UPLOAD.size());
            field->setInput(false);
            checkName(name, used);
            // An upload needs three children: for "upload_photo" also "btn_photo" and
            // "loading_photo". They are looked up by name, so their place in the list does not
            // matter.
            const platform::NodePtr button = findChild("btn_" + name);
            if (!button) {
                throw platform::Error("Form : you must set a btn_" + name + " child for InputUpload");
            }
            if (!button->isInteractive()) {
                throw platform::Error("Form : btn_" + name + " must be a InteractiveObject");
            }
            const platform::NodePtr loading = findChild("loading_" + name);
            if (!loading) {
                throw platform::Error("Form : you must set a loading_" + name + " child for InputUpload");
            }
            auto input = inputFor<InputUpload>(*this, _inputs, name);
            input->setTf(field);
            input->setBtn(button);
            input->setLoading(loading);
            fillDefaults(*input);
            used.push_back(name);
        } else if (std::string_view(childName).starts_with(KEY_SUBMIT)) {
            // The suffix is kept as it stands: "submit" gives the id "default", "submitNow" gives
            // "Now" and "submit_ok" gives "_ok".
            const std::string suffix = childName.substr(KEY_SUBMIT.size());
            addBtnSubmit(child, suffix.empty() ? std::string(DEFAULT_SUBMIT) : suffix);
        } else if (childName == KEY_LOADING) {
            setAnimLoading(child);
        } else if (childName == KEY_OUTPUT) {
            if (!field) {
                throw platform::Error("Form : child used for output must be a TextField");
            }
            setOutput(field);
        }
    }
    // Catches inputs that were declared in the markup but have no child. Inputs joined above
    // already have their defaults, which the defined flag tells.
    for (const auto& input : _inputs) {
        if (auto* text = dynamic_cast<InputText*>(input.get())) {
            if (!text->defined()) {
                fillDefaults(*text);
            }
            if (!text->tf()) {
                throw platform::Error("Form : There is no matching TextField for InputText " + text->name());
            }
        } else if (auto* upload = dynamic_cast<InputUpload*>(input.get())) {
            if (!upload->defined()) {
                fillDefaults(*upload);
            }
            if (!upload->tf()) {
                throw platform::Error("Form : There is no matching TextField for InputUpload " + upload->name());
            }
        } else if (auto* box = dynamic_cast<InputCheckbox*>(input.get()); box && !box->mc()) {
            throw platform::Error("Form : There is no matching clip for InputCheckbox " + box->name());
        }
    }
    // Comes after the joining, because resetting reaches the inputs and the output field. The
    // debug texts go in afterwards, or the reset would clear them.
    reset();
    if (debug) {
        debugFill();
    }
}

// Copies the form's settings into what the input leaves unset; a value of its own wins. Text
// settings are unset as empty optionals, colours as -1.
void Form::fillDefaults(Input& input) {
    if (auto* text = dynamic_cast<InputText*>(&input)) {
        text->info = text->info.value_or(info_input);
        text->info_required = text->info_required.value_or(info_required_input);
        if (text->color == -1) {
            text->color = color_input;
        }
        if (text->color_error == -1) {
            text->color_error = color_error_input;
        }
        if (text->color_info == -1 && color_info_input != -1) {
            text->color_info = color_info_input;
        }
    } else if (auto* upload = dynamic_cast<InputUpload*>(&input)) {
        upload->info_valid = upload->info_valid.value_or(info_valid_upload);
        upload->info_error = upload->info_error.value_or(info_error_upload);
        upload->info_filesize = upload->info_filesize.value_or(info_filesize_upload);
        if (upload->color == -1) {
            upload->color = color_input;
        }
        if (upload->color_error == -1) {
            upload->color_error = color_error_input;
        }
        // The upload's own address comes first, then the form's. With neither, the form fails
        // while it is being built and not at the first upload.
        if (!upload->action) {
            upload->action = action;
        }
        if (!upload->action) {
            throw platform::Error("Form : you must set InputUpload.action param (" + upload->name() + ")");
        }
    }
    // Keeps update from filling this input a second time.
    input.setDefined(true);
}

void Form::reset() {
    for (const auto& input : _inputs) {
        input->reset();
    }
    if (_output) {
        _output->setText("");
        _output->setTextColor(0);
    }
    // An entry with the initial status selects the opening message, if one is defined. showMessage
    // paints it in the error colour, hence the normal colour is set again below.
    showMessage({std::make_shared<OutputDef>("", OutputDef::STATUS_INIT, "")});
    if (_output) {
        _output->setTextColor(rgbOf(color_output));
    }
}

// Compares every definition with every entry and shows the text of the most specific match. With
// no match the output is emptied.
void Form::showMessage(const std::vector<OutputDefPtr>& entries) {
    std::string message;
    int best = -1;
    for (const OutputDefPtr& definition : _outputs) {
        for (const OutputDefPtr& entry : entries) {
            // A name weighs more than type and status together: a definition with just a name
            // scores 3, one with type and status 2, and one with none of them 0. The last still
            // beats the starting -1, so it serves as a general message.
            const int score = (definition->name ? 3 : 0) + (definition->type ? 1 : 0) + (definition->status ? 1 : 0);
            // A field left out of the definition matches anything, with one exception: a server
            // entry needs a definition that names the server type, so general messages do not
            // answer replies.
            const bool matches = (!definition->name || definition->name == entry->name) &&
                                 (!definition->type || definition->type == entry->type) &&
                                 (!definition->status || definition->status == entry->status) &&
                                 (entry->type != OutputDef::TYPE_SERVER || definition->type == entry->type);
            // On equal scores the earlier match stays, so the order of declaration decides.
            if (matches && score > best) {
                message = *definition->msg;
                best = score;
            }
        }
    }
    if (_output) {
        _output->setText(message);
        // Without an error colour of its own the message takes the normal output colour. Callers
        // that report success set the colour again afterwards.
        _output->setTextColor(rgbOf(color_error_output == -1 ? color_output : color_error_output));
    }
}

// Returns one entry for each failed input or group, and an empty list when the form may be sent.
// Text inputs also show their error in the field itself.
std::vector<OutputDefPtr> Form::validate() {
    std::vector<OutputDefPtr> errors;
    for (const auto& input : _inputs) {
        if (auto* text = dynamic_cast<InputText*>(input.get())) {
            text->rewind();
            // A required field that is empty gets the "required" error alone. The format is
            // checked for filled fields, so an optional field may stay empty whatever its format.
            if (text->required && !text->isFilled()) {
                text->setError(text->info_required.value_or(""));
                errors.push_back(
                    std::make_shared<OutputDef>(OutputDef::TYPE_TEXT, OutputDef::STATUS_REQUIRED, text->name()));
            } else if (text->isFilled() && text->regex() && !text->matchesFormat()) {
                text->setError(text->info_format.value_or(""));
                errors.push_back(
                    std::make_shared<OutputDef>(OutputDef::TYPE_TEXT, OutputDef::STATUS_FORMAT, text->name()));
            }
        } else if (auto* upload = dynamic_cast<InputUpload*>(input.get())) {
            // Tested first, because an upload still under way may have no path yet and would
            // otherwise be reported as missing.
            if (upload->isUploading()) {
                errors.push_back(
                    std::make_shared<OutputDef>(OutputDef::TYPE_UPLOAD, OutputDef::STATUS_UPLOADING, upload->name()));
            } else if (upload->required && !upload->pathfile()) {
                errors.push_back(
                    std::make_shared<OutputDef>(OutputDef::TYPE_UPLOAD, OutputDef::STATUS_REQUIRED, upload->name()));
            }
        }
    }
    // Checkboxes are judged by group: one checked box among the required ones is enough. A checked
    // box that is not itself required does not count.
    for (const auto& [group, radio] : _groups) {
        bool anyRequired = false;
        bool satisfied = false;
        for (int i = 0; i < radio->length(); ++i) {
            const auto* box = dynamic_cast<const InputCheckbox*>(radio->getItem(i).get());
            if (box && box->required) {
                anyRequired = true;
                satisfied = satisfied || box->checked();
            }
        }
        if (anyRequired && !satisfied) {
            errors.push_back(std::make_shared<OutputDef>(OutputDef::TYPE_CHECKBOX, OutputDef::STATUS_REQUIRED, group));
        }
    }
    return errors;
}

// Replaces the value in place, so a name keeps the position of its first entry and occurs once.
void FormValues::set(const std::string& name, std::optional<std::string> value) {
    const auto found = std::find_if(_values.begin(), _values.end(), [&](const Value& v) { return v.first == name; });
    if (found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace_back(name, std::move(value));
    }
}

bool FormValues::contains(std::string_view name) const {
    return std::any_of(_values.begin(), _values.end(), [&](const Value& v) { return v.first == name; });
}

// Throws for an unknown name; an empty optional means that the name is there without a value.
const std::optional<std::string>& FormValues::at(std::string_view name) const {
    const auto found = std::find_if(_values.begin(), _values.end(), [&](const Value& v) { return v.first == name; });
    if (found == _values.end()) {
        throw std::out_of_range("no form value " + std::string(name));
    }
    return found->second;
}

// Builds the values in the order of the inputs. Text inputs that are not filled are left out,
// while an upload without a file is entered with no value.
FormValues Form::collect() const {
    FormValues values;
    for (const auto& input : _inputs) {
        if (const auto* text = dynamic_cast<const InputText*>(input.get())) {
            if (text->isFilled()) {
                values.set(text->name(), text->content());
            }
        } else if (const auto* box = dynamic_cast<const InputCheckbox*>(input.get())) {
            const std::string group = box->groupname.value_or(box->name());
            // Enters the group as an empty text at its first box, so it is sent even with nothing
            // checked. Later boxes must not overwrite a value already found.
            if (!values.contains(group)) {
                values.set(group, std::string());
            }
            const auto radio = _groups.find(group);
            // A box alone in its group gives "1" or "0". In a larger group the checked box gives
            // its value, or else its index: with "cb_size_1" and "cb_size_2" and the second
            // checked, "size" is "2".
            if (radio != _groups.end() && radio->second->length() == 1) {
                values.set(group, std::string(box->checked() ? "1" : "0"));
            } else if (box->checked()) {
                values.set(group, box->value ? *box->value : std::to_string(box->index));
            }
        } else if (const auto* upload = dynamic_cast<const InputUpload*>(input.get())) {
            values.set(upload->name(), upload->pathfile());
        } else if (const auto* hidden = dynamic_cast<const InputHidden*>(input.get())) {
            values.set(hidden->name(), hidden->value);
        }
    }
    return values;
}

// Sends SUBMIT, then either ERROR_SUBMIT with the errors or VALID_SUBMIT with the values, and
// contacts the server last. The fields are read after SUBMIT, so what its listeners change is
// still taken into account.
void Form::submit(const std::optional<std::string>& action2) {
    // Ignores the call while a request is under way; this also covers Enter in a text field, which
    // the disabled buttons would not stop.
    if (!_submission) {
        return;
    }
    _action2 = action2;
    FormEvent submitting(FormEvent::SUBMIT);
    submitting.submitID = _submitID;
    dispatchEvent(submitting);

    // The stage is asked for only when a runtime exists, so a form can also be submitted without
    // one. Otherwise a text input of this form loses the focus before it is validated.
    if (platform::Runtime::exists()) {
        platform::Stage& stage = platform::Stage::current();
        for (const auto& input : _inputs) {
            if (auto* text = dynamic_cast<InputText*>(input.get()); text && stage.focus() == text->tf().get()) {
                stage.setFocus(nullptr);
            }
        }
    }
    // Removes the previous message, which would otherwise stay beside a submission that passes
    // validation.
    if (_output) {
        _output->setText("");
        _output->setTextColor(0);
    }
    const std::vector<OutputDefPtr> errors = validate();
    if (!errors.empty()) {
        showMessage(errors);
        FormEvent failed(FormEvent::ERROR_SUBMIT);
        failed.listErrors = errors;
        failed.submitID = _submitID;
        dispatchEvent(failed);
        return;
    }
    const auto values = collect();
    FormEvent valid(FormEvent::VALID_SUBMIT);
    valid.submitID = _submitID;
    valid.inputs = values;
    dispatchEvent(valid);
    // A form without an address ends here, and its VALID_SUBMIT listeners have the values.
    if (!action) {
        return;
    }
    // Held in a member, since the request has to outlive this call until its reply arrives.
    _ajax = std::make_shared<Ajax>();
    _ajax->addEventListener(platform::Event::COMPLETE, {this, &Form::onReply});
    _ajax->addEventListener(platform::Event::IO_ERROR, {this, &Form::onFailure});
    for (const auto& [name, value] : values) {
        // A value that is missing, such as an upload without a file, is sent as an empty text.
        _ajax->varsIn[name] = value.value_or("");
    }
    // Written after the inputs, so it replaces the value of an input that is itself called
    // "submitID".
    _ajax->varsIn["submitID"] = _submitID.value_or("");
    const std::string address = action2 ? *action2 : *action;
    // With a target the answer goes to a window and not to this form, so the form is left enabled
    // and shows no loading animation.
    if (_target) {
        _ajax->call(address, true, *_target);
        return;
    }
    _ajax->call(address, false, "");
    // Stays disabled until onReply or onFailure enables it again.
    enableSubmit(false);
    if (_animLoading) {
        _animLoading->setVisible(true);
    }
}

// Switches the submit controls, the flag that submit tests and the upload inputs together. A
// control that is a container needs its children switched too, or they would still take the mouse.
void Form::enableSubmit(bool enabled) {
    for (const auto& [id, control] : _submits) {
        control->setMouseEnabled(enabled);
        if (auto* container = control->asContainer()) {
            container->setMouseChildren(enabled);
        }
        if (_hideSubmit) {
            control->setVisible(enabled);
        }
    }
    _submission = enabled;
    for (const auto& input : _inputs) {
        if (auto* upload = dynamic_cast<InputUpload*>(input.get())) {
            upload->enable(enabled);
        }
    }
}

void Form::addBtnSubmit(const platform::NodePtr& control, const std::string& id) {
    // An id names one control, because onSubmitClick turns the clicked control back into its id.
    if (_submits.contains(id)) {
        throw platform::Error("Form : btn submit with suffix " + id + " allready exist");
    }
    _submits[id] = control;
    control->addEventListener(platform::PointerEvent::CLICK, {this, &Form::onSubmitClick});
}

void Form::onSubmitClick(platform::Event& event) {
    // Finds the id by the control that carries the listener, which may differ from the child
    // inside it that was clicked.
    for (const auto& [id, control] : _submits) {
        if (control.get() == event.currentTarget()) {
            _submitID = id;
        }
    }
    submit();
}

void Form::onFieldKeyUp(platform::Event& event) {
    // Enter belongs to no button, so the id of the default one is sent. It is set on any key, but
    // a later click on a button sets its own.
    _submitID = std::string(DEFAULT_SUBMIT);
    if (static_cast<platform::KeyEvent&>(event).keyCode == platform::key::ENTER) {
        submit();
    }
}

// Shows the message for the reply's status, opens the form again and passes the server's variables
// on. Status "1" means success; a missing status is treated as an empty one.
void Form::onReply(platform::Event& event) {
    const Ajax::Variables& reply = Ajax::of(event).varsOut;
    const auto status = reply.find("status");
    const std::string statusText = status == reply.end() ? std::string() : status->second;
    showMessage({std::make_shared<OutputDef>(OutputDef::TYPE_SERVER, statusText, "")});
    if (statusText == "1") {
        // showMessage has just used the error colour, so a success changes it back.
        if (_output) {
            _output->setTextColor(rgbOf(color_output));
        }
        if (!debug) {
            // Resets the inputs one by one and not through reset(), which would replace the
            // server's message with the opening one. In debug mode the contents stay, ready for
            // another submission.
            for (const auto& input : _inputs) {
                input->reset();
            }
        }
    }
    // Done before the event goes out, so a listener of COMPLETE_SERVER may submit again.
    enableSubmit(true);
    if (_animLoading) {
        _animLoading->setVisible(false);
    }
    FormEvent complete(FormEvent::COMPLETE_SERVER);
    // Copies the variables, so the event does not depend on the request that held them.
    complete.serverOutput = {reply.begin(), reply.end()};
    dispatchEvent(complete);
}

void Form::onFailure(platform::Event& /*event*/) {
    // Re-enabled first: the error below must leave the form usable, with what was typed still in it.
    enableSubmit(true);
    if (_animLoading) {
        _animLoading->setVisible(false);
    }
    // The error is the failure's own text, and a request's failure carries none: the message is empty.
    throw platform::Error(std::string());
}

// Overwrites the text inputs and checks the required boxes: an input "city" gets "contentcity",
// and one with the email format gets an address of the right form. Upload inputs are left as they
// are, so a required one still fails validation.
void Form::debugFill() {
    for (const auto& input : _inputs) {
        if (auto* text = dynamic_cast<InputText*>(input.get())) {
            text->setContent(text->regex() == InputText::FORMAT_EMAIL ? std::string(DEBUG_EMAIL)
                                                                      : "content" + text->name());
        } else if (auto* box = dynamic_cast<InputCheckbox*>(input.get()); box && box->required) {
            box->setChecked(true);
        }
    }
}

} // namespace tamblor::framework
