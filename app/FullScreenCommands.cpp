// Script commands that steer the second network's full-screen ads (interstitial, rewarded,
// app-open): fill or starve the network, complete or fail pending loads, close a shown ad or make
// the next show fail, pay a value, grant a reward. Their calls read "ad: second network ...".
#include <map>

#include "app/FillWords.h"
#include "app/Host.h"
#include "platform/sdk/SecondNetworkFullScreenStandIn.h"

namespace qzhost {
namespace {

using sdk::second::FullScreenFormat;

sdk::second::SecondNetworkFullScreenStandIn& S() {
    return sdk::second::FullScreenControl();
}

// The accepted words come from FullScreenFormatName; the list in the error text is separate and
// has to be kept in step by hand.
FullScreenFormat ParseFormat(const std::string& s) {
    for (auto f :
         {FullScreenFormat::Interstitial, FullScreenFormat::Rewarded, FullScreenFormat::AppOpen})
        if (s == sdk::second::FullScreenFormatName(f)) return f;
    throw ScriptError("unknown second-network format '" + s +
                      "' (interstitial, rewarded, app-open)");
}

sdk::second::PrecisionType ParsePrecision(const std::string& s) {
    using P = sdk::second::PrecisionType;
    for (auto p : {P::Unknown, P::Estimated, P::PublisherProvided, P::Precise})
        if (s == sdk::second::PrecisionName(p)) return p;
    throw ScriptError("unknown precision '" + s +
                      "' (Unknown, Estimated, PublisherProvided, Precise)");
}

// Turns a false result into a script failure, so a close or a payment with no ad on screen stops
// the script.
void OnScreen(bool done) {
    if (!done) throw ScriptError("no second-network full-screen ad is on screen");
}

}  // namespace

QZ_HOST_COMMAND("second-ads",
                "second-ads fill|nofill|manual [all|FORMAT]   how the second network answers "
                "full-screen loads",
                1, 2, [](CommandArgs& a) {
                    // Without a second word the mode goes to all formats: "second-ads nofill" acts
                    // as "second-ads nofill all". ApplyFillTo takes "all" itself, so ParseFormat
                    // sees only other words.
                    ApplyFillTo(S(), ParseFillMode("second-ads", a.at(0)),
                                a.args.size() > 1 ? a.at(1) : "all", ParseFormat);
                });
QZ_HOST_COMMAND("second-ad-load", "second-ad-load FORMAT   the oldest pending load completes", 1, 1,
                [](CommandArgs& a) {
                    if (!S().DeliverLoad(ParseFormat(a.at(0))))
                        throw ScriptError("no pending second-network " + a.at(0) + " load");
                });
QZ_HOST_COMMAND("second-ad-fail",
                "second-ad-fail FORMAT [CODE]   the oldest pending load fails (default: no fill)",
                1, 2, [](CommandArgs& a) {
                    // A copy, so a code given for this load leaves the default error as it is for
                    // later ones.
                    sdk::second::AdError error = S().noFill;
                    // A code replaces the whole default error, text included: "second-ad-fail
                    // rewarded 3" gives code 3 with the text "Error 3".
                    if (a.args.size() > 1) error = {a.integer(1), "Error " + a.at(1)};
                    if (!S().FailLoad(ParseFormat(a.at(0)), error))
                        throw ScriptError("no pending second-network " + a.at(0) + " load");
                });
QZ_HOST_COMMAND("second-ad-close", "second-ad-close   the second-network ad on screen closes", 0, 0,
                [](CommandArgs&) { OnScreen(S().CloseAd()); });
QZ_HOST_COMMAND("second-ad-show-fail",
                "second-ad-show-fail CODE   the next second-network show fails with CODE", 1, 1,
                [](CommandArgs& a) {
                    // The text keeps the word as typed while the code is converted: "7.0" gives
                    // code 7 and "Error 7.0".
                    S().FailNextShow({a.integer(0), "Error " + a.at(0)});
                });
QZ_HOST_COMMAND("second-ad-paid",
                "second-ad-paid MICROS [CURRENCY] [PRECISION]   the ad on screen pays MICROS (a "
                "whole number from 0 to 2^63 - 1; USD, Precise)",
                1, 3, [](CommandArgs& a) {
                    sdk::second::AdValue value;
                    value.micros = a.micros(0);
                    // The optional words go by position, so a precision can be given only after a
                    // currency, as in "second-ad-paid 1500000 EUR Estimated". The currency is
                    // passed on as typed.
                    value.currencyCode = a.args.size() > 1 ? a.at(1) : "USD";
                    value.precision = a.args.size() > 2 ? ParsePrecision(a.at(2))
                                                        : sdk::second::PrecisionType::Precise;
                    // Comes after all parsing, so a bad amount or precision fails the command
                    // before anything is paid.
                    OnScreen(S().Pay(value));
                });
QZ_HOST_COMMAND("second-ad-reward",
                "second-ad-reward   the second-network rewarded ad on screen grants its reward", 0,
                0, [](CommandArgs&) {
                    // Has its own message because OnScreen's would mislead: another kind of ad may
                    // be on screen with no reward to grant.
                    if (!S().GrantReward())
                        throw ScriptError("no second-network rewarded ad is on screen");
                });

}  // namespace qzhost
