#pragma once

#include "platform/sprite.hpp"

namespace tamblor::platform {
class TextField;
}

namespace tamblor::scene {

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
