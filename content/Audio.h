#pragma once
// The audio manager object as it sits in a scene: two sources and the five clips.
#include "platform/Engine.h"

namespace qzcontent {
eng::Object& AddAudioManager(eng::Scene& s);
}
