/*
 * Adds the class descriptions of both text elements to the catalogue in which classes are listed.
 */
#include "framework/text/text_classes.hpp"

#include "framework/text/text.hpp"
#include "framework/text/text_input_native.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

void addTextClasses() {
    platform::ClassCatalog::add(Text::reflection());
    platform::ClassCatalog::add(TextInputNative::reflection());
}

} // namespace tamblor::framework
