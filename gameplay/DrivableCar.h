#pragma once
// Data of a drivable vehicle: its vehicle and colour indices (read in free roam) and what a hit
// on traffic shows: a blast effect and a thrown prop.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Resources.h"

class DrivableCar : public eng::Component {
  public:
    int Index = 0;                        // the vehicle to load and to remember
    int Colour = 0;                       // its colour
    eng::Ref<eng::Object> Blust_Paticle;  // blast effect, shown for 1 s of game time
    eng::Template Prefab;                 // prop thrown at a traffic hit; may carry a body
    eng::Ref<eng::Object> Pos;            // where the prop appears; required with Prefab
    eng::Vec3 Force{0, 0, 0};             // impulse given to the prop's body
};
