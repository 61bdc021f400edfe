// Script commands that steer the ad SDK stand-ins: fill or starve the network, complete or fail
// pending loads, close a shown ad, pay revenue, grant a reward; and the ad timeline expectation.
#include <map>

#include "ads/Adscaller.h"
#include "ads/MainAdsManagerController.h"
#include "app/FillWords.h"
#include "app/Host.h"
#include "platform/sdk/MediationStandIn.h"

namespace qzhost {
namespace {

sdk::MediationStandIn& M() {
    return sdk::MediationControl();
}

sdk::AdFormat ParseFormat(const std::string& s) {
    for (auto f : {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded, sdk::AdFormat::AppOpen,
                   sdk::AdFormat::Banner, sdk::AdFormat::MRec})
        if (s == sdk::AdFormatName(f)) return f;
    throw ScriptError("unknown ad format '" + s +
                      "' (interstitial, rewarded, app-open, banner, mrec)");
}

}  // namespace

QZ_HOST_COMMAND("ads",
                "ads fill|nofill|manual [all|FORMAT] [CODE]   how the mediation network answers "
                "loads (nofill fails them with CODE, default 204)",
                1, 3, [](CommandArgs& a) {
                    sdk::FillMode mode = ParseFillMode("ads", a.at(0));
                    // A third word is a failure code and makes sense only for loads that fail, so
                    // it is refused for fill and manual before it is stored.
                    if (a.args.size() > 2) {
                        if (mode != sdk::FillMode::NoFill)
                            throw ScriptError("ads takes a CODE only with nofill");
                        M().noFillCode = a.integer(2);
                    }
                    // ParseFormat is handed over so the shared helper can turn a format word into
                    // this network's own type; the second network's command passes its ParseKind
                    // in the same way.
                    ApplyFillTo(M(), mode, a.args.size() > 1 ? a.at(1) : "all", ParseFormat);
                });
QZ_HOST_COMMAND("ad-load", "ad-load FORMAT   the oldest pending load of FORMAT completes", 1, 1,
                [](CommandArgs& a) {
                    // A false result means there was no such load to complete. It stops the
                    // script, so later steps cannot rest on a load that was never requested.
                    if (!M().DeliverLoad(ParseFormat(a.at(0))))
                        throw ScriptError("no pending " + a.at(0) + " load");
                });
QZ_HOST_COMMAND("ad-fail", "ad-fail FORMAT CODE   the oldest pending load of FORMAT fails", 2, 2,
                [](CommandArgs& a) {
                    if (!M().FailLoad(ParseFormat(a.at(0)), a.integer(1)))
                        throw ScriptError("no pending " + a.at(0) + " load");
                });
QZ_HOST_COMMAND("ad-close", "ad-close   the full-screen ad on screen closes", 0, 0,
                [](CommandArgs&) {
                    if (!M().CloseAd()) throw ScriptError("no full-screen ad is on screen");
                });
QZ_HOST_COMMAND("ad-close-order",
                "ad-close-order resume-first|hidden-first   order of the app's return and the "
                "close event",
                1, 1, [](CommandArgs& a) {
                    // Sets only the order used for a later close; nothing closes here. Any other
                    // word throws with the order left as it was.
                    if (a.at(0) == "resume-first")
                        M().closeOrder = sdk::CloseOrder::ResumeFirst;
                    else if (a.at(0) == "hidden-first")
                        M().closeOrder = sdk::CloseOrder::HiddenFirst;
                    else
                        throw ScriptError("ad-close-order takes resume-first or hidden-first");
                });
QZ_HOST_COMMAND("ad-display-fail", "ad-display-fail CODE   the ad on screen fails to display", 1, 1,
                [](CommandArgs& a) {
                    if (!M().FailDisplay(a.integer(0)))
                        throw ScriptError("no full-screen ad is on screen");
                });
QZ_HOST_COMMAND("ad-revenue", "ad-revenue USD   the ad on screen reports its revenue", 1, 1,
                [](CommandArgs& a) {
                    if (!M().PayRevenue(a.number(0)))
                        throw ScriptError("no full-screen ad is on screen");
                });
QZ_HOST_COMMAND("ad-reward", "ad-reward   the rewarded ad on screen grants its reward", 0, 0,
                [](CommandArgs&) {
                    if (!M().GrantReward()) throw ScriptError("no rewarded ad is on screen");
                });
QZ_HOST_COMMAND("expect-ad", "expect-ad TEXT   an ad line containing TEXT is on the timeline", 1,
                -1, [](CommandArgs& a) {
                    // Searches with the rest of the command line, not just the first word, so TEXT
                    // may contain spaces.
                    if (!eng::E().trace.Contains(eng::TraceKind::Ad, a.rest))
                        throw ScriptError("no ad line containing '" + a.rest + "'");
                });
QZ_HOST_COMMAND("expect-no-ad", "expect-no-ad TEXT   no ad line containing TEXT is on the timeline",
                1, -1, [](CommandArgs& a) {
                    // Holds only for the timeline up to this moment. Put it after the step that
                    // might have written the line, since a later match is not noticed.
                    if (eng::E().trace.Contains(eng::TraceKind::Ad, a.rest))
                        throw ScriptError("an ad line contains '" + a.rest + "'");
                });

// A count of whole lines rather than a presence, for roads where the same call happens at several
// points ("interstitial load" must not count "interstitial loaded").
QZ_HOST_COMMAND("expect-ad-count", "expect-ad-count N TEXT   exactly N ad lines so far read TEXT",
                2, -1, [](CommandArgs& a) {
                    int want = a.integer(0);
                    // The rest of the line still starts with the count, so the text is cut behind
                    // the first place where that word occurs. For "2 interstitial load" this
                    // leaves " interstitial load", and the next step drops the leading space.
                    std::string text = a.rest.substr(a.rest.find(a.at(0)) + a.at(0).size());
                    text.erase(0, text.find_first_not_of(' '));
                    int got = 0;
                    for (auto& e : eng::E().trace.entries())
                        got += e.kind == eng::TraceKind::Ad && e.text == text ? 1 : 0;
                    // Too many lines fail as well as too few, so a count of 0 asserts that no ad
                    // line has exactly this text.
                    if (got != want)
                        throw ScriptError("expected " + std::to_string(want) + " ad lines with '" +
                                          text + "', found " + std::to_string(got));
                });

// Reaches the facade's ad points the way the game does, for scripts of roads not yet wired.
QZ_HOST_COMMAND("ad-point",
                "ad-point on_GP_AD|on_pause_AD|on_exit_AD|on_levelselection|show_AD_Video   call "
                "an ad point as the game would",
                1, 1, [](CommandArgs& a) {
                    // Member pointers let one lookup serve the four calls, which all take nothing
                    // and return nothing. A further point of that shape needs an entry here and
                    // its name in the help text.
                    static const std::map<std::string, void (Adscaller::*)()> points = {
                        {"on_GP_AD", &Adscaller::on_GP_AD},
                        {"on_pause_AD", &Adscaller::on_pause_AD},
                        {"on_exit_AD", &Adscaller::on_exit_AD},
                        {"on_levelselection", &Adscaller::on_levelselection}};
                    // Kept out of the table because it belongs to another object and returns a
                    // bool. The result is printed and not judged: false does not fail the script.
                    if (a.at(0) == "show_AD_Video") {
                        if (!MainAdsManagerController::instance)
                            throw ScriptError("the reward hand-off does not exist");
                        bool shown = MainAdsManagerController::instance->show_AD_Video();
                        a.host.Print(std::string("show_AD_Video: ") + (shown ? "true" : "false"));
                        return;
                    }
                    auto it = points.find(a.at(0));
                    // The name is checked before the facade, so a misspelt point is reported as
                    // such even when no facade exists.
                    if (it == points.end()) throw ScriptError("unknown ad point '" + a.at(0) + "'");
                    if (!Adscaller::instance) throw ScriptError("the ad facade does not exist");
                    eng::E().Op([&] { ((*Adscaller::instance).*(it->second))(); });
                });

}  // namespace qzhost
