#pragma once
// A run in the start scene with distinct ad-unit ids for every banner and medium rectangle, both
// networks' stand-ins in manual mode, and readers for the views and the SDK calls.
#include <string>
#include <vector>

#include "AdFixture.h"
#include "platform/sdk/SecondNetworkStandIn.h"

class BannerFixture : public AdFixture {
  protected:
    static constexpr const char* kBannerUnit = "med-banner";
    static constexpr const char* kMRecUnit = "med-mrec";

    void SetUp() override {
        AdFixture::SetUp();
        AdIDs::BannerAdUnitId = kBannerUnit;
        AdIDs::MRecAdUnitId = kMRecUnit;
        AdIDs::Admobbanner1 = "second-b1";
        AdIDs::Admobbanner21 = "second-b2";
        AdIDs::AdmobRec1 = "second-mrec";
    }

    static sdk::second::SecondNetworkStandIn& S() { return sdk::second::SecondNetworkControl(); }
    using Pos = sdk::second::AdPosition;
    static constexpr sdk::second::ViewQuery kB1{sdk::second::ViewKind::Banner, Pos::BottomRight};
    static constexpr sdk::second::ViewQuery kB2{sdk::second::ViewKind::Banner, Pos::Top};
    static constexpr sdk::second::ViewQuery kRec{sdk::second::ViewKind::MRec, std::nullopt};

    // The second network's views as the stand-in holds them (null before the first request).
    static sdk::second::StandInBannerView* View(const std::shared_ptr<sdk::second::BannerView>& v) {
        return dynamic_cast<sdk::second::StandInBannerView*>(v.get());
    }
    static sdk::second::StandInBannerView* B1() { return View(AdmobMedAdscaller::bannerView1); }
    static sdk::second::StandInBannerView* B2() { return View(AdmobMedAdscaller::bannerView2); }
    static sdk::second::StandInBannerView* Rec() { return View(AdmobMedAdscaller::bannerRec1); }

    // Completes a pending second-network load and delivers its event.
    static void Load(const sdk::second::ViewQuery& q) {
        ASSERT_TRUE(S().DeliverLoad(q));
        eng::E().Frame();
    }
    static void Fail(const sdk::second::ViewQuery& q) {
        ASSERT_TRUE(S().FailLoad(q, 3, "No fill."));
        eng::E().Frame();
    }
    // The mediation banner / medium rectangle loads (after the facade created it).
    static void LoadMediation(sdk::AdFormat f) {
        ASSERT_TRUE(M().DeliverLoad(f));
        eng::E().Frame();
    }
    static bool MediationOnScreen(sdk::AdFormat f) {
        return M().viewOnScreen(f, f == sdk::AdFormat::Banner ? kBannerUnit : kMRecUnit);
    }

    // SDK calls recorded from the given index on.
    static std::vector<std::string> MediationCallsFrom(size_t from) {
        return {M().calls().begin() + static_cast<long>(from), M().calls().end()};
    }
    static std::vector<std::string> SecondCallsFrom(size_t from) {
        return {S().calls().begin() + static_cast<long>(from), S().calls().end()};
    }
};
