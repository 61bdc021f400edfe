#include "content/Game.h"

namespace qzcontent {

void BuildModeScene(eng::Scene& s) {
    s.Root("Mode");
}
void BuildPromotionScene(eng::Scene& s) {
    s.Root("FullScreenPromotion");
}

}  // namespace qzcontent
