#include "content/Game.h"

namespace qzcontent {

void RegisterResources(eng::Resources&) {}

}  // namespace qzcontent
