#pragma once

#include "platform/container.hpp"
#include "platform/pending.hpp"

namespace tamblor::platform {

class Picture;

/// A container that loads one picture and shows it as its child. It reports on a later turn of the loop,
/// with `Event::COMPLETE` or `Event::IO_ERROR`.
class PictureLoader final : public Container {
    TAMBLOR_REFLECTED

public:
    /// Drops the present picture, and any load under way.
    /// @param path  as for `Files::load`. A picture of a web address that is larger than the stage is refused
    ///              before it is decoded, as a failed load.
    void load(std::string_view path);
    void unload();

    /// Null until a load completes.
    [[nodiscard]] const std::shared_ptr<Picture>& content() const { return _content; }

    /// After "ioError": one line that names the file and the fault.
    [[nodiscard]] const std::string& error() const { return _error; }

    /// The size of the file; 0 until a load completes.
    [[nodiscard]] std::size_t byteCount() const { return _byteCount; }

private:
    Pending _load;
    std::shared_ptr<Picture> _content;
    std::string _error;
    std::size_t _byteCount = 0;
};

} // namespace tamblor::platform
