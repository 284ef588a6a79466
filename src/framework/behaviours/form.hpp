#pragma once

#include "framework/behaviours/behaviour.hpp"

#include <map>

namespace tamblor::platform {
class Node;
class TextField;
} // namespace tamblor::platform

namespace tamblor::framework {

class Ajax;
class Input;
class InputText;
class RadioGroup;

/// A message that the form may show, or an error entry that it made. A definition sets `msg` and any of the other
/// three as filters; an entry sets `type`, `status` and `name`.
class OutputDef final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view TYPE_TEXT = "text";
    static constexpr std::string_view TYPE_CHECKBOX = "checkbox";
    static constexpr std::string_view TYPE_UPLOAD = "upload";
    static constexpr std::string_view TYPE_SERVER = "server";
    static constexpr std::string_view STATUS_REQUIRED = "required";
    static constexpr std::string_view STATUS_FORMAT = "format";
    static constexpr std::string_view STATUS_UPLOADING = "uploading";
    static constexpr std::string_view STATUS_INIT = "init";

    OutputDef() = default;
    OutputDef(std::string_view entryType, std::string_view entryStatus, std::string_view inputName);

    [[nodiscard]] std::string toString() const override;

    std::optional<std::string> msg;
    std::optional<std::string> type;
    std::optional<std::string> status;
    std::optional<std::string> name;
};

using OutputDefPtr = std::shared_ptr<OutputDef>;

/// A form's values by name, in the order of the inputs that first gave each name: the request posts them in that
/// order. Setting a name again changes its value in its place.
class FormValues final {
public:
    using Value = std::pair<std::string, std::optional<std::string>>;
    using const_iterator = std::vector<Value>::const_iterator;

    void set(const std::string& name, std::optional<std::string> value);
    [[nodiscard]] bool contains(std::string_view name) const;
    /// Throws `std::out_of_range` for a name that was never set.
    [[nodiscard]] const std::optional<std::string>& at(std::string_view name) const;
    [[nodiscard]] const_iterator begin() const { return _values.begin(); }
    [[nodiscard]] const_iterator end() const { return _values.end(); }
    [[nodiscard]] std::size_t size() const { return _values.size(); }

    bool operator==(const FormValues&) const = default;

private:
    std::vector<Value> _values;
};

class FormEvent final : public platform::EventOf<FormEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view SUBMIT = "formSubmit";
    static constexpr std::string_view ERROR_SUBMIT = "formErrorSubmit";
    static constexpr std::string_view VALID_SUBMIT = "validSubmit";
    static constexpr std::string_view COMPLETE_SERVER = "formCompleteServer";

    std::vector<OutputDefPtr> listErrors;
    std::map<std::string, std::string> serverOutput;
    std::optional<std::string> submitID;
    FormValues inputs;
};

/// Turns its owner into a form that posts to a server script. It finds its parts among the owner's children by
/// name ("text_", "cb_", "upload_" with "btn_" and "loading_", "submit", "loading", "output"), pairs each with an
/// input, validates on submission, shows the best matching message and posts the values. Colours are 24-bit RGB,
/// -1 for unset. Set-up errors throw; a failed request re-enables the form before it throws.
class Form final : public Behaviour {
    TAMBLOR_REFLECTED

public:
    Form();
    ~Form() override;

    void addItem(const platform::ObjectPtr& item) override;

    /// Finds the parts and sets the inputs up. Runs once.
    void update() override;

    void reset();

    /// Does nothing while submission is off. @param action2  replaces `action` for this submission
    void submit(const std::optional<std::string>& action2 = std::nullopt);
    void enableSubmit(bool enabled);
    void addBtnSubmit(const platform::NodePtr& control, const std::string& id);

    /// The first input of that name, or null.
    [[nodiscard]] std::shared_ptr<Input> getInputByName(std::string_view name) const;

    [[nodiscard]] const std::vector<std::shared_ptr<Input>>& inputs() const { return _inputs; }
    [[nodiscard]] bool submissionEnabled() const { return _submission; }

    /// Throws for anything but "_self" and "_blank".
    void setTarget(const std::optional<std::string>& target);
    [[nodiscard]] const std::optional<std::string>& target() const { return _target; }
    [[nodiscard]] bool hideSubmit() const { return _hideSubmit; }
    void setHideSubmit(bool hide) { _hideSubmit = hide; }

    [[nodiscard]] const std::shared_ptr<platform::TextField>& output() const { return _output; }
    void setOutput(const std::shared_ptr<platform::TextField>& field);
    void setAnimLoading(const platform::NodePtr& animation);

    std::optional<std::string> action;
    std::string info_input;
    std::string info_required_input = "Champ requis";
    std::string info_valid_upload = "Chargement OK";
    std::string info_error_upload = "Erreur de chargement";
    std::string info_filesize_upload = "2Mo maximum";
    int color_input = 0x555555;
    int color_info_input = -1;
    int color_error_input = 0xCC0000;
    int color_output = 0x000000;
    int color_error_output = 0xCC0000;
    bool debug = false;

    /// What the debug fill types into e-mail inputs.
    static constexpr std::string_view DEBUG_EMAIL = "debug.form@example.org";

private:
    void fillDefaults(Input& input);
    void checkName(const std::string& name, const std::vector<std::string>& used) const;
    [[nodiscard]] std::vector<OutputDefPtr> validate();
    void showMessage(const std::vector<OutputDefPtr>& entries);
    [[nodiscard]] FormValues collect() const;
    void debugFill();
    void onFieldKeyUp(platform::Event& event);
    void onSubmitClick(platform::Event& event);
    void onReply(platform::Event& event);
    void onFailure(platform::Event& event);
    [[nodiscard]] platform::NodePtr findChild(std::string_view name) const;

    std::vector<std::shared_ptr<Input>> _inputs;
    std::map<std::string, std::shared_ptr<RadioGroup>> _groups;
    std::vector<OutputDefPtr> _outputs;
    std::map<std::string, platform::NodePtr> _submits;
    int _baseTabIndex;
    bool _submission = true;
    std::optional<std::string> _submitID;
    std::optional<std::string> _action2;
    std::optional<std::string> _target;
    bool _hideSubmit = false;
    std::shared_ptr<platform::TextField> _output;
    platform::NodePtr _animLoading;
    std::shared_ptr<Ajax> _ajax;
};

} // namespace tamblor::framework
