/*
 * Logs each SDK call, keeps the impressions and the last key and configuration for inspection, and
 * answers Initialize through a posted callback.
 */
#include "platform/sdk/RevenueStandIn.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk {

namespace {
std::unique_ptr<RevenueStandIn> g_revenue;
// Replaces the object, so a reference kept from RevenueControl() in an earlier run dangles.
eng::NewRunHook resetRevenue([] { g_revenue = std::make_unique<RevenueStandIn>(); });
}  // namespace

RevenueSdk& Revenue() {
    return RevenueControl();
}

RevenueStandIn& RevenueControl() {
    // Covers a caller that comes before the reset hook has built the object.
    if (!g_revenue) g_revenue = std::make_unique<RevenueStandIn>();
    return *g_revenue;
}

void RevenueStandIn::Record(const std::string& call) {
    calls_.push_back(call);
    if (eng::Engine::Running()) eng::E().trace.Add(eng::TraceKind::Ad, call);
}

void RevenueStandIn::PreInitialize(const std::string& appKey) {
    appKey_ = appKey;
    Record("revenue preinit");
}

void RevenueStandIn::Initialize(const std::string& appKey, const RevenueConfig& config,
                                std::function<void(int)> done) {
    appKey_ = appKey;
    config_ = config;
    Record("revenue init");
    // Copied now, so changing initResultCode after this call does not alter an answer already
    // posted.
    int code = initResultCode;
    if (done) eng::E().Post([done, code] { done(code); });
}

void RevenueStandIn::TrackAdImpression(const RevenueImpression& impression) {
    impressions_.push_back(impression);
    Record("revenue impression " + std::to_string(impression.adType));
}

}  // namespace sdk
