#pragma once

#include "framework/layoutengine/layout_sprite.hpp"

namespace tamblor::framework {

class ASCode;
class Behaviour;
class DynamicStateDef;
class OnClickHandler;

/// The container of the markup, `<is>`: a layout box with behaviours, a template, click instructions and
/// a controller.
class InterfaceSprite : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    using Behaviours = std::vector<std::shared_ptr<Behaviour>>;
    using DynamicStateDefs = std::vector<std::shared_ptr<DynamicStateDef>>;

    InterfaceSprite();
    ~InterfaceSprite() override;

    /// Throws once the element has a child: the behaviour would not know it.
    void addBehaviour(std::shared_ptr<Behaviour> behaviour);

    /// Null for an index outside the list.
    [[nodiscard]] std::shared_ptr<Behaviour> getBehaviour(int index) const;
    /// From then on the property "behaviours" reads the list, even empty.
    [[nodiscard]] const Behaviours& getBehaviours() const {
        _behaviourListMade = true;
        return _behaviours;
    }
    void initBehaviours();

    /// Call it after changing the children: the layout engine never does.
    void updateBehaviours();

    void addDynamicStateDef(std::shared_ptr<DynamicStateDef> definition);
    [[nodiscard]] const DynamicStateDefs& getDynamicStateDefs() const { return _dynamicStateDefs; }

    /// These three, and no other change of the children, reach the behaviours.
    void addChild(platform::NodePtr child) override;
    void addChildAt(platform::NodePtr child, int index) override;
    void removeChild(platform::Node& child) override;

    /// Adds a child of which the behaviours know nothing.
    void simpleAddChild(platform::NodePtr child) { LayoutSprite::addChild(std::move(child)); }

    /// Instructions for `OnClickHandler`, joined by ";;". They count only when set before `initOnClick`.
    void setOnclick(std::optional<std::string> command) { _onclick = std::move(command); }
    void setOnmouseover(std::optional<std::string> command) { _onmouseover = std::move(command); }
    void setOnmouseout(std::optional<std::string> command) { _onmouseout = std::move(command); }
    void setOnmousedown(std::optional<std::string> command) { _onmousedown = std::move(command); }

    /// Binds the instructions and gives the element its hit area, once. Throws for a malformed instruction.
    void initOnClick(int dynamicIndex = 0);

    /// Whether `initOnClick` has bound any instruction.
    [[nodiscard]] bool hasInstructions() const { return !_handlers.empty(); }

    /// By how much the hit area exceeds the element on each side; NaN for the default.
    [[nodiscard]] double clickableMargin() const { return _clickableMargin; }
    void setClickableMargin(double margin) { _clickableMargin = margin; }

    /// The property "template": a symbol of the picture library.
    [[nodiscard]] const std::optional<std::string>& templateName() const { return _template; }
    virtual void setTemplate(std::optional<std::string> name) { _template = std::move(name); }

    /// The template's instance; null until it is made.
    [[nodiscard]] virtual std::shared_ptr<platform::Container> objtpl() const { return _objtpl; }
    void instanciateTemplate();

    /// Moves the template's children in behind the element's own. A child "$name" of the template is a placeholder,
    /// whose place the element's child "name" takes; throws when there is none.
    void initTemplate();

    /// The last controller declared directly inside the element, or null.
    [[nodiscard]] const std::shared_ptr<ASCode>& ascodeInstance() const { return _ascodeInstance; }
    void setAscodeInstance(std::shared_ptr<ASCode> controller) { _ascodeInstance = std::move(controller); }

    /// Clips the element to "x2,y2" or "x1,y1,x2,y2".
    void setMaskDef(std::string_view text);
    [[nodiscard]] const std::optional<platform::Rect>& maskRect() const { return _maskRect; }

    /// Free data, read and written with `getProperty` and `setProperty`. It is set as an object, or as a text
    /// such as "sound:a.mp3;index:2".
    [[nodiscard]] platform::Object& cdata() const { return *_cdata; }
    void setCdata(const platform::Value& data);

    void onAttributesSet() override;
    void onChildrenBuilt() override;
    void onTreeFinished(int dynamicIndex) override;

private:
    void announceChild(const platform::NodePtr& child);
    void bindCommand(std::string_view eventType, const std::optional<std::string>& command, int dynamicIndex);
    [[nodiscard]] bool hasTemplate() const { return _template && !_template->empty(); }
    bool mergePass(platform::Container& source, int depth, platform::Container& target);

    Behaviours _behaviours;
    /// Whether a behaviour was added or the list asked for: until then the property "behaviours" reads none.
    mutable bool _behaviourListMade = false;
    std::vector<const platform::Node*> _announcedChildren; ///< Only compared: some may be gone.
    DynamicStateDefs _dynamicStateDefs;
    std::optional<std::string> _template;
    std::shared_ptr<platform::Container> _objtpl;
    std::shared_ptr<ASCode> _ascodeInstance;
    std::optional<std::string> _onclick;
    std::optional<std::string> _onmouseover;
    std::optional<std::string> _onmouseout;
    std::optional<std::string> _onmousedown;
    std::vector<std::unique_ptr<OnClickHandler>> _handlers;
    bool _clickSetUp = false;
    double _clickableMargin = platform::UNSET;
    platform::ObjectPtr _cdata;
    std::optional<platform::Rect> _maskRect;
    std::vector<std::string> _tabinst;
};

using InterfaceSpritePtr = std::shared_ptr<InterfaceSprite>;

} // namespace tamblor::framework
