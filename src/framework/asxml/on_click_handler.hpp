#pragma once

#include "platform/node.hpp"

namespace tamblor::framework {

/// Runs one instruction of an element's command text on a pointer event. Nothing in it is trimmed.
///
///     as:target  method  argument...       url:address  window       js:function  argument...
///     sound:path  volume  loop  channel    state:manager.state (checked, but without effect)
class OnClickHandler final : public platform::Trackable {
public:
    static constexpr std::string_view INSTRUCTION_SEPARATOR = ";;";
    static constexpr std::string_view PARAM_SEPARATOR = "  ";
    static constexpr std::string_view KEY_AS = "as";

    /// Gives the element its hit area. The element must outlive the handler.
    OnClickHandler(platform::Node& element, int dynamicIndex);

    /// Listens for the event for as long as the handler lives. Throws for a malformed instruction, but what follows
    /// "as:" is only read when the event comes.
    void init(std::string_view eventType, std::string_view instruction);

    /// Of the item of the `dynamiclist` that made the element.
    [[nodiscard]] int dynamicIndex() const { return _dynamicIndex; }

    /// Runs "target  method  argument..." now. The target is a registered class, or a search path from `start`;
    /// an `InterfaceSprite` stands for the controller declared in it.
    static void execAS(std::string_view instruction, platform::Object& start);

private:
    void onEvent() const;

    platform::Node& _element;
    int _dynamicIndex;
    std::function<void()> _action;
};

} // namespace tamblor::framework
