#pragma once

#include <memory>

namespace tamblor::platform {
class Sprite;
}

namespace tamblor::framework {

/// The framed, shadowed backing that the developer panels (console and inspector) share.
/// @param width   pixels
/// @param height  pixels
/// @return a new sprite owned by the caller, with no listeners
std::shared_ptr<platform::Sprite> makePanelBackground(double width, double height);

} // namespace tamblor::framework
