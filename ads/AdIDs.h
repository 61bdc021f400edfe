#pragma once
// The ad configuration: static settings read by every ad class and by the game's analytics gate.
// Every run starts from the defaults below; the configuration documents, the device profile and
// the ad callers overwrite them during the run. Ids and keys without a default stay unset
// (std::nullopt) until a document writes them, which is not the same as an empty text.
#include <optional>
#include <string>
#include <vector>

struct AdIDs {
    using Id = std::optional<std::string>;

    // Ad-unit ids and keys (written by the configuration reader).
    static Id InterstitialAdUnitId;
    static Id RewardedAdUnitId;
    static Id BannerAdUnitId;
    static Id MRecAdUnitId;
    static Id AppOpenAdUnitId;
    static Id Admobbanner1;
    static Id Admobbanner21;
    static Id AdmobRec1;
    static Id AdmobInt;
    static Id AdmobVd;
    static Id AppOpen1;
    static Id ApplovinKey;   // the mediation SDK key
    static Id Account_Name;  // publisher account of the more-apps store search

    // Timing numbers.
    static int Time_IntAd;  // seconds between gated interstitials (15)
    static int Time_OpnAd;  // running seconds before an interstitial may free an app-open (200)
    static int Num_OpnAd;   // how many interstitials per run may do so (3)
    static std::string Admob_RfTM1;  // second-network banner refresh, seconds as text ("54")

    // Format switches (true = on).
    static bool Check_AD_Int;
    static bool Check_AD_Vd;
    static bool Check_AD_Int_Admb;
    static bool Check_AD_Vd_Admb;
    static bool checkbanner;
    static bool checkbanner1;
    static bool checkbig_banner;
    static bool Check_AB;
    static bool checkbanner_st1;
    static bool checkbanner_st2;
    static bool checkopen_ad;
    static bool checkopen_ad1;
    static bool checkopen_ad_B_hide;
    static bool checkinter_connect;

    // Ad-point switches (true = that ad point is off).
    static bool checkFull_GP;
    static bool checkFull_Pause;
    static bool checkFull_Exit;
    static bool checkFull_LevelMain;
    static bool checkFull_SuccessFail;

    // Network choice and the all-ads-off switch.
    static bool AdmbOnly;
    static bool AdmbOnlyNew;
    static bool Ads_Purchase;

    // Run-time ad flags.
    static bool Check_FocusAd;  // the next return to the app is caused by an ad: no app-open ad
    static bool Once_SBan;
    static bool Once_Mrec;
    static bool Check_BanPosTop;
    static bool Check_BanPosBottom;

    // Analytics and remote configuration.
    static bool Check_Firebase;  // the analytics service is ready
    static bool Check_XML;
    static bool DebugLogs;  // verbose ad lines; nothing sets it

    // In-house promotion.
    static bool checkAdIcon;
    static std::vector<std::string> Iconlist;
    static std::vector<std::string> FullInst_list;
    static Id icon_linkKey;
    static Id fullinters_linkKey;
    static bool is_ParsingDone;  // the configuration chain has been read to its end
    static bool icon_firstload, icon_iterate, icon_loadercheck;
    static bool fullinters_firstload, fullinters_iterate, fullinters_loadercheck;

    // Carried by the configuration, read by no behaviour.
    static Id AdbDv, AdPrDv, AdQtDv;
    static bool AdbDvLogs;
    static bool checkbanner_st;
    static bool Check_T_Int, Check_T_Vd;
    static bool checkappopen_ornt;
    static bool Check_TwogbRam;

    // Back to the defaults (each new run).
    static void Reset();
};
