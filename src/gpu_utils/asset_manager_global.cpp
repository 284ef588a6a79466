/*
 * Keeps one shared atlas and a dispatcher that tells listeners when it is loaded. `init` fills the
 * atlas at once and posts the event; `am` hands out a reference to it.
 */
#include "gpu_utils/asset_manager_global.hpp"

#include "platform/error.hpp"
#include "platform/event_dispatcher.hpp"
#include "platform/loop.hpp"
#include "platform/service_state.hpp"

#include <optional>

namespace tamblor::gpu {
namespace {

struct State {
    std::optional<platform::TextureAtlas> atlas;
    platform::EventDispatcher listeners;
};

State& state() {
    // The holder is never deleted, so code that runs during program exit can still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

} // namespace

void AssetManagerGlobal::init() {
    State& s = state();
    // Replaces an earlier atlas, which ends references from `am`; a failed load leaves none.
    s.atlas.emplace("atlas/atlas.png", "atlas/atlas.xml");
    // Like any load, it reports on a later turn, once the caller has added its listener.
    platform::Loop::post([] { state().listeners.dispatchEvent(platform::Event::COMPLETE); });
}

void AssetManagerGlobal::addEventListener(std::string_view type, platform::Handler handler) {
    state().listeners.addEventListener(type, std::move(handler));
}

const platform::TextureAtlas& AssetManagerGlobal::am() {
    const State& s = state();
    if (!s.atlas) {
        throw platform::Error("AssetManagerGlobal.am() before init()");
    }
    return *s.atlas;
}

} // namespace tamblor::gpu
