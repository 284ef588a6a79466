#include "platform/picture_loader.hpp"

#include "platform/bitmap.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/picture.hpp"

namespace tamblor::platform {

const ClassInfo& PictureLoader::reflection() {
    static const ClassInfo info = ClassBuilder<PictureLoader, Container>("platform.PictureLoader");
    return info;
}

void PictureLoader::load(std::string_view path) {
    unload();
    _load = Files::load(path, [this, name = std::string(path)](const Files::Result& file) {
        _error = file.error;
        if (file.content) {
            try {
                _content = emplaceChild<Picture>(Bitmap::decode(*file.content, name));
                _byteCount = file.content->size();
            } catch (const Error& error) {
                _error = error.what();
            }
        }
        dispatchEvent(_content ? Event::COMPLETE : Event::IO_ERROR);
    });
}

void PictureLoader::unload() {
    _load.cancel();
    removeChildren();
    _content.reset();
    _error.clear();
    _byteCount = 0;
}

} // namespace tamblor::platform
