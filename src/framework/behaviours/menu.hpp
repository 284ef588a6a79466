#pragma once

#include "framework/behaviours/behaviour.hpp"
#include "framework/behaviours/menu_event.hpp"
#include "platform/sprite.hpp"

namespace tamblor::platform {
class PointerEvent;
}

namespace tamblor::framework {

/// Makes the children the items of a menu with one selection, and sends a `MenuEvent` for what the pointer does.
/// It changes no item's look. The selected item is the one without the hand cursor.
class Menu : public Behaviour {
    TAMBLOR_REFLECTED

public:
    enum class Status { None, Roll, Click };

    /// A child of this name is no item.
    static constexpr std::string_view SEPARATOR_NAME = "separatorInstance";

    /// Takes the items afresh, and leaves the selected index as it is. Throws for a child that is no sprite.
    void update() override;

    /// Forgets the items and the selection.
    void reset();

    [[nodiscard]] int length() const { return static_cast<int>(_items.size()); }

    /// Both throw for an index outside the menu.
    [[nodiscard]] const platform::SpritePtr& getItemAt(int index) const;
    [[nodiscard]] Status statusAt(int index) const;

    /// -1 for none. Setting sends no event; it throws for an index outside the menu, and for an empty menu.
    [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    void unselect();

    /// The kept item holds its status until it is let go or an item is selected.
    void keepSelected(int index) { _keptIndex = index; }
    void unkeepSelected(int index);

    /// Whether a click selects, whether rolling over and out is reported, and whether clicks count at all.
    void setChangeOnClick(bool change) { _changeOnClick = change; }
    void setChangeOnRoll(bool change) { _changeOnRoll = change; }
    void setClickable(bool clickable) { _clickable = clickable; }

protected:
    virtual void selectItem(int index);
    virtual void unselectItem(int index);

private:
    struct Item {
        platform::SpritePtr sprite;
        Status status = Status::None;
    };

    void checkIndex(int index) const;
    [[nodiscard]] int indexOf(const platform::Node& item) const;
    [[nodiscard]] bool followsRoll(int index) const;
    void select(int index);
    void onOver(platform::PointerEvent& event);
    void onOut(platform::PointerEvent& event);
    void onClick(platform::PointerEvent& event);

    std::vector<Item> _items;
    int _selectedIndex = -1;
    int _keptIndex = -1;
    bool _changeOnClick = true;
    bool _changeOnRoll = true;
    bool _clickable = true;
};

} // namespace tamblor::framework
