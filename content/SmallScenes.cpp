#include "ads/FullScreen_IntersController.h"
#include "content/Game.h"
#include "platform/Canvas.h"
#include "platform/Ui.h"

namespace qzcontent {

// The in-house full-screen promotion, loaded additively over the current scene: the picture
// (its controller, its raw image and its click area) and, beside it, the close button, which
// stays when a failed download switches the picture off.
void BuildPromotionScene(eng::Scene& s) {
    eng::Object& root = s.Root("FullScreenPromotion");
    root.AddComponent<eng::Canvas>().sortingOrder = 90;
    eng::Object& picture = root.CreateChild("PromotionPicture");
    picture.AddComponent<eng::RawImage>();
    auto controller =
        picture.AddComponent<FullScreen_IntersController>().self<FullScreen_IntersController>();
    picture.AddComponent<eng::Button>().onClick.Bind(
        controller, &FullScreen_IntersController::on_ClickAdButton);
    root.CreateChild("PromotionClose")
        .AddComponent<eng::Button>()
        .onClick.Bind(controller, &FullScreen_IntersController::on_CloseButton);
}

}  // namespace qzcontent
