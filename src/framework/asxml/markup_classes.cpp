#include "framework/asxml/markup_classes.hpp"

#include "framework/asxml/as_code.hpp"
#include "framework/asxml/asxml_condition.hpp"
#include "framework/asxml/asxml_tracer.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/dynamic_list.hpp"
#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/display/interface_sprite.hpp"
#include "platform/class_info.hpp"

namespace tamblor::framework {

void addMarkupClasses() {
    for (const platform::ClassInfo* info :
         {&ASCode::reflection(), &ASXMLTracer::reflection(), &ASXMLCondition::reflection(), &DynamicList::reflection(),
          &DynamicStateDef::reflection(), &ConstantesProvider::reflection(), &InterfaceSprite::reflection()}) {
        platform::ClassCatalog::add(*info);
    }
}

} // namespace tamblor::framework
