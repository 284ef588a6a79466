/*
 * Provides the outline shared by the match screen's labels, and a label made of a key and a value
 * side by side. Both fields size themselves to their text, which lets `update` place the value by
 * the key's width.
 */
#include "game/display/info_top_key_value.hpp"

#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/filter.hpp"
#include "platform/library.hpp"
#include "platform/text/text_field.hpp"
#include "records/data_global.hpp"

namespace tamblor::scene {

std::vector<platform::FilterPtr> whiteOutline() {
    // Grows with the UI scale: a blur of 4 at scale 1, and 7 at scale 2.
    const double blur = 1 + 3 * records::DataGlobal::scale();
    auto glow = std::make_shared<platform::GlowFilter>(0xFFFFFF, 1, blur, 500);
    return {glow};
}

const platform::ClassInfo& InfoTopKeyValue::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<InfoTopKeyValue, platform::Sprite>("game.display.InfoTopKeyValue")
            .command("update", &InfoTopKeyValue::update);
    return info;
}

InfoTopKeyValue::InfoTopKeyValue() {
    platform::ClipPtr artwork = platform::Library::create("InfoTopKeyValue_asset");
    _key = artwork->requireChild<platform::TextField>("_tfkey");
    _value = artwork->requireChild<platform::TextField>("_tfvalue");
    for (const auto& field : {_key, _value}) {
        field->setText("");
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setFilters(whiteOutline());
    }
    addChild(artwork);
}

void InfoTopKeyValue::update(std::string_view key, std::string_view value) {
    if (!key.empty()) {
        _key->setText(key);
        _key->setX(0);
        // Measured after the new key is set, so the value starts where the key ends. A call with
        // an empty key leaves the value's place unchanged.
        _value->setX(_key->width());
    }
    if (!value.empty()) {
        _value->setText(value);
    }
}

} // namespace tamblor::scene
