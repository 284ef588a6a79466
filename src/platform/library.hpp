#pragma once

#include <memory>
#include <string_view>

namespace tamblor::platform {

class Bitmap;
class ClassInfo;
class Clip;

/// The pictures and symbols that "library/library.xml" declares. The file is read at first use, and each
/// picture when it is first asked for. Errors name the file and the entry.
class Library final {
public:
    Library() = delete;

    /// Shared by all its users: clone it to change it. Throws for an unknown name.
    [[nodiscard]] static std::shared_ptr<const Bitmap> bitmap(std::string_view name);

    /// A new instance of a symbol, whose class name is the symbol's. Throws for an unknown name.
    [[nodiscard]] static std::shared_ptr<Clip> create(std::string_view name);

    /// The symbol or bitmap as a class that data can instantiate; null for an unknown name.
    [[nodiscard]] static const ClassInfo* classOf(std::string_view name);
};

} // namespace tamblor::platform
