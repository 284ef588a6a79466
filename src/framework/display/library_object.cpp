/*
 * Makes objects from names: the class catalog is asked first, so a registered class hides a
 * library symbol of the same name.
 */
#include "framework/display/library_object.hpp"

#include "platform/class_info.hpp"
#include "platform/clip.hpp"
#include "platform/library.hpp"

namespace tamblor::framework {

platform::ObjectPtr createLibraryObject(std::string_view name) {
    if (const platform::ClassInfo* info = platform::ClassCatalog::find(name)) {
        return info->create();
    }
    return platform::Library::create(name);
}

} // namespace tamblor::framework
