/*
 * Enters the behaviour and form input classes in the class catalog, from one explicit list.
 */
#include "framework/behaviours/behaviour_classes.hpp"

#include "framework/behaviours/form.hpp"
#include "framework/behaviours/grid_layout.hpp"
#include "framework/behaviours/h_layout.hpp"
#include "framework/behaviours/menu.hpp"
#include "framework/behaviours/scrollbar.hpp"
#include "framework/behaviours/spacer.hpp"
#include "framework/behaviours/touch_slider.hpp"
#include "framework/behaviours/v_layout.hpp"
#include "framework/display/form_inputs.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

// Calling reflection() builds a class's static description on first use, so the list does not
// depend on the order in which statics of different files are initialised. The catalog gets
// descriptions that last until the program ends. A further class needs its own entry here.
void addBehaviourClasses() {
    for (const platform::ClassInfo* info :
         {&Behaviour::reflection(), &HLayout::reflection(), &VLayout::reflection(), &GridLayout::reflection(),
          &Spacer::reflection(), &Menu::reflection(), &TouchSlider::reflection(), &Scrollbar::reflection(),
          &Form::reflection(), &OutputDef::reflection(), &BehaviourChild::reflection(), &Input::reflection(),
          &InputText::reflection(), &InputHidden::reflection(), &InputUpload::reflection(),
          &InputCheckbox::reflection()}) {
        platform::ClassCatalog::add(*info);
    }
}

} // namespace tamblor::framework
