/*
 * Registers the widget classes in the ClassCatalog, where lookups by name, such as a TouchButton's
 * search for its template class, can find them.
 */
#include "framework/display/widget_classes.hpp"

#include "framework/display/display_text.hpp"
#include "framework/display/image.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/parallax_child.hpp"
#include "framework/display/parallax_container.hpp"
#include "framework/display/skin.hpp"
#include "framework/display/sprite_anim.hpp"
#include "framework/display/touch_button.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

void addWidgetClasses() {
    // A braced list cannot hold references, hence the addresses. TouchButton's record is a
    // function-local static, so its address stays valid after the loop.
    for (const platform::ClassInfo* info :
         {&InterfaceSprite::reflection(), &TouchButton::reflection(), &DisplayText::reflection(), &Image::reflection(),
          &Skin::reflection(), &SpriteAnim::reflection(), &ParallaxContainer::reflection(),
          &ParallaxChild::reflection()}) {
        platform::ClassCatalog::add(*info);
    }
}

} // namespace tamblor::framework
