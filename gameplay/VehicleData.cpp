/*
 * Decides whether a slot joins the level start; an active slot without a template does not.
 */
#include "gameplay/VehicleData.h"

bool VehicleData::TakesPart() const {
    return isActive && static_cast<bool>(playerPrefab);
}
