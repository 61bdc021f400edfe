// The in-house promotion in the host: the picture the full-screen promotion shows, and the
// promotion image cache in the run's data folder.
#include <optional>
#include <sstream>

#include "ads/FullScreen_IntersController.h"
#include "ads/PromoCache.h"
#include "app/Host.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Ui.h"

namespace qzhost {
namespace {

struct ShownPicture {
    std::string package;
    int width = 0, height = 0;
};

// The picture of an active full-screen promotion whose raw image is on with a decoded texture.
std::optional<ShownPicture> PromotionPicture() {
    for (auto& c : eng::E().FindObjectsOfType<FullScreen_IntersController>()) {
        auto raw = c->gameObject().GetComponent<eng::RawImage>();
        if (raw && raw->enabled() && raw->texture)
            return ShownPicture{c->temp_addpackage, raw->texture.width, raw->texture.height};
    }
    return std::nullopt;
}

std::string Describe(const ShownPicture& p) {
    std::ostringstream os;
    os << p.package << " " << p.width << "x" << p.height;
    return os.str();
}

}  // namespace

QZ_HOST_SHOW_SECTION("promotion", [](std::ostream& os) {
    if (auto p = PromotionPicture()) os << "  promotion: " << Describe(*p) << '\n';
});

QZ_HOST_COMMAND("expect-promotion",
                "expect-promotion [PACKAGE]   the full-screen promotion shows a picture (of the "
                "app PACKAGE)",
                0, 1, [](CommandArgs& a) {
                    auto p = PromotionPicture();
                    if (!p) throw ScriptError("no promotion picture on view");
                    if (!a.args.empty() && p->package != a.at(0))
                        throw ScriptError("the promotion shows " + Describe(*p) + ", not " +
                                          a.at(0));
                });
QZ_HOST_COMMAND("expect-cached",
                "expect-cached PACKAGE icon|full   the promotion image cache holds a picture of "
                "the app PACKAGE of that kind",
                2, 2, [](CommandArgs& a) {
                    if (a.at(1) != "icon" && a.at(1) != "full")
                        throw ScriptError("expect-cached takes icon or full, not '" + a.at(1) +
                                          "'");
                    auto path = promo::CachePath(
                        a.at(0), a.at(1) == "icon" ? promo::kIconSuffix : promo::kFullScreenSuffix);
                    if (!path) throw ScriptError("no cache file for '" + a.at(0) + "'");
                    // Read only: an expectation leaves a damaged file where it is.
                    auto bytes = eng::Files::ReadAll(*path);
                    if (!bytes || !eng::DecodesAsImage(*bytes))
                        throw ScriptError("no cached picture at " + *path);
                });

}  // namespace qzhost
