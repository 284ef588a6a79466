#pragma once

#include "framework/display/interface_sprite.hpp"

namespace tamblor::framework {

/// A button drawn from a library symbol that holds the looks "out", "over" and, optionally, "disabled", and
/// optionally a clip "mc" of labelled frames. The extra field "text_tf", as in `setProperty("text_tf", "Play")`,
/// fills the text field "tf" of every look.
class TouchButton : public InterfaceSprite {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view OUT = "out";
    static constexpr std::string_view OVER = "over";
    static constexpr std::string_view DISABLED = "disabled";

    using PressHook = std::function<void(TouchButton&)>;

    /// Called for every press of any button, unless the button ignores the pointer.
    [[nodiscard]] static const PressHook& evt_onMouseDown();
    static void setEvt_onMouseDown(PressHook hook);

    TouchButton();

    /// A ready instance wins over a class, and a class over a name. The name stays the button's own:
    /// `templateName` reads as unset, and no placeholder is merged.
    void setTemplate(std::optional<std::string> name) override { _templateName = name.value_or(""); }
    void setTemplateClass(const platform::ClassInfo* info) { _templateClass = info; }

    /// The same by the class's name, as data gives it. Throws for a name that names no class.
    void setTemplateClassName(std::string_view name);
    void setObjtpl(platform::SpritePtr instance) { _instance = std::move(instance); }
    [[nodiscard]] std::shared_ptr<platform::Container> objtpl() const override { return _instance; }

    /// Binds only the first of these extra fields, instead of all that begin with "text".
    void setListkey(std::optional<std::vector<std::string>> names) { _listkey = std::move(names); }
    [[nodiscard]] const std::optional<std::vector<std::string>>& listkey() const { return _listkey; }

    /// The same from data: a list of names, or one text of names separated by commas.
    void setListkeyValue(const platform::Value& names);

    /// Adds the template, fills its texts and shows "out". Throws when "out" or "over" is missing.
    void initTouchButton(bool updateLabel = true);

    /// Shows that look alone; any other name hides them all. Throws for "disabled" when there is no such look.
    void setState(std::string_view look);

    /// The name of the look that shows; "" when none does.
    [[nodiscard]] std::string_view state() const;

    void enableButton(bool changeLook = true);
    void disableButton(bool changeLook = true);

    /// The frame that `updateMcLabel` shows; "" for none.
    [[nodiscard]] const std::string& mclabel() const { return _mclabel; }
    void setMclabel(std::string_view label) { _mclabel = label; }
    void updateMcLabel();

    /// Swaps "over" and "out" in the reactions to the pointer.
    [[nodiscard]] bool invert() const { return _invert; }
    void setInvert(bool invert) { _invert = invert; }

    /// While true the pointer changes no look and calls no hook. Click instructions still run.
    [[nodiscard]] bool disableMouse() const { return _disableMouse; }
    void setDisableMouse(bool disabled) { _disableMouse = disabled; }

    void onChildrenBuilt() override;

private:
    [[nodiscard]] platform::SpritePtr createInstance() const;
    [[nodiscard]] std::vector<platform::SpritePtr> looks() const;
    void bindTexts();
    void setInteractive(bool interactive);
    void onPress();
    void onEnter() { react(true); }
    void onLeave() { react(false); }
    void react(bool active);
    void bindText(const std::string& name, const platform::Value& value) const;

    std::string _templateName;
    const platform::ClassInfo* _templateClass = nullptr;
    platform::SpritePtr _instance;
    platform::SpritePtr _spout;
    platform::SpritePtr _spover;
    platform::SpritePtr _spdisabled;
    std::string _mclabel;
    std::optional<std::vector<std::string>> _listkey;
    bool _disableMouse = false;
    bool _invert = false;
};

using TouchButtonPtr = std::shared_ptr<TouchButton>;

} // namespace tamblor::framework
