#include "framework/display/interface_sprite.hpp"

#include "framework/asxml/as_code.hpp"
#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/asxml/on_click_handler.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/library.hpp"
#include "platform/strings.hpp"

#include <algorithm>

namespace tamblor::framework {
const platform::ClassInfo& InterfaceSprite::reflection() {
    using Self = InterfaceSprite;
    static const platform::ClassInfo info =
        platform::ClassBuilder<Self, LayoutSprite>("framework.display.InterfaceSprite")
            .property(
                "template", [](const Self& s) { return s.templateName(); },
                [](Self& s, std::optional<std::string> name) { s.setTemplate(std::move(name)); })
            .readOnly("objtpl", [](const Self& s) { return platform::Value(s.objtpl()); })
            .property(
                "ascodeInstance", [](const Self& s) { return platform::Value(s.ascodeInstance()); },
                [](Self& s, std::shared_ptr<ASCode> code) { s.setAscodeInstance(std::move(code)); })
            .readOnly("behaviours",
                      [](const Self& s) {
                          if (!s._behaviourListMade) {
                              return platform::Value();
                          }
                          platform::Value::List list;
                          for (const auto& behaviour : s._behaviours) {
                              list.emplace_back(behaviour);
                          }
                          return platform::Value(std::move(list));
                      })
            .writeOnly("maskDef", [](Self& s, const std::string& text) { s.setMaskDef(text); })
            .writeOnly("onclick", &Self::setOnclick)
            .writeOnly("onmouseover", &Self::setOnmouseover)
            .writeOnly("onmouseout", &Self::setOnmouseout)
            .writeOnly("onmousedown", &Self::setOnmousedown)
            .property("clickableMargin", &Self::clickableMargin, &Self::setClickableMargin)
            .property(
                "cdata", [](const Self& s) { return platform::Value(s._cdata); }, &Self::setCdata)
            .writeOnly("tabinst", [](Self& s, std::vector<std::string> list) { s._tabinst = std::move(list); })
            .command("initOnClick", &Self::initOnClick, {0})
            .command("initBehaviours", &Self::initBehaviours)
            .command("updateBehaviours", &Self::updateBehaviours)
            .command("instanciateTemplate", &Self::instanciateTemplate)
            .command("initTemplate", &Self::initTemplate);
    return info;
}

InterfaceSprite::InterfaceSprite() : _cdata(std::make_shared<platform::Record>()) {}

InterfaceSprite::~InterfaceSprite() = default;

void InterfaceSprite::addBehaviour(std::shared_ptr<Behaviour> behaviour) {
    if (!_announcedChildren.empty()) {
        throw platform::Error("you must add childrens after behaviours");
    }
    behaviour->setInterfaceSprite(this);
    _behaviours.push_back(std::move(behaviour));
    _behaviourListMade = true;
}

std::shared_ptr<Behaviour> InterfaceSprite::getBehaviour(int index) const {
    if (index < 0 || index >= static_cast<int>(_behaviours.size())) {
        return nullptr;
    }
    return _behaviours[std::size_t(index)];
}

void InterfaceSprite::initBehaviours() {
    const Behaviours behaviours = _behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->init();
    }
}

void InterfaceSprite::updateBehaviours() {
    const Behaviours behaviours = _behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->update();
    }
}

void InterfaceSprite::addDynamicStateDef(std::shared_ptr<DynamicStateDef> definition) {
    _dynamicStateDefs.push_back(std::move(definition));
}

void InterfaceSprite::announceChild(const platform::NodePtr& child) {
    _announcedChildren.push_back(child.get());
    const Behaviours behaviours = _behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->add(child);
    }
}

void InterfaceSprite::addChild(platform::NodePtr child) {
    announceChild(child);
    LayoutSprite::addChild(std::move(child));
}

void InterfaceSprite::addChildAt(platform::NodePtr child, int index) {
    announceChild(child);
    LayoutSprite::addChildAt(std::move(child), index);
}

void InterfaceSprite::removeChild(platform::Node& child) {
    std::erase(_announcedChildren, &child);
    const Behaviours behaviours = _behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->remove(child);
    }
    LayoutSprite::removeChild(child);
}

void InterfaceSprite::initOnClick(int dynamicIndex) {
    if (_clickSetUp) {
        return;
    }
    bindCommand(platform::PointerEvent::CLICK, _onclick, dynamicIndex);
    bindCommand(platform::PointerEvent::MOUSE_OVER, _onmouseover, dynamicIndex);
    bindCommand(platform::PointerEvent::MOUSE_OUT, _onmouseout, dynamicIndex);
    bindCommand(platform::PointerEvent::MOUSE_DOWN, _onmousedown, dynamicIndex);
    _clickSetUp = true;
}

