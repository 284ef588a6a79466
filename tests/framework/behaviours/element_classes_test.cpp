/*
 * Checks that element classes can be found by name and instantiated, as markup needs. A fixed list
 * of class descriptions is registered, then each entry is looked up by its own name and asked for
 * an instance. The list holds pointers to the static descriptions, so the test can compare
 * identity and not just names. Classes that come along with another registration are checked by
 * name at the end.
 */
#include "framework/asxml/asxml.hpp"
#include "framework/asxml/asxml_tracer.hpp"
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/behaviours/form.hpp"
#include "framework/behaviours/grid_layout.hpp"
#include "framework/behaviours/h_layout.hpp"
#include "framework/behaviours/menu.hpp"
#include "framework/behaviours/scrollbar.hpp"
#include "framework/behaviours/spacer.hpp"
#include "framework/behaviours/touch_slider.hpp"
#include "framework/behaviours/v_layout.hpp"
#include "framework/display/display_text.hpp"
#include "framework/display/image.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/skin.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/effects/fade_effect.hpp"
#include "framework/effects/m_effect.hpp"
#include "framework/effects/rotation_effect.hpp"
#include "framework/effects/slide_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "framework/framework_classes.hpp"
#include "framework/sound_player.hpp"
#include "framework/text/text.hpp"
#include "framework/text/text_input_native.hpp"
#include "platform/clip.hpp"
#include "platform/filter.hpp"
#include "platform/text/text_field.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

/// The element classes of the start-up list that live in the framework and the platform, in the list's order. The
/// game and the shell add theirs to it.
const std::vector<const platform::ClassInfo*>& elements() {
    // Built on the first call and then shared, so both loops of the test walk the same entries in
    // the same order.
    static const std::vector<const platform::ClassInfo*> list = {
        &platform::Sprite::reflection(),
        &platform::Clip::reflection(),
        &LayoutSprite::reflection(),
        &InterfaceSprite::reflection(),
        &platform::TextField::reflection(),
        &DynamicStateDef::reflection(),
        &ConstantesProvider::reflection(),
        &ASXMLTracer::reflection(),
        &Image::reflection(),
        &Text::reflection(),
        &TextInputNative::reflection(),
        &Skin::reflection(),
        &Scrollbar::reflection(),
        &TouchButton::reflection(),
        &DisplayText::reflection(),
        &platform::DropShadowFilter::reflection(),
        &platform::GlowFilter::reflection(),
        &HLayout::reflection(),
        &VLayout::reflection(),
        &GridLayout::reflection(),
        &TouchSlider::reflection(),
        &Spacer::reflection(),
        &Form::reflection(),
        &Menu::reflection(),
        &Effect::reflection(),
        &MEffect::reflection(),
        &FadeEffect::reflection(),
        &RotationEffect::reflection(),
        &SlideEffect::reflection(),
        &SlideFadeEffect::reflection(),
        &ZoomEffect::reflection(),
        &ToogleEffect::reflection(),
        &SoundPlayer::reflection(),
    };
    return list;
}

TEST(ElementClasses, CanAllBeMadeByTheirShortNames) {
    support::TestRuntime runtime;
    registerFrameworkClasses();
    // All classes are registered before the first lookup. A later class that took over the name of
    // an earlier one would then show up as a different pointer in the second loop.
    for (const platform::ClassInfo* registered : elements()) {
        ASXML::registerClass(*registered);
    }
    for (const platform::ClassInfo* registered : elements()) {
        const std::string& name = registered->name();
        SCOPED_TRACE(name);
        const platform::ClassInfo* info = ClassManager::getClassByName(name);
        // An assertion that ends the test, because the lines below dereference the result.
        ASSERT_EQ(info, registered);
        // This class is registered and found like the others, but creating it must raise an error.
        // The loop then moves on, since there is no instance to look at.
        if (name == "SoundPlayer") {
            EXPECT_NE(support::errorOf([&] { (void)info->create(); }), "(no error)") << "a static service";
            continue;
        }
        const platform::ObjectPtr made = info->create();
        ASSERT_NE(made, nullptr);
        // The instance must report the same name that the lookup used.
        EXPECT_EQ(made->className(), name);
    }
    // Registering the form makes its inputs and messages nameable, and "trace" names the tracer.
    for (const char* name : {"InputText", "InputHidden", "InputUpload", "InputCheckbox", "OutputDef"}) {
        SCOPED_TRACE(name);
        const platform::ClassInfo* info = ClassManager::getClassByName(name);
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->create(), nullptr);
    }
    // Two failed lookups would also compare equal, but the loop above has already found
    // ASXMLTracer, so equality here means a real alias.
    EXPECT_EQ(ClassManager::getClassByName("trace"), ClassManager::getClassByName("ASXMLTracer"));
}

} // namespace
} // namespace tamblor::framework
