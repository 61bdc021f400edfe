#pragma once
// The work parts of the level vehicles, added after the common child layout (from child 5 on),
// each with the tool component that moves it. The tools bind themselves to the gameplay
// screen's buttons by name when the vehicle starts.
#include "platform/Object.h"

namespace qzcontent {

// Dozer: blade pivot "Blade" (animated by the "Tractor" contact), the road it breaks and the
// cab camera "DriverView".
void AddBladeParts(eng::Object& root);
// Excavator: arm pivot "Arm" (animated by "press") and the bucket the digger button animates.
void AddArmParts(eng::Object& root);
// Mixer: drum pivot "Drum", its water, and the chute the "DrumTruck" contact animates.
void AddDrumParts(eng::Object& root);
// Forklift: the fork.
void AddForkParts(eng::Object& root);
// Loader: the sweeping brush.
void AddBrushParts(eng::Object& root);
// Sedan: what a traffic hit shows: the blast and the thrown cone.
void AddTrafficKit(eng::Object& root);

}  // namespace qzcontent
