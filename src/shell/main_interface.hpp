#pragma once

#include "platform/sprite.hpp"

#include <span>
#include <string_view>

namespace tamblor::gpu {
class GpuStageInit;
}

namespace tamblor::platform {
class Stage;
}

namespace tamblor::shell {

class MainLoadingScreen;

/// The document: it brings the program from an empty stage to a built interface, raises the loading cover, and
/// 1400 ms later hands over to the launch. Everything that the markup builds is added to it, at the UI scale.
class MainInterface final : public platform::Sprite {
public:
    /// Milliseconds from the cover to the launch.
    static constexpr double LAUNCH_DELAY_MS = 1400;

    /// Add it to the stage, then call `start`.
    MainInterface();
    ~MainInterface() override;

    /// Starts the first step; the others follow on the completion events.
    void start(platform::Stage& stage);

    /// The start-up stage reached, for tests: "stage", "gpu", "atlas", "files", "markup", "images", "built",
    /// "launched".
    [[nodiscard]] const std::string& step() const { return _step; }

    [[nodiscard]] static bool debugMode();

private:
    void onStageSized();
    void onGpuReady();
    void onAtlasReady();
    void onFilesLoaded();
    void onMarkupBuilt();
    void onImagesLoaded();
    void launch();

    platform::Stage* _stage = nullptr;
    std::unique_ptr<gpu::GpuStageInit> _gpu;
    std::shared_ptr<MainLoadingScreen> _cover;
    std::shared_ptr<platform::Node> _icon;
    std::string _step = "stage";
    bool _serverEnvironment = false;
};

/// The qualified names of the markup's element classes, in the order of their registration.
[[nodiscard]] std::span<const std::string_view> markupClasses();

/// Registers each of `markupClasses` with the markup builder. Throws for a name that no floor defines.
void registerMarkupClasses();

/// Lets the markup name every class of the shell and of the floors below it.
void registerShellClasses();

} // namespace tamblor::shell
