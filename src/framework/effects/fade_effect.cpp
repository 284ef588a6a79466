/*
 * Builds a fade as a single alpha definition that Effect later plays; the defaults 0 and 1 go into
 * locals, so unset amounts stay unset between calls of init.
 */
#include "framework/effects/fade_effect.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::framework {

const platform::ClassInfo& FadeEffect::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<FadeEffect, Effect>("framework.effects.FadeEffect");
    return info;
}

void FadeEffect::init() {
    reset();
    const double from = std::isnan(amountpercentStart()) ? 0 : amountpercentStart();
    const double to = std::isnan(amountpercentEnd()) ? 1 : amountpercentEnd();
    addDef("alpha", from, to, 0.4, 0);
}

} // namespace tamblor::framework
