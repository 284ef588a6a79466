#pragma once

#include "platform/object.hpp"

namespace tamblor::framework {

/// The constants file, as a tree of texts reached by dotted keys: "network.timers.TIMER_CHECK_ACTION".
/// The root element is no part of a key, and "@name" is an attribute of an element that has children.
class Constantes final {
public:
    Constantes() = delete;

    /// A text, or a `platform::Record` for a branch. A missing key throws, or gives nothing while errors are off.
    [[nodiscard]] static platform::Value get(std::string_view key);

    /// Replaces the whole tree. Throws for a text that is not XML, and then keeps the old one.
    static void addXML(std::string_view xml);

    /// On at first.
    static void setErrorEnabled(bool enabled);
};

/// The markup element whose attribute `xmlList` fills `Constantes`.
class ConstantesProvider final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    void setXmlList(std::string_view xml) { Constantes::addXML(xml); }
};

} // namespace tamblor::framework
