/*
 * Defines the shared ad settings and puts them in their starting state. Reset is the one place
 * that gives the defaults; it runs once during static initialisation and again through the new-run
 * hook, so values written by one run do not reach the next. The icon loader and the icon panel
 * read the lists and flags held here, and the loader writes its progress back into them.
 */
#include "ads/AdIDs.h"

#include "platform/NewRun.h"

// Statics of one source file are initialised from top to bottom, so these definitions must stay
// above adIDsDefaulted; otherwise Reset could write to strings and vectors that are not
// constructed yet.
AdIDs::Id AdIDs::InterstitialAdUnitId, AdIDs::RewardedAdUnitId, AdIDs::BannerAdUnitId,
    AdIDs::MRecAdUnitId, AdIDs::AppOpenAdUnitId, AdIDs::Admobbanner1, AdIDs::Admobbanner21,
    AdIDs::AdmobRec1, AdIDs::AdmobInt, AdIDs::AdmobVd, AdIDs::AppOpen1, AdIDs::ApplovinKey,
    AdIDs::Account_Name;
int AdIDs::Time_IntAd, AdIDs::Time_OpnAd, AdIDs::Num_OpnAd;
std::string AdIDs::Admob_RfTM1;
bool AdIDs::Check_AD_Int, AdIDs::Check_AD_Vd, AdIDs::Check_AD_Int_Admb, AdIDs::Check_AD_Vd_Admb,
    AdIDs::checkbanner, AdIDs::checkbanner1, AdIDs::checkbig_banner, AdIDs::Check_AB,
    AdIDs::checkbanner_st1, AdIDs::checkbanner_st2, AdIDs::checkopen_ad, AdIDs::checkopen_ad1,
    AdIDs::checkopen_ad_B_hide, AdIDs::checkinter_connect;
bool AdIDs::checkFull_GP, AdIDs::checkFull_Pause, AdIDs::checkFull_Exit, AdIDs::checkFull_LevelMain,
    AdIDs::checkFull_SuccessFail;
bool AdIDs::AdmbOnly, AdIDs::AdmbOnlyNew, AdIDs::Ads_Purchase;
bool AdIDs::Check_FocusAd, AdIDs::Once_SBan, AdIDs::Once_Mrec, AdIDs::Check_BanPosTop,
    AdIDs::Check_BanPosBottom;
bool AdIDs::Check_Firebase, AdIDs::Check_XML, AdIDs::DebugLogs;
bool AdIDs::checkAdIcon;
std::vector<std::string> AdIDs::Iconlist, AdIDs::FullInst_list;
AdIDs::Id AdIDs::icon_linkKey, AdIDs::fullinters_linkKey;
bool AdIDs::is_ParsingDone, AdIDs::icon_firstload, AdIDs::icon_iterate, AdIDs::icon_loadercheck,
    AdIDs::fullinters_firstload, AdIDs::fullinters_iterate, AdIDs::fullinters_loadercheck;
AdIDs::Id AdIDs::AdbDv, AdIDs::AdPrDv, AdIDs::AdQtDv;
bool AdIDs::AdbDvLogs, AdIDs::checkbanner_st, AdIDs::Check_T_Int, AdIDs::Check_T_Vd,
    AdIDs::checkappopen_ornt, AdIDs::Check_TwogbRam;

// Settings are named one by one, so a new static member needs an entry here as well as a
// definition above. A bool left out would start as false but keep the last run's value after a new
// run.
void AdIDs::Reset() {
    for (Id* id : {&InterstitialAdUnitId, &RewardedAdUnitId, &BannerAdUnitId, &MRecAdUnitId,
                   &AppOpenAdUnitId, &Admobbanner1, &Admobbanner21, &AdmobRec1, &AdmobInt, &AdmobVd,
                   &AppOpen1, &ApplovinKey, &Account_Name, &icon_linkKey, &fullinters_linkKey,
                   &AdbDv, &AdPrDv, &AdQtDv})
        id->reset();
    Time_IntAd = 15;
    Time_OpnAd = 200;
    Num_OpnAd = 3;
    // Kept as text and parsed when a banner count begins; ParseWholeNumber throws on text that is
    // not a whole number.
    Admob_RfTM1 = "54";
    for (bool* on : {&Check_AD_Int, &Check_AD_Vd, &Check_AD_Int_Admb, &Check_AD_Vd_Admb,
                     &checkbanner, &checkbanner1, &checkbig_banner, &Check_AB, &checkbanner_st1,
                     &checkbanner_st2, &checkopen_ad, &checkopen_ad1, &checkopen_ad_B_hide,
                     &checkbanner_st, &Check_T_Int, &Check_T_Vd, &checkappopen_ornt})
        *on = true;
    // Both loadercheck flags must go back to false: one still true from an earlier run would let
    // FinishWhenBothDone destroy the loader while that list is still being downloaded.
    for (bool* off : {&checkinter_connect,
                      &checkFull_GP,
                      &checkFull_Pause,
                      &checkFull_Exit,
                      &checkFull_LevelMain,
                      &checkFull_SuccessFail,
                      &AdmbOnly,
                      &AdmbOnlyNew,
                      &Ads_Purchase,
                      &Check_FocusAd,
                      &Once_SBan,
                      &Once_Mrec,
                      &Check_BanPosTop,
                      &Check_BanPosBottom,
                      &Check_Firebase,
                      &Check_XML,
                      &DebugLogs,
                      &checkAdIcon,
                      &is_ParsingDone,
                      &icon_firstload,
                      &icon_iterate,
                      &icon_loadercheck,
                      &fullinters_firstload,
                      &fullinters_iterate,
                      &fullinters_loadercheck,
                      &AdbDvLogs,
                      &Check_TwogbRam})
        *off = false;
    Iconlist.clear();
    FullInst_list.clear();
}

// The defaults hold from program start as well as after each new-run reset.
static const bool adIDsDefaulted = (AdIDs::Reset(), true);
static eng::NewRunHook resetAdIDs([] { AdIDs::Reset(); });
