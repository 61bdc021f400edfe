// Script commands that steer the banner and medium-rectangle views of both ad networks: how the
// second network answers view loads, completing or failing a pending load, a view's payment and
// its full-screen content; a mediation view's payment; and expectations over the views on screen.
#include "app/BannerCommands.h"

#include <algorithm>
#include <map>

#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "app/FillWords.h"
#include "app/Host.h"
#include "platform/sdk/MediationStandIn.h"
#include "platform/sdk/SecondNetworkStandIn.h"

namespace qzhost {

// Mediation views come as pairs of format and unit, so each is looked up again for its position;
// second-network views carry their own kind and position. The wording is what expect-ad-view and
// expect-no-ad-view search, so changing it changes which scripts pass.
std::vector<std::string> AdViewsOnScreen() {
    std::vector<std::string> out;
    auto& m = sdk::MediationControl();
    for (auto& [format, unit] : m.ViewsOnScreen())
        out.push_back(std::string("mediation ") + sdk::AdFormatName(format) + " " +
                      sdk::AdViewPositionName(m.view(format, unit)->position));
    for (auto& v : sdk::second::SecondNetworkControl().OnScreen())
        out.push_back(std::string("second ") + sdk::second::ViewKindName(v->kind()) + " " +
                      sdk::second::PositionName(v->position()));
    return out;
}

namespace {

sdk::second::SecondNetworkStandIn& S() {
    return sdk::second::SecondNetworkControl();
}

// Accepts exactly the words that ViewKindName gives, so the kinds in commands and in the lines of
// AdViewsOnScreen stay the same.
sdk::second::ViewKind ParseKind(const std::string& s) {
    for (auto k : {sdk::second::ViewKind::Banner, sdk::second::ViewKind::MRec})
        if (s == sdk::second::ViewKindName(k)) return k;
    throw ScriptError("unknown view kind '" + s + "' (banner, mrec)");
}

sdk::second::AdPosition ParsePosition(const std::string& s) {
    using sdk::second::AdPosition;
    // Only the positions listed here can be named in a script; one added to the network must be
    // added here and to the message below.
    for (auto p : {AdPosition::Top, AdPosition::TopRight, AdPosition::Bottom,
                   AdPosition::BottomLeft, AdPosition::BottomRight})
        if (s == sdk::second::PositionName(p)) return p;
    throw ScriptError("unknown position '" + s +
                      "' (top, top-right, bottom, bottom-left, bottom-right)");
}

// KIND [POSITION] from the words at `kindAt` and `positionAt`.
sdk::second::ViewQuery Query(CommandArgs& a, size_t kindAt, size_t positionAt) {
    // The kind is required, the position optional. For "second-view-load banner" there is one word
    // and positionAt is 1, so the test 1 > 1 fails and `at` stays empty, leaving the position
    // open.
    sdk::second::ViewQuery q{ParseKind(a.at(kindAt)), std::nullopt};
    if (a.args.size() > positionAt) q.at = ParsePosition(a.at(positionAt));
    return q;
}

void Require(bool done, const std::string& what, CommandArgs& a) {
    if (!done) throw ScriptError("no " + what + " second-network " + a.at(0) + " view");
}

// Part of a line is enough: "second banner" matches at any position, while "second banner
// bottom-right" asks for one.
bool ViewOnScreen(const std::string& text) {
    auto views = AdViewsOnScreen();
    return std::any_of(views.begin(), views.end(),
                       [&](const std::string& v) { return v.find(text) != std::string::npos; });
}

}  // namespace

// Adds one line to what "show" prints, with the views joined by commas, or "(none)" when the
// screen has no ad view.
QZ_HOST_SHOW_SECTION("ad views", [](std::ostream& os) {
    std::string line;
    for (auto& v : AdViewsOnScreen())
        line += (line.empty() ? "" : ", ") + v;
    os << "  ad views: " << (line.empty() ? "(none)" : line) << '\n';
});

QZ_HOST_COMMAND("second-views",
                "second-views fill|nofill|manual [all|banner|mrec] [CODE]   how the second network "
                "answers view loads (nofill fails them with CODE, default 3)",
                1, 3, [](CommandArgs& a) {
                    sdk::FillMode mode = ParseFillMode("second-views", a.at(0));
                    // The code is checked against the mode before it is stored, as in the
                    // mediation network's command, and is likewise one value for both view kinds.
                    if (a.args.size() > 2) {
                        if (mode != sdk::FillMode::NoFill)
                            throw ScriptError("second-views takes a CODE only with nofill");
                        S().noFillCode = a.integer(2);
                    }
                    ApplyFillTo(S(), mode, a.args.size() > 1 ? a.at(1) : "all", ParseKind);
                });
QZ_HOST_COMMAND("second-view-load",
                "second-view-load banner|mrec [POSITION]   the oldest pending load of such a view "
                "completes",
                1, 2,
                [](CommandArgs& a) { Require(S().DeliverLoad(Query(a, 0, 1)), "pending", a); });
QZ_HOST_COMMAND("second-view-fail",
                "second-view-fail banner|mrec CODE [POSITION]   the oldest pending load of such a "
                "view fails",
                2, 3, [](CommandArgs& a) {
                    // CODE stands between the kind and the position here, so the position is word
                    // 2, not word 1 as in second-view-load.
                    Require(S().FailLoad(Query(a, 0, 2), a.integer(1), "Request failed."),
                            "pending", a);
                });
QZ_HOST_COMMAND("second-view-revenue",
                "second-view-revenue banner|mrec MICROS [POSITION]   a loaded view pays MICROS (a "
                "whole number from 0 to 2^63 - 1)",
                2, 3, [](CommandArgs& a) {
                    // The amount is read as a whole number and not through number(), whose double
                    // could not hold every value near 2^63 exactly.
                    Require(S().PayRevenue(Query(a, 0, 2), a.micros(1)), "loaded", a);
                });
QZ_HOST_COMMAND("second-view-open",
                "second-view-open banner|mrec [POSITION]   a loaded view opens full-screen content",
                1, 2,
                [](CommandArgs& a) { Require(S().OpenFullScreen(Query(a, 0, 1)), "loaded", a); });
QZ_HOST_COMMAND("second-view-close",
                "second-view-close banner|mrec [POSITION]   a view's full-screen content closes", 1,
                2,
                [](CommandArgs& a) { Require(S().CloseFullScreen(Query(a, 0, 1)), "loaded", a); });
QZ_HOST_COMMAND("ad-view-revenue",
                "ad-view-revenue banner|mrec USD   the mediation banner or medium rectangle pays",
                2, 2, [](CommandArgs& a) {
                    // The unit id is read from AdIDs when the command runs, so the payment is for
                    // the unit configured at that moment. The amount is in dollars, unlike the
                    // micros of second-view-revenue.
                    if (a.at(0) == "banner")
                        sdk::MediationControl().PayViewRevenue(
                            sdk::AdFormat::Banner, UnitOf(AdIDs::BannerAdUnitId), a.number(1));
                    else if (a.at(0) == "mrec")
                        sdk::MediationControl().PayViewRevenue(
                            sdk::AdFormat::MRec, UnitOf(AdIDs::MRecAdUnitId), a.number(1));
                    else
                        throw ScriptError("ad-view-revenue takes banner or mrec");
                });
QZ_HOST_COMMAND("expect-ad-view",
                "expect-ad-view TEXT   a banner or medium rectangle on screen reads TEXT "
                "(\"second banner bottom-right\")",
                1, -1, [](CommandArgs& a) {
                    if (!ViewOnScreen(a.rest))
                        throw ScriptError("no ad view on screen reads '" + a.rest + "'");
                });
QZ_HOST_COMMAND("expect-no-ad-view",
                "expect-no-ad-view TEXT   no banner or medium rectangle on screen reads TEXT", 1,
                -1, [](CommandArgs& a) {
                    // With no view on screen there is no line to match, so this passes for every
                    // TEXT, including a misspelt one.
                    if (ViewOnScreen(a.rest))
                        throw ScriptError("an ad view on screen reads '" + a.rest + "'");
                });

}  // namespace qzhost
