/*
 * Holds the single consent state and replaces it through a NewRunHook.
 */
#include "platform/sdk/Consent.h"

#include "platform/NewRun.h"

namespace sdk {

static ConsentStandIn g_consent;
static eng::NewRunHook resetConsent([] { g_consent = ConsentStandIn(); });

ConsentStandIn& Consent() {
    return g_consent;
}

}  // namespace sdk
