#include "platform/picture_loader.hpp"

#include "platform/bitmap.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/picture.hpp"
#include "platform/stage.hpp"

#include <fmt/core.h>

namespace tamblor::platform {

const ClassInfo& PictureLoader::reflection() {
    static const ClassInfo info = ClassBuilder<PictureLoader, Container>("platform.PictureLoader");
    return info;
}

namespace {

/// A picture of the web is shown within the stage, so one larger is no picture the game can use; its pixels would
/// take memory and time in proportion to its area, which the few bytes of a compressed file do not bound.
void refuseLargerThanTheStage(std::string_view bytes, std::string_view name) {
    const std::optional<std::pair<int, int>> size = Bitmap::declaredSize(bytes);
    const Stage& stage = Stage::current();
    if (size && (size->first > stage.stageWidth() || size->second > stage.stageHeight())) {
        throw Error(fmt::format("{}: {} x {} is larger than the stage", name, size->first, size->second));
    }
}

} // namespace

void PictureLoader::load(std::string_view path) {
    unload();
    const bool outside = path.starts_with("http://") || path.starts_with("https://");
    _load = Files::load(path, [this, outside, name = std::string(path)](const Files::Result& file) {
        _error = file.error;
        if (file.content) {
            try {
                if (outside) {
                    refuseLargerThanTheStage(*file.content, name);
                }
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
