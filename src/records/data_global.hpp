#pragma once

#include <memory>

namespace tamblor::platform {
class Sprite;
}

namespace tamblor::records {

/// What start-up settles for every layer of the display.
class DataGlobal final {
public:
    DataGlobal() = delete;

    /// Device pixels per layout pixel: a whole number, 1 at first.
    [[nodiscard]] static double scale();
    static void setScale(double scale);

    /// The root of the game scene; null until the scene has started. The stage owns it.
    [[nodiscard]] static std::shared_ptr<platform::Sprite> gpuRoot();
    static void setGpuRoot(const std::shared_ptr<platform::Sprite>& root);
};

} // namespace tamblor::records
