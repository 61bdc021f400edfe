/*
 * Hands the resource registry on to free roam, which registers the drivable vehicles.
 */
#include "content/Game.h"
#include "content/OpenWorldContent.h"

namespace qzcontent {

void RegisterResources(eng::Resources& r) {
    RegisterOpenWorldResources(r);
}

}  // namespace qzcontent
