/*
 * Looks a text up among the constants under the current locale, then under "en", so `init` must
 * run first: with locale "fr", the path "menu.play" is sought as "translate.fr.menu.play", then as
 * "translate.en.menu.play".
 */
#include "records/text_translation.hpp"

#include "framework/asxml/constantes.hpp"
#include "platform/service_state.hpp"

namespace tamblor::records {
namespace {

std::string& locale() {
    static platform::ServiceState<std::string> instance;
    return *instance;
}

} // namespace

void TextTranslation::init(std::string_view code) {
    framework::Constantes::setErrorEnabled(false);
    locale() = code;
}

std::string TextTranslation::getTranslation(std::string_view path) {
    using framework::Constantes;
    platform::Value text = Constantes::get("translate." + locale() + "." + std::string(path));
    if (text.isNothing()) {
        text = Constantes::get("translate.en." + std::string(path));
    }
    return text.isNothing() ? "null" : text.toText();
}

} // namespace tamblor::records
