#pragma once

#include "framework/asxml/data_item.hpp"
#include "platform/stage.hpp"

namespace tamblor::framework {

/// The base of the controllers that markup declares. Their reflected commands are the verbs of "as:" instructions.
class ASCode : public platform::Object {
    TAMBLOR_REFLECTED

public:
    /// Runs once, in document order, when the whole interface is built and styled but not yet laid out.
    virtual void exec() {}

    /// Runs for `ASXML::ascodeInit`.
    virtual void init() {}

    void setC(platform::Container* container) { _c = container; }
    void setStage(platform::Stage* stage) { _stage = stage; }
    void setXmlnode(std::optional<DataItem> item) { _xmlnode = std::move(item); }
    void setDynamicIndex(int index) { _dynamicIndex = index; }

protected:
    /// The container in which the controller is declared.
    [[nodiscard]] platform::Container* c() const { return _c.get(); }
    [[nodiscard]] platform::Stage* stage() const { return _stage.get(); }

    /// The item of the enclosing `dynamiclist` and its index; nothing and 0 outside any.
    [[nodiscard]] const std::optional<DataItem>& xmlnode() const { return _xmlnode; }
    [[nodiscard]] int dynamicIndex() const { return _dynamicIndex; }

private:
    platform::Weak<platform::Container> _c;
    platform::Weak<platform::Stage> _stage;
    std::optional<DataItem> _xmlnode;
    int _dynamicIndex = 0;
};

} // namespace tamblor::framework
