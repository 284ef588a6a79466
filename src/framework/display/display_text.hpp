#pragma once

#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/timer.hpp"

namespace tamblor::platform {
class TextField;
}

namespace tamblor::framework {

/// A text in the field "_tf" of a library symbol. With a `blinkTime` it alternates with the symbol's second field
/// "_tf2", which shows the same text in another look.
class DisplayText final : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    DisplayText();
    ~DisplayText() override;

    void setTemplate(std::optional<std::string> name) { _template = std::move(name); }

    /// Shows only at the next `initDisplayText` or `updateDisplayText`.
    void setText(std::optional<std::string> text) { _text = std::move(text); }

    /// Seconds each field shows; 0 for no blinking. It counts only when set before `initDisplayText`.
    void setBlinkTime(double seconds) { _blinkTime = seconds; }

    /// Makes the template its only child and shows the text. Throws when the template lacks a field it needs.
    void initDisplayText();

    /// Writes the text into the fields; without a text it changes nothing.
    void updateDisplayText();

    void onChildrenBuilt() override;

private:
    void blink();

    std::optional<std::string> _template;
    std::optional<std::string> _text;
    double _blinkTime = 0;
    std::shared_ptr<platform::TextField> _field;
    std::shared_ptr<platform::TextField> _blinkField;
    platform::Timer _blinkTimer;
};

} // namespace tamblor::framework
