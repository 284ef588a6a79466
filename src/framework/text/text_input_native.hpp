#pragma once

#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/numeric.hpp"

namespace tamblor::platform {
class TextField;
}

namespace tamblor::framework {

/// A one-line text box drawn by the device's own text input, with a hint that focus removes. On the desktop the
/// device's input is a text field: bold, size 12, 200 wide, without a border; the return-key label, auto-correction
/// and drawing on request do nothing there.
///
/// Settings only store: `updateText` shows them, and the markup builder does not call it.
class TextInputNative final : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    static constexpr double DEFAULT_WIDTH = 200;
    static constexpr double FONT_SIZE = 12;
    static constexpr std::string_view FONT_FAMILY = "Verdana";
    static constexpr std::string_view RETURN_KEY_LABEL = "done";
    /// What the box shows before it has anything else to show.
    static constexpr std::string_view FIRST_TEXT = "hello world";

    TextInputNative();
    ~TextInputNative() override;

    void updateText();

    /// Asks the device's input to draw itself.
    void render() {}

    /// The device's input, which holds what the player typed.
    [[nodiscard]] const std::shared_ptr<platform::TextField>& nativeInput() const { return _input; }

    [[nodiscard]] const std::optional<std::string>& value() const { return _value; }
    void setValue(std::optional<std::string> value) { _value = std::move(value); }
    /// Only kept, whoever sets it: the box takes it at the next `updateText`. Reading stays the element's own.
    void setWidth(double width) override { _width = width; }
    void setMaxChars(int count) { _maxChars = count; }
    void setLegendText(std::string text) { _legendText = std::move(text); }
    void setLegendColor(double color) { _legendColor = static_cast<platform::Rgb>(color); }
    void setInputColor(double color) { _inputColor = static_cast<platform::Rgb>(color); }

    [[nodiscard]] bool legendActive() const { return _legendActive; }

private:
    void onFocusIn();
    void onFocusOut();

    std::shared_ptr<platform::TextField> _input;
    std::optional<std::string> _value;
    double _width = platform::UNSET;
    int _maxChars = -1;
    std::string _legendText;
    platform::Rgb _legendColor = 0;
    platform::Rgb _inputColor = 0;
    bool _legendActive = false;
    bool _configured = false;
};

} // namespace tamblor::framework
