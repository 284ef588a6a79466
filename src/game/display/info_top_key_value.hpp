#pragma once

#include "platform/sprite.hpp"

namespace tamblor::platform {
class Filter;
class TextField;
} // namespace tamblor::platform

namespace tamblor::scene {

/// The white glow round the texts of the match screen's labels, whatever the UI scale.
[[nodiscard]] std::vector<std::shared_ptr<platform::Filter>> whiteOutline();

/// A label of the match screen: a key, then its value. Both are empty at first.
class InfoTopKeyValue final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    InfoTopKeyValue();

    /// An empty text leaves that half as it is.
    void update(std::string_view key, std::string_view value);

private:
    std::shared_ptr<platform::TextField> _key;
    std::shared_ptr<platform::TextField> _value;
};

} // namespace tamblor::scene
