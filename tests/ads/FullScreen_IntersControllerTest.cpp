// The in-house full-screen promotion scene: which cached picture it shows, when it unloads itself,
// a failed or undecodable download, and its close and click.
#include <gtest/gtest.h>

#include <algorithm>

#include "PromoFixture.h"
#include "ads/FullScreen_IntersController.h"
#include "platform/Image.h"

namespace {

using promotest::Entry;
using promotest::Jpeg;
using promotest::Png;

class Promotion : public PromoFixture {
  protected:
    void SetUp() override {
        PromoFixture::SetUp();
        // Counts the SDK calls from the ad layer's start: the menu's banner arrangement at 14 s
        // would add its own.
        StartAdLayer();
        AdIDs::checkAdIcon = true;
        AdIDs::is_ParsingDone = true;
        AdIDs::fullinters_linkKey = promo::kFullScreenSuffix;  // the reader's start sets it
    }
    // Loads the promotion over the current scene, as the reward hand-off does.
    void Open() {
        eng::E().LoadSceneAdditive(qzcontent::kPromotionScene);
        eng::E().Frame();
    }
    static eng::Ref<FullScreen_IntersController> Controller() {
        return eng::E().FindObjectOfType<FullScreen_IntersController>(true);
    }
    static eng::RawImage& Picture() {
        return *eng::E().FindIncludingInactive("PromotionPicture")->GetComponent<eng::RawImage>();
    }
    // Three full-screen entries, every one cached, each picture of its own width.
    void CacheThree() {
        AdIDs::FullInst_list = {Entry("com.qz.a"), Entry("com.qz.b"), Entry("com.qz.c")};
        int width = 10;
        for (auto p : {"com.qz.a", "com.qz.b", "com.qz.c"})
            Cache(p, promo::kFullScreenSuffix, Png(width++, 7));
    }
};

TEST_F(Promotion, OnlyFirstLoadShowsEntryZeroAndEverythingCachedPicksWithTheRunsRandom) {
    CacheThree();
    AdIDs::fullinters_firstload = true;
    for (int i = 0; i < 3; ++i) {
        const int decodes = eng::ImageDecodes();
        Open();
        EXPECT_EQ(eng::ImageDecodes() - decodes, 1) << "one decode per show";
        ASSERT_TRUE(Controller());
        EXPECT_EQ(Controller()->temp_addpackage, "com.qz.a");
        EXPECT_EQ(Picture().texture.width, 10);
        eng::Click("PromotionClose");
        eng::E().Frame();
    }
    AdIDs::fullinters_iterate = true;
    const uint64_t seed = 99;
    eng::Random expected;
    expected.Seed(seed);
    eng::E().random.Seed(seed);
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        int index = expected.Range(0, 3);
        Open();
        EXPECT_EQ(Controller()->temp_iconurl, AdIDs::FullInst_list[static_cast<size_t>(index)]);
        EXPECT_TRUE(Picture().enabled());
        EXPECT_EQ(Picture().texture.width, 10 + index);
        seen.insert(Controller()->temp_addpackage);
        eng::Click("PromotionClose");
        eng::E().Frame();
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(Requested().empty());
    EXPECT_EQ(M().CountCalls("mrec hide"), 0) << "no medium rectangle was loaded to hide";
}

TEST_F(Promotion, UnloadsItselfWhenPromotionsOffAdsOffOrNotParsed) {
    CacheThree();
    AdIDs::fullinters_firstload = AdIDs::fullinters_iterate = true;
    struct Case {
        const char* what;
        bool* flag;
        bool value;
    };
    const Case cases[] = {
        {"promotions off", &AdIDs::checkAdIcon, false},
        {"configuration not read to its end", &AdIDs::is_ParsingDone, false},
        {"all ads off", &AdIDs::Ads_Purchase, true},
    };
    for (const auto& c : cases) {
        *c.flag = c.value;
        Open();
        eng::E().Frame();  // the unload asked for while loading applies at the next frame's end
        EXPECT_FALSE(PromotionLoaded()) << c.what;
        *c.flag = !c.value;
    }
    Open();
    EXPECT_TRUE(PromotionLoaded());
    EXPECT_TRUE(Picture().enabled());
}

TEST_F(Promotion, NothingCachedShowsNothingAndAsksForNothing) {
    AdIDs::FullInst_list = {Entry("com.qz.a")};
    Open();
    EXPECT_TRUE(PromotionLoaded());
    EXPECT_FALSE(Picture().enabled());
    EXPECT_TRUE(Requested().empty());
}

// A cached file gone or spoilt since the flags were set: the picture is downloaded; what does
// not come or does not decode takes the error road, never a blank picture.
TEST_F(Promotion, MissingFileIsDownloadedAndABadAnswerSwitchesThePictureOff) {
    const std::string jpeg = Jpeg(12, 12);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> serve;
        bool shown;
    };
    const Case cases[] = {
        {"image", [&](const std::string& u) { Web().Serve(u, jpeg); }, true},
        {"connection error",
         [](const std::string& u) { Web().ServeError(u, eng::WebResult::ConnectionError, "down"); },
         false},
        {"error page as 200", [](const std::string& u) { Web().Serve(u, promotest::kErrorPage); },
         false},
        {"truncated",
         [&](const std::string& u) { Web().Serve(u, jpeg.substr(0, jpeg.size() / 2)); }, false},
    };
    for (const auto& c : cases) {
        SetUp();
        AdIDs::FullInst_list = {Entry("com.qz.a")};
        AdIDs::fullinters_firstload = true;
        Cache("com.qz.a", promo::kFullScreenSuffix, jpeg.substr(0, jpeg.size() / 3));
        c.serve(Entry("com.qz.a"));
        const int decodes = eng::ImageDecodes();
        Open();
        eng::E().Frames(2);
        if (c.shown) {  // the spoilt file's try, then the picture's: one decode each
            EXPECT_EQ(eng::ImageDecodes() - decodes, 2) << c.what;
        }
        EXPECT_EQ(Requested(), std::vector<std::string>{Entry("com.qz.a")}) << c.what;
        auto picture = eng::E().FindIncludingInactive("PromotionPicture");
        EXPECT_EQ(picture->activeSelf(), c.shown) << c.what;
        EXPECT_EQ(Picture().enabled(), c.shown) << c.what;
        EXPECT_EQ(Logged("icon not find"), !c.shown) << c.what;
        EXPECT_EQ(eng::Files::ReadAll(CacheFile("com.qz.a", promo::kFullScreenSuffix)),
                  c.shown ? std::optional<std::string>(jpeg) : std::nullopt)
            << c.what;
        if (c.shown) {
            EXPECT_EQ(Picture().texture.width, 12) << c.what;
        }
        EXPECT_TRUE(PromotionLoaded()) << c.what;  // the close button still works
        eng::Click("PromotionClose");
        eng::E().Frame();
        EXPECT_FALSE(PromotionLoaded()) << c.what;
        TearDown();
    }
}

