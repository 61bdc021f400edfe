#include "content/Game.h"
#include "platform/Canvas.h"

namespace qzcontent {

void BuildModeScene(eng::Scene& s) {
    s.Root("Mode");
}
// The in-house full-screen promotion, loaded additively over the current scene.
void BuildPromotionScene(eng::Scene& s) {
    s.Root("FullScreenPromotion").AddComponent<eng::Canvas>();
}

}  // namespace qzcontent
