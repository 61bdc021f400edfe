// Script commands for the device a run claims (model, GPU, memory, whether the platform's memory
// query works), for the store's in-app review outcomes, and a drive into an auto-mover.
#include <optional>

#include "app/DriveCommands.h"
#include "app/Host.h"
#include "platform/NewRun.h"
#include "platform/Vehicle.h"
#include "platform/sdk/InAppReview.h"

namespace qzhost {
namespace {

// What the script claimed; kept by the host across restarts, since the device profile reads the
// device when the start scene is built.
struct DeviceClaims {
    // An empty optional means the script claimed nothing for that property, and the engine's own
    // value is then left alone.
    std::optional<std::string> model, gpu;
    std::optional<int> memoryMB;
    std::optional<bool> memoryQueryFails;
};
// Defined before the hook below, so within this file it is constructed first and is ready whenever
// the hook runs.
DeviceClaims g_claims;

// Copies only the claims that are set. It runs both from the device command and at each engine
// boot, and repeating it is harmless because it assigns the same values again.
void ApplyClaims() {
    eng::Device& d = eng::E().device;
    if (g_claims.model) d.model = *g_claims.model;
    if (g_claims.gpu) d.gpuName = *g_claims.gpu;
    if (g_claims.memoryMB) d.systemMemoryMB = *g_claims.memoryMB;
    if (g_claims.memoryQueryFails) d.memoryQueryFails = *g_claims.memoryQueryFails;
}
// Every boot of the engine, the host's restarts included, starts with the claimed device.
eng::NewRunHook applyClaims(ApplyClaims);

// "ok" is dealt with before the SDK's parser, which is asked only about the error names. A text it
// does not accept stops the command, so a misspelt outcome is not taken for success.
sdk::ReviewError ParseOutcome(const std::string& text) {
    sdk::ReviewError e{};
    if (text == "ok") return sdk::ReviewError::NoError;
    if (!sdk::ParseReviewError(text, e))
        throw ScriptError("unknown review outcome '" + text +
                          "' (ok, ServiceUnavailable, NetworkError, InvalidRequest, Internal)");
    return e;
}

}  // namespace

QZ_HOST_COMMAND("device",
                "device model|gpu TEXT | memory MB | memory-query ok|fail   the device this run "
                "claims; the device profile reads it at the next start (restart)",
                2, -1, [](CommandArgs& a) {
                    const std::string& what = a.at(0);
                    // Takes everything after the first word, so a name of several words keeps its
                    // inner spaces: "gpu Foo 740 MP" leaves " Foo 740 MP", and the next step drops
                    // the leading space. The first hit of `what` is the first word itself, since
                    // nothing but spacing can stand before it.
                    std::string value = a.rest.substr(a.rest.find(what) + what.size());
                    value.erase(0, value.find_first_not_of(' '));
                    if (what == "model") {
                        g_claims.model = value;
                    } else if (what == "gpu") {
                        g_claims.gpu = value;
                    } else if ((what == "memory" || what == "memory-query") && a.args.size() != 2) {
                        // This test has to precede the two branches it guards: the number is read
                        // from the second word alone, so extra words after it would otherwise be
                        // ignored without notice.
                        throw ScriptError("device " + what + " takes one value, not '" + value +
                                          "'");
                    } else if (what == "memory") {
                        int mb = a.integer(1);
                        // Thrown before the claim is stored, so a rejected count leaves an earlier
                        // one in force.
                        if (mb <= 0) throw ScriptError("device memory takes a positive MB count");
                        g_claims.memoryMB = mb;
                    } else if (what == "memory-query" && (value == "ok" || value == "fail")) {
                        // "ok" stores an explicit false rather than clearing the claim, so it
                        // undoes an earlier "fail" on the running device as well as at later
                        // boots.
                        g_claims.memoryQueryFails = value == "fail";
                    } else {
                        // Also reached by memory-query with a value other than ok or fail.
                        throw ScriptError(
                            "device takes model, gpu, memory or memory-query ok|fail");
                    }
                    // Writes the claims to the running engine at once; the boot hook repeats this
                    // after a restart.
                    ApplyClaims();
                });

QZ_HOST_COMMAND("review",
                "review request|launch ok|ERROR   how the store's review service answers the "
                "next requests or launches (ERROR: ServiceUnavailable, NetworkError, ...)",
                2, 2, [](CommandArgs& a) {
                    sdk::InAppReviewStandIn& s = sdk::InAppReviewControl();
                    sdk::ReviewError e = ParseOutcome(a.at(1));
                    // Stays empty for "ok", so the assignment below also wipes an error that an
                    // earlier review command set.
                    std::optional<sdk::ReviewError> outcome;
                    if (e != sdk::ReviewError::NoError) outcome = e;
                    if (a.at(0) == "request")
                        s.requestOutcome = outcome;
                    else if (a.at(0) == "launch")
                        s.launchOutcome = outcome;
                    else
                        throw ScriptError("review takes request or launch, not '" + a.at(0) + "'");
                });

// A drive into an auto-mover ends when the mover takes the wheel, which a plain drive-to
// reports as the vehicle stopping short.
QZ_HOST_COMMAND("drive-into-mover",
                "drive-into-mover NAME [SECONDS]   drive the active vehicle into the auto-mover "
                "NAME until the mover takes it over, within SECONDS of real time (default 60, at "
                "most 3600)",
                1, 2, [](CommandArgs& a) {
                    double limit = DriveLimit(a);
                    auto car = eng::CarController::Active();
                    if (!car) throw ScriptError("drive-into-mover: no active vehicle to drive");
                    // The vehicle and its body are fetched before the drive, so the check
                    // afterwards looks at this same vehicle, whichever one is active by then.
                    auto body = car->gameObject().GetComponent<eng::Rigidbody>();
                    std::string error = DriveTo(a.at(0), limit);
                    // Taken over means that the controller is switched off and the body is
                    // kinematic. Both references are tested again because the drive runs the game
                    // and either object may be gone afterwards.
                    bool taken = car && !car->enabled() && body && body->isKinematic;
                    // The drive's own error is dropped when the mover has the vehicle, since a
                    // takeover can look like a failed drive. Without a takeover even an error-free
                    // drive fails the command.
                    if (!taken)
                        throw ScriptError("drive-into-mover " + a.at(0) + ": " +
                                          (error.empty() ? "the vehicle reached it but no mover "
                                                           "took it over"
                                                         : error));
                });

}  // namespace qzhost