TEST_F(Promotion, ClickOpensTheStoreAndStaysCloseUnloadsAndBringsBackOnlyTheBanner) {
    CacheThree();
    AdIDs::fullinters_firstload = true;
    Facade().checkisbanner = true;
    Facade().checkisrectangle = true;
    Open();
    EXPECT_EQ(M().CountCalls("mrec hide"), 1);
    eng::Click("PromotionPicture");
    eng::E().Frame();
    EXPECT_EQ(eng::E().device.openedUrls(),
              std::vector<std::string>{"market://details?id=com.qz.a"});
    EXPECT_TRUE(PromotionLoaded());
    int bannerShows = M().CountCalls("banner show");
    eng::Click("PromotionClose");
    eng::E().Frame();
    EXPECT_FALSE(PromotionLoaded());
    EXPECT_EQ(M().CountCalls("banner show"), bannerShows + 1);
    EXPECT_EQ(M().CountCalls("mrec show"), 0);
}

TEST_F(Promotion, AskingAgainWhileItIsOpenOrOnItsWayDoesNotStackASecondCopy) {
    CacheThree();
    AdIDs::fullinters_firstload = true;
    auto copies = [] {
        auto names = eng::E().loadedSceneNames();
        return std::count(names.begin(), names.end(), std::string(qzcontent::kPromotionScene));
    };
    auto& handOff = *MainAdsManagerController::instance;
    handOff.show_My_InsterAd();
    handOff.show_My_InsterAd();  // same frame, load not applied yet
    eng::E().Frame();
    EXPECT_EQ(copies(), 1);
    handOff.show_My_InsterAd();
    eng::E().Frame();
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(eng::E().FindObjectsOfType<FullScreen_IntersController>(true).size(), 1u);
    eng::Click("PromotionClose");
    eng::E().Frame();
    EXPECT_EQ(copies(), 0);
    handOff.show_My_InsterAd();  // after a close it opens again
    eng::E().Frame();
    EXPECT_EQ(copies(), 1);
}

}  // namespace
