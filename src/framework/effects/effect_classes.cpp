/*
 * Adds the reflection data of Effect and its seven subclasses to the platform's class catalogue,
 * with Effect and MEffect ahead of the classes derived from them; registerFrameworkClasses calls
 * it after the behaviour classes and before the state classes.
 */
#include "framework/effects/effect_classes.hpp"

#include "framework/effects/fade_effect.hpp"
#include "framework/effects/m_effect.hpp"
#include "framework/effects/rotation_effect.hpp"
#include "framework/effects/slide_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

void addEffectClasses() {
    for (const platform::ClassInfo* info :
         {&Effect::reflection(), &FadeEffect::reflection(), &ZoomEffect::reflection(), &SlideEffect::reflection(),
          &RotationEffect::reflection(), &MEffect::reflection(), &SlideFadeEffect::reflection(),
          &ToogleEffect::reflection()}) {
        platform::ClassCatalog::add(*info);
    }
}

} // namespace tamblor::framework
