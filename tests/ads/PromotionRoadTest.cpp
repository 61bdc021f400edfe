// The in-house promotion end to end over two runs on one data folder: the loader, created as the
// configuration reader creates it, caches the images; the level-complete ad point with no
// interstitial ready shows the full-screen promotion and the menu's panel shows an icon; the next
// run finds everything cached and asks the network for nothing.
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "content/AdObjects.h"

namespace {

using promotest::Entry;
using promotest::Jpeg;
using promotest::Png;

class PromotionRoad : public PromoFixture {
  protected:
    // What the reader leaves behind at the end of its document chain.
    static void ConfigureAsTheReader() {
        AdIDs::icon_linkKey = promo::kIconSuffix;
        AdIDs::fullinters_linkKey = promo::kFullScreenSuffix;
        AdIDs::checkAdIcon = true;
        AdIDs::is_ParsingDone = true;
        AdIDs::Iconlist = {Entry("com.qz.a"), Entry("com.qz.b")};
        AdIDs::FullInst_list = {Entry("com.qz.c")};
    }
    void RunUntilMenuWithLoader() {
        StartRun();
        ASSERT_EQ(eng::E().activeSceneName(), qzcontent::kMainMenuScene);
        ConfigureAsTheReader();
        eng::E().Instantiate(qzcontent::MakeIconLoader);
        eng::E().Frames(4);
        EXPECT_TRUE(AdIDs::icon_iterate && AdIDs::fullinters_iterate);
        EXPECT_FALSE(eng::E().FindIncludingInactive("AdIcon_Loader"));
    }
    void LevelCompleteShowsThePromotion() {
        Facade().on_GP_AD();  // nothing ready: the promotion stands in
        eng::E().Frame();
        ASSERT_TRUE(PromotionLoaded());
        auto picture = eng::E().Find("PromotionPicture");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetComponent<eng::RawImage>()->texture.width, 8);
        eng::Click("PromotionClose");
        eng::E().Frame();
        EXPECT_FALSE(PromotionLoaded());
    }
};

TEST_F(PromotionRoad, CachedInTheFirstRunShownInBothAndTheSecondRunRequestsNothing) {
    Web().Serve(Entry("com.qz.a"), Png(5, 5));
    Web().Serve(Entry("com.qz.b"), Png(6, 6));
    Web().Serve(Entry("com.qz.c"), Jpeg(8, 8));
    RunUntilMenuWithLoader();
    EXPECT_EQ(Requested().size(), 3u);
    EXPECT_EQ(CacheFiles(), 3);
    LevelCompleteShowsThePromotion();
    eng::E().LoadScene(qzcontent::kMainMenuScene);  // the menu's icon panel, enabled afresh
    eng::E().Frames(2);
    auto icons = eng::E().Find("AdIcon_mainMenu");
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->GetComponent<eng::RawImage>()->texture.width, 5);

    AdFixture::TearDown();
    BootRun();
    RunUntilMenuWithLoader();
    EXPECT_TRUE(Requested().empty());
    LevelCompleteShowsThePromotion();
    EXPECT_TRUE(Requested().empty());
}

}  // namespace