void InterfaceSprite::bindCommand(std::string_view eventType, const std::optional<std::string>& command,
                                  int dynamicIndex) {
    if (!command) {
        return;
    }
    _tabinst = platform::split(*command, OnClickHandler::INSTRUCTION_SEPARATOR);
    for (const std::string& instruction : _tabinst) {
        auto handler = std::make_unique<OnClickHandler>(*this, dynamicIndex);
        handler->init(eventType, instruction);
        _handlers.push_back(std::move(handler));
    }
}

void InterfaceSprite::instanciateTemplate() {
    _objtpl = platform::Library::create(_template.value_or(""));
}

void InterfaceSprite::initTemplate() {
    if (const std::shared_ptr<platform::Container> instance = _objtpl) {
        mergePass(*instance, 0, *this);
    }
}

// Visits from the front-most child to the back-most. A placeholder "$key" gives its place to the element's child
// "key"; a placeholder container whose own placeholders are filled stays, with the replacements inside it.
bool InterfaceSprite::mergePass(platform::Container& source, int depth, platform::Container& target) {
    bool matched = false;
    // A snapshot, not a reference: adding a child here takes it out of `source`'s list.
    const std::vector<platform::NodePtr> children(source.children().begin(), source.children().end());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const platform::NodePtr& placeholder = *it;
        if (!std::string_view(placeholder->name()).starts_with("$")) {
            if (depth == 0) {
                addChildAt(placeholder, 0);
            }
            continue;
        }
        matched = true;
        const std::string key = placeholder->name().substr(1);
        const platform::NodePtr replacement = childByName(key);
        if (!replacement) {
            throw platform::Error("complex elmt with name \"" + key + "\" was not found in " + toString() + ", " +
                                  name() + ", template : " + _template.value_or(""));
        }
        bool filledInside = false;
        if (platform::Container* inner = placeholder->asContainer()) {
            const auto* element = dynamic_cast<const InterfaceSprite*>(replacement.get());
            if (!element || (element->templateName() && element->templateName()->empty())) {
                filledInside = mergePass(*inner, depth + 1, *inner);
            }
        }
        if (filledInside) {
            if (depth == 0) {
                addChildAt(placeholder, 0);
            }
            continue;
        }
        if (depth > 0) {
            placeholder->setVisible(false);
        }
        if (&target == this) {
            addChildAt(replacement, 0);
        } else {
            target.addChildAt(replacement, 0);
        }
        if (auto* element = dynamic_cast<LayoutSprite*>(replacement.get())) {
            element->setMarginLeft(platform::numberToText(placeholder->x()) + "px");
            element->setMarginTop(platform::numberToText(placeholder->y()) + "px");
            element->fillPlaceholder({placeholder->width(), placeholder->height()});
        } else {
            replacement->setX(placeholder->x());
            replacement->setY(placeholder->y());
        }
    }
    return matched;
}

void InterfaceSprite::setMaskDef(std::string_view text) {
    const std::vector<std::string> parts = platform::split(text, ",");
    std::vector<double> values;
    for (const std::string& part : parts) {
        values.push_back(platform::parseNumber(part));
    }
    platform::Rect rect;
    if (values.size() == 2) {
        rect = {0, 0, platform::roundHalfUp(values[0]), platform::roundHalfUp(values[1])};
    } else if (values.size() == 4) {
        const double x1 = platform::roundHalfUp(values[0]);
        const double y1 = platform::roundHalfUp(values[1]);
        rect = {x1, y1, values[2] - x1, values[3] - y1};
    } else {
        throw platform::Error("wrong format for property \"maskDef\" (" + std::string(text) +
                              ") format must be x1,y1,x2,y2 or x2,y2");
    }
    auto mask = std::make_shared<platform::Sprite>();
    mask->graphics().fillRect(rect, platform::BLACK, 1);
    mask->setVisible(false);
    simpleAddChild(mask);
    setMask(mask);
    _maskRect = rect;
}

void InterfaceSprite::setCdata(const platform::Value& data) {
    if (const platform::ObjectPtr object = data.object()) {
        _cdata = object;
        return;
    }
    std::string text = data.toText();
    auto record = std::make_shared<platform::Record>();
    if (!text.empty() && text.back() == ';') {
        text.pop_back();
    }
    for (const std::string& entry : platform::split(text, ";")) {
        const std::vector<std::string> parts = platform::split(entry, ":");
        if (parts.size() != 2) {
            throw platform::Error("wrong format for property data : " + data.toText());
        }
        record->setProperty(parts[0], parts[1]);
    }
    _cdata = record;
}

void InterfaceSprite::onAttributesSet() {
    if (hasTemplate()) {
        instanciateTemplate();
    }
}

void InterfaceSprite::onChildrenBuilt() {
    if (hasTemplate()) {
        initTemplate();
    }
}

void InterfaceSprite::onTreeFinished(int dynamicIndex) {
    initBehaviours();
    updateBehaviours();
    initOnClick(dynamicIndex);
}

} // namespace tamblor::framework
