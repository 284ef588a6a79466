#include "records/data_global.hpp"

namespace tamblor::records {
namespace {

double g_scale = 1;
std::shared_ptr<platform::Sprite> g_gpuRoot;

} // namespace

double DataGlobal::scale() {
    return g_scale;
}

void DataGlobal::setScale(double scale) {
    g_scale = scale;
}

std::shared_ptr<platform::Sprite> DataGlobal::gpuRoot() {
    return g_gpuRoot;
}

void DataGlobal::setGpuRoot(const std::shared_ptr<platform::Sprite>& root) {
    g_gpuRoot = root;
}

} // namespace tamblor::records
