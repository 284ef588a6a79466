#include "framework/text/text_classes.hpp"

#include "framework/text/text.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

void addTextClasses() {
    platform::ClassCatalog::add(Text::reflection());
}

} // namespace tamblor::framework
