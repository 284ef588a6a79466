#pragma once

#include "framework/asxml/as_code.hpp"
#include "framework/tween_manager.hpp"

#include <map>

namespace tamblor::shell {

/// Switches the full-screen screens with short fades, and shows one popup at a time over a cover that takes the
/// clicks. Markup id "ascodestate".
class ASCodeState final : public framework::ASCode {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view POPUP_NONE = "popup_none";

    /// Finds the 7 screens, the 10 popups and the cover; throws for one that the markup lacks.
    void exec() override;

    /// @param side  accepted for the markup, and without effect
    /// @param wait  leaves the new screen visible at opacity 0 until `gotoOK`
    void goto_screen(const std::string& id, int side, bool wait = false);
    void gotoOK();
    /// "popup_none" or "" closes the current popup.
    void goto_popup(const std::string& id);

    [[nodiscard]] const std::string& curscreen() const { return _curscreen; }
    [[nodiscard]] const std::string& curpopup() const { return _curpopup; }

    /// The one in the registry.
    [[nodiscard]] static ASCodeState& get();

private:
    [[nodiscard]] platform::Node& screen(const std::string& id) const;
    /// Throws when the markup has no element of that id.
    [[nodiscard]] platform::Node& popup(const std::string& id);
    [[nodiscard]] platform::Node& bgMain();
    /// Only the current screen takes the pointer, so that a screen fading out cannot be clicked.
    void routePointer();

    std::map<std::string, std::shared_ptr<platform::Node>, std::less<>> _screens;
    std::map<std::string, std::shared_ptr<platform::Node>, std::less<>> _popups;
    std::shared_ptr<platform::Node> _cover;
    std::shared_ptr<platform::Node> _bgMain;
    std::string _curscreen = "none";
    std::string _curpopup;
    framework::TweenManager _tweens;
};

} // namespace tamblor::shell
