// The ad configuration's defaults and the build settings behind the SDK keys.
#include <cstdlib>
#include <optional>

#include "AdFixture.h"
#include "ads/AdSettings.h"

namespace {

// Boots twice with no Shutdown between: the first boot gives a run whose flags can be changed, and
// the second has to bring every one of them back. Defaults that came only from static
// initialisation would fail here.
TEST(AdConfiguration, EverySwitchAndFlagStartsAtItsDefault) {
    eng::Engine::Boot();
    struct Flag {
        const char* name;
        bool* field;
        bool on;
    };
    // Each row ties a flag's name, for failure messages, to its address and its expected default.
    // The loops below reach a flag only through its row, so a new flag is not checked until it
    // gets one.
    const Flag flags[] = {
        {"Check_AD_Int", &AdIDs::Check_AD_Int, true},
        {"Check_AD_Vd", &AdIDs::Check_AD_Vd, true},
        {"Check_AD_Int_Admb", &AdIDs::Check_AD_Int_Admb, true},
        {"Check_AD_Vd_Admb", &AdIDs::Check_AD_Vd_Admb, true},
        {"checkbanner", &AdIDs::checkbanner, true},
        {"checkbanner1", &AdIDs::checkbanner1, true},
        {"checkbig_banner", &AdIDs::checkbig_banner, true},
        {"Check_AB", &AdIDs::Check_AB, true},
        {"checkbanner_st1", &AdIDs::checkbanner_st1, true},
        {"checkbanner_st2", &AdIDs::checkbanner_st2, true},
        {"checkopen_ad", &AdIDs::checkopen_ad, true},
        {"checkopen_ad1", &AdIDs::checkopen_ad1, true},
        {"checkopen_ad_B_hide", &AdIDs::checkopen_ad_B_hide, true},
        {"checkbanner_st", &AdIDs::checkbanner_st, true},
        {"Check_T_Int", &AdIDs::Check_T_Int, true},
        {"Check_T_Vd", &AdIDs::Check_T_Vd, true},
        {"checkappopen_ornt", &AdIDs::checkappopen_ornt, true},
        {"checkinter_connect", &AdIDs::checkinter_connect, false},
        {"checkFull_GP", &AdIDs::checkFull_GP, false},
        {"checkFull_Pause", &AdIDs::checkFull_Pause, false},
        {"checkFull_Exit", &AdIDs::checkFull_Exit, false},
        {"checkFull_LevelMain", &AdIDs::checkFull_LevelMain, false},
        {"checkFull_SuccessFail", &AdIDs::checkFull_SuccessFail, false},
        {"AdmbOnly", &AdIDs::AdmbOnly, false},
        {"AdmbOnlyNew", &AdIDs::AdmbOnlyNew, false},
        {"Ads_Purchase", &AdIDs::Ads_Purchase, false},
        {"Check_FocusAd", &AdIDs::Check_FocusAd, false},
        {"Once_SBan", &AdIDs::Once_SBan, false},
        {"Once_Mrec", &AdIDs::Once_Mrec, false},
        {"Check_BanPosTop", &AdIDs::Check_BanPosTop, false},
        {"Check_BanPosBottom", &AdIDs::Check_BanPosBottom, false},
        {"Check_Firebase", &AdIDs::Check_Firebase, false},
        {"Check_XML", &AdIDs::Check_XML, false},
        {"DebugLogs", &AdIDs::DebugLogs, false},
        {"checkAdIcon", &AdIDs::checkAdIcon, false},
        {"is_ParsingDone", &AdIDs::is_ParsingDone, false},
        {"icon_firstload", &AdIDs::icon_firstload, false},
        {"icon_iterate", &AdIDs::icon_iterate, false},
        {"icon_loadercheck", &AdIDs::icon_loadercheck, false},
        {"fullinters_firstload", &AdIDs::fullinters_firstload, false},
        {"fullinters_iterate", &AdIDs::fullinters_iterate, false},
        {"fullinters_loadercheck", &AdIDs::fullinters_loadercheck, false},
        {"AdbDvLogs", &AdIDs::AdbDvLogs, false},
        {"Check_TwogbRam", &AdIDs::Check_TwogbRam, false},
    };
    // Every flag gets the opposite of its expected value, so one that the next boot leaves alone
    // is caught: Check_AD_Int goes to false and must be true again, DebugLogs goes to true and
    // must be false again.
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        *f.field = !f.on;
    }
    eng::Engine::Boot();  // a new run
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(*f.field, f.on);
    }
    // These ids must hold no value at all after a boot, which is not the same as holding an empty
    // text.
    for (const AdIDs::Id* id :
         {&AdIDs::RewardedAdUnitId, &AdIDs::BannerAdUnitId, &AdIDs::MRecAdUnitId,
          &AdIDs::AppOpenAdUnitId, &AdIDs::Admobbanner1, &AdIDs::Admobbanner21, &AdIDs::AdmobRec1,
          &AdIDs::AdmobInt, &AdIDs::AdmobVd, &AdIDs::AppOpen1, &AdIDs::icon_linkKey,
          &AdIDs::fullinters_linkKey})
        EXPECT_EQ(*id, std::nullopt);
    EXPECT_TRUE(AdIDs::FullInst_list.empty());
    eng::Engine::Shutdown();
}

