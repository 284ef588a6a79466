#include "framework/asxml/asxml_tracer.hpp"

#include "platform/class_builder.hpp"
#include "platform/trace.hpp"

namespace tamblor::framework {

const platform::ClassInfo& ASXMLTracer::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ASXMLTracer, platform::Object>("framework.asxml.ASXMLTracer")
            .property("value", &ASXMLTracer::value, &ASXMLTracer::setValue);
    return info;
}

void ASXMLTracer::setValue(std::string_view value) {
    _value = value;
    tr("@trace " + _value);
}

} // namespace tamblor::framework
