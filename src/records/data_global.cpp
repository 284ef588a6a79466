/*
 * Holds the display scale and the scene root in one state object; the getters and setters reach it
 * through `state()`, so a getter returns what was last set.
 */
#include "records/data_global.hpp"

#include "platform/service_state.hpp"

namespace tamblor::records {
namespace {

struct State {
    double scale = 1;
    // A strong reference, which keeps the root alive while it is held here.
    std::shared_ptr<platform::Sprite> gpuRoot;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

} // namespace

double DataGlobal::scale() {
    return state().scale;
}

void DataGlobal::setScale(double scale) {
    state().scale = scale;
}

std::shared_ptr<platform::Sprite> DataGlobal::gpuRoot() {
    return state().gpuRoot;
}

void DataGlobal::setGpuRoot(const std::shared_ptr<platform::Sprite>& root) {
    state().gpuRoot = root;
}

} // namespace tamblor::records