// The SDK keys a release build carries are settings: the built-in value unless the environment
// supplies one at start-up. Neither key reaches the timeline or the log.
TEST(AdSettingsKeys, BuiltInUnlessSuppliedAndNeverWrittenOut) {
    // The supplied keys have the same shape as the built-in ones checked below, 86 characters and
    // 16 lower-case hex digits.
    const std::string suppliedMediation(86, 'K');
    const std::string suppliedRevenue = "fedcba9876543210";
    // The built-in pass comes first and needs both variables to be absent from the environment the
    // test was started with, because they are unset only at the end of a pass.
    for (bool supplied : {false, true}) {
        SCOPED_TRACE(supplied);
        if (supplied) {
            // Has to happen before Boot, as the keys are picked up at start-up; the final 1 makes
            // setenv replace a value that already exists.
            setenv("QZ_MEDIATION_SDK_KEY", suppliedMediation.c_str(), 1);
            setenv("QZ_REVENUE_APP_KEY", suppliedRevenue.c_str(), 1);
        }
        eng::Engine::Boot();
        qzcontent::InstallGame(eng::E());
        eng::E().LoadSceneNow(0);
        // Set after Boot, which puts the flag back to false, so that the search below also covers
        // what is logged with debug logs on.
        AdIDs::DebugLogs = true;
        // By the fixture's notes the facade starts its SDKs in frame 3 and the initialised event
        // arrives in frame 4, so after four frames both keys can be read back.
        eng::E().Frames(4);
        const std::string mediationKey = sdk::MediationControl().sdkKey();
        const std::string revenueKey = sdk::RevenueControl().appKey();
        if (supplied) {
            EXPECT_EQ(mediationKey, suppliedMediation);
            EXPECT_EQ(revenueKey, suppliedRevenue);
        } else {
            // The built-in keys are checked by length and alphabet alone, which keeps their values
            // out of the test.
            EXPECT_EQ(mediationKey.size(), 86u);
            EXPECT_EQ(mediationKey.find_first_not_of(
                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
                      std::string::npos);
            EXPECT_EQ(revenueKey.size(), 16u);
            EXPECT_EQ(revenueKey.find_first_not_of("0123456789abcdef"), std::string::npos);
        }
        // Ad lines and log lines are kinds of entry in the same trace, so one loop covers both. It
        // looks for the key anywhere inside a text, not just for a text equal to it.
        for (const auto& e : eng::E().trace.entries()) {
            EXPECT_EQ(e.text.find(mediationKey), std::string::npos) << e.text;
            EXPECT_EQ(e.text.find(revenueKey), std::string::npos) << e.text;
        }
        // Keeps the supplied keys from reaching later tests in the same process. A failed EXPECT
        // does not leave the loop body, so this still runs then; unsetting a name that was not
        // set, as in the first pass, does nothing.
        unsetenv("QZ_MEDIATION_SDK_KEY");
        unsetenv("QZ_REVENUE_APP_KEY");
        eng::Engine::Shutdown();
    }
}

}  // namespace
