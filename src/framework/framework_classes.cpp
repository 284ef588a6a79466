/*
 * Fills the class catalogue in one call: the platform's display classes first, then the
 * framework's own, mostly through one add function for each group. A new class belongs in the
 * function of its group.
 */
#include "framework/framework_classes.hpp"

#include "framework/asxml/markup_classes.hpp"
#include "framework/behaviours/behaviour_classes.hpp"
#include "framework/display/widget_classes.hpp"
#include "framework/easy_sound.hpp"
#include "framework/effects/effect_classes.hpp"
#include "framework/filled_rectangle.hpp"
#include "framework/layoutengine/layout_classes.hpp"
#include "framework/outline_rectangle.hpp"
#include "framework/sound_player.hpp"
#include "framework/states/state_classes.hpp"
#include "framework/text/text_classes.hpp"
#include "platform/class_info.hpp"
#include "platform/display_classes.hpp"

namespace tamblor::framework {

void registerFrameworkClasses() {
    platform::addDisplayClasses();
    // These four are listed by hand because none of the group functions below is given them; the
    // platform's classes, Sprite among them, are already in.
    for (const platform::ClassInfo* info : {&FilledRectangle::reflection(), &OutlineRectangle::reflection(),
                                            &EasySound::reflection(), &SoundPlayer::reflection()}) {
        platform::ClassCatalog::add(*info);
    }
    addLayoutClasses();
    addMarkupClasses();
    addWidgetClasses();
    addBehaviourClasses();
    addEffectClasses();
    addStateClasses();
    addTextClasses();
}

} // namespace tamblor::framework
