/*
 * Builds a library symbol by its template name and writes one text into the field or fields found
 * in it. The work starts from `onChildrenBuilt`, after the base class has done its part, so values
 * set before then are used at once. A later text needs `updateDisplayText` to appear. When
 * blinking is on, a repeating timer swaps which of the two fields is visible.
 */
#include "framework/display/display_text.hpp"

#include "framework/display/library_object.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::framework {

const platform::ClassInfo& DisplayText::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<DisplayText, LayoutSprite>("framework.display.DisplayText")
            .writeOnly("template", &DisplayText::setTemplate)
            .writeOnly("text", &DisplayText::setText)
            .writeOnly("blinkTime", &DisplayText::setBlinkTime)
            .command("initDisplayText", &DisplayText::initDisplayText)
            .command("updateDisplayText", &DisplayText::updateDisplayText);
    return info;
}

DisplayText::DisplayText() = default;
DisplayText::~DisplayText() = default;

namespace {

// Gives null both when no child has the name and when that child is not a text field, so the
// callers need one test for the two cases.
std::shared_ptr<platform::TextField> wrappedField(const platform::Container& holder, std::string_view name) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(holder.childByName(name));
    if (field) {
        field->setMultiline(true);
        field->setWordWrap(true);
    }
    return field;
}

} // namespace

void DisplayText::initDisplayText() {
    const platform::ObjectPtr made = createLibraryObject(_template.value_or(""));
    auto holder = std::dynamic_pointer_cast<platform::Container>(made);
    if (!holder) {
        throw platform::Error("DisplayText must contain '_tf'");
    }
    addChild(holder);
    _field = wrappedField(*holder, "_tf");
    if (!_field) {
        throw platform::Error("DisplayText must contain '_tf'");
    }
    // Without blinking, "_tf2" is not looked for even if the symbol has one. `_blinkField` then
    // stays null, which is how `updateDisplayText` knows to leave it alone.
    if (_blinkTime != 0) {
        _blinkField = wrappedField(*holder, "_tf2");
        if (!_blinkField) {
            throw platform::Error("DisplayText must contain '_tf2' (because blinkTime is set)");
        }
        // It runs for the life of the element: the bonus and malus texts blink until they are gone.
        _blinkTimer.startRepeating(_blinkTime * 1000, {this, &DisplayText::blink});
        // The two fields must start in opposite states, since `blink` derives each one from the
        // other.
        _blinkField->setVisible(false);
        if (_text) {
            _blinkField->setText(*_text);
        }
    }
    if (_text) {
        _field->setText(*_text);
    }
}

void DisplayText::updateDisplayText() {
    if (!_text || !_field) {
        return;
    }
    _field->setText(*_text);
    if (_blinkField) {
        _blinkField->setText(*_text);
    }
}

void DisplayText::blink() {
    // The first tick finds "_tf2" hidden, so it hides "_tf" and then shows "_tf2"; the second tick
    // reverses that. The second line reads the state that the first has just set, so exactly one
    // field is visible afterwards.
    _field->setVisible(_blinkField->visible());
    _blinkField->setVisible(!_field->visible());
}

void DisplayText::onChildrenBuilt() {
    LayoutSprite::onChildrenBuilt();
    initDisplayText();
}

} // namespace tamblor::framework
