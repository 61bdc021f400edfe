#include "content/Game.h"
#include "platform/Canvas.h"

namespace qzcontent {

void BuildGamePlayScene(eng::Scene& s) {
    s.Root("Canvas").AddComponent<eng::Canvas>();
}

}  // namespace qzcontent
