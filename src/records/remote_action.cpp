/*
 * Copies an action out of a JSON object and renders it as text with `status` first, on a second
 * line below the heading.
 */
#include "records/remote_action.hpp"

#include "framework/json_value.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::records {

// Assigns all five fields on every call, whatever the object holds, so it replaces the previous
// action rather than merging into it.
void RemoteAction::update(const nlohmann::json& object) {
    id_weapon = framework::textField(object, "id_weapon");
    angle = framework::realField(object, "angle");
    power = framework::realField(object, "power");
    nbsec = framework::intField(object, "nbsec");
    status = framework::textField(object, "status");
}

std::string RemoteAction::toString() const {
    return "RemoteAction : \nstatus : " + status + ", id_weapon : " + id_weapon +
           ", angle : " + platform::numberToText(angle) + ", power : " + platform::numberToText(power) +
           ", nbsec : " + std::to_string(nbsec);
}

} // namespace tamblor::records
