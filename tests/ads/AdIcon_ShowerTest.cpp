// The promotion icon panel: what each enable shows or hides, the rotation on real time with its
// two routines side by side, misses counted across enables, download failures, the close button
// on game time and the click.
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "ads/AdIcon_Shower.h"
#include "content/AdObjects.h"
#include "platform/Image.h"

namespace {

using promotest::Entry;
using promotest::Png;

constexpr eng::Ticks kQuarter = 250'000;
const char* const kPackages[] = {"com.qz.a", "com.qz.b", "com.qz.c"};

class IconPanel : public PromoFixture {
  protected:
    void SetUp() override {
        PromoFixture::SetUp();
        // Into the main menu first, whose own panels hide themselves while nothing is parsed.
        ASSERT_TRUE(qztest::RunStartToMenu());
        AdIDs::icon_linkKey = promo::kIconSuffix;  // the reader's start sets it
        AdIDs::is_ParsingDone = true;
        AdIDs::checkAdIcon = true;
        AdIDs::Iconlist.clear();
        for (auto p : kPackages)
            AdIDs::Iconlist.push_back(Entry(p));
        auto root = eng::MakeObject("Menu");
        panel = qzcontent::AddIconPanel(*root, "Icons").ref();
        panel->SetActive(false);
        // Kept, so its buttons come before the menu's own panels' in a search by name.
        eng::E().DontDestroyOnLoad(eng::E().Spawn(std::move(root)));
    }
    // Each package's icon has its own width: 20, 21, 22.
    void CacheIcons(int count = 3) {
        for (int i = 0; i < count; ++i)
            Cache(kPackages[i], promo::kIconSuffix, Png(20 + i, 4));
    }
    AdIcon_Shower& Shower() { return *panel->GetComponent<AdIcon_Shower>(); }
    eng::RawImage& Raw() { return *panel->GetComponent<eng::RawImage>(); }
    void Enable() { panel->SetActive(true); }
    void Reenable() {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    // The run's random as the panel will draw from it: one index per pick of the list.
    std::string Draw() {
        return AdIDs::Iconlist[static_cast<size_t>(
            model.Range(0, static_cast<int>(AdIDs::Iconlist.size())))];
    }
    std::string PickNext(const std::string& remembered) {
        std::string e;
        for (int i = 0; i < 5; ++i)
            if ((e = Draw()) != remembered) break;
        return e;
    }
    void Seed(uint64_t s) {
        eng::E().random.Seed(s);
        model.Seed(s);
    }
    eng::Ref<eng::Object> panel;
    eng::Random model;
};

TEST_F(IconPanel, EnableStepsDecideWhatIsShown) {
    struct Case {
        const char* what;
        std::function<void(eng::Object&)> arrange;
        bool shown, drawn, rotating;
        int loopturn;
    };
    auto destroyChildren = [](eng::Object& p) {
        while (p.childCount() > 0)
            eng::E().Destroy(p.child(0));
    };
    const Case cases[] = {
        {"first icon cached", [](eng::Object&) {}, true, true, true, 0},
        {"all ads off", [](eng::Object&) { AdIDs::Ads_Purchase = true; }, false, false, true, 0},
        {"A/B clear, with a close button", [](eng::Object&) { AdIDs::Check_AB = false; }, false,
         false, false, 0},
        {"A/B clear, no close button",
         [](eng::Object& p) {
             AdIDs::Check_AB = false;
             eng::E().Destroy(*p.FindChild("cross"));
         },
         true, true, false, 1},
        {"no child to mark the next icon", destroyChildren, true, true, false, 1},
        {"not read to its end", [](eng::Object&) { AdIDs::is_ParsingDone = false; }, false, false,
         true, 0},
        {"promotions off", [](eng::Object&) { AdIDs::checkAdIcon = false; }, false, false, true, 0},
        {"empty list", [](eng::Object&) { AdIDs::Iconlist.clear(); }, false, false, true, 0},
        {"nothing cached yet", [](eng::Object&) { AdIDs::icon_firstload = false; }, true, false,
         true, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        CacheIcons();
        AdIDs::icon_firstload = true;
        c.arrange(*panel);
        Enable();
        EXPECT_EQ(panel->activeSelf(), c.shown) << c.what;
        EXPECT_EQ(Raw().enabled(), c.drawn) << c.what;
        if (c.drawn) {
            EXPECT_EQ(Shower().temp_addpackage, "com.qz.a") << c.what;
            EXPECT_EQ(Raw().texture.width, 20) << c.what;
        }
        EXPECT_EQ(Shower().AdiconSwitch, c.rotating) << c.what;
        EXPECT_EQ(Shower().loopturn, c.loopturn) << c.what;
        EXPECT_TRUE(Requested().empty()) << c.what;
        TearDown();
    }
}

// Every icon cached, the game paused: the preloaded next icon becomes the current one 2.5 s of
// real time into each 3.5 s turn; both rotation routines pick a next icon at each turn's end.
TEST_F(IconPanel, RotatesEveryThreeAndAHalfSecondsOfRealTimeWithTwoRoutines) {
    CacheIcons();
    AdIDs::icon_firstload = AdIDs::icon_iterate = true;
    Seed(7);
    std::string current = Draw(), next = PickNext(current);
    eng::E().time.SetTimeScale(0);
    const int decodes = eng::ImageDecodes();
    Enable();
    EXPECT_EQ(Shower().temp_iconurl, current);
    EXPECT_EQ(Shower().runningRoutines(), 2);
    // The current icon and the next one, each decoded once; each turn shows a preloaded icon
    // without decoding it again and preloads two.
    EXPECT_EQ(eng::ImageDecodes() - decodes, 2);
    std::vector<std::pair<double, std::string>> seen, expected;
    auto sample = [&] {
        seen.emplace_back(eng::E().time.realtimeSinceStartup(), Shower().temp_iconurl);
    };
    for (int turn = 0; turn < 3; ++turn) {
        for (int q = 0; q < 9; ++q)
            eng::E().Frame(kQuarter);
        sample();  // 2.25 s into the turn: not yet
        eng::E().Frame(kQuarter);
        sample();  // 2.5 s: the next icon shows
        for (int q = 0; q < 4; ++q)
            eng::E().Frame(kQuarter);  // 3.5 s: the turn ends
        double start = eng::E().time.realtimeSinceStartup() - 3.5;
        expected.emplace_back(start + 2.25, current);
        current = next;
        expected.emplace_back(start + 2.5, current);
        next = PickNext(PickNext(next));
        EXPECT_EQ(Shower().runningRoutines(), 2) << "turn " << turn;
        EXPECT_EQ(eng::ImageDecodes() - decodes, 2 + 2 * (turn + 1)) << "turn " << turn;
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].first, expected[i].first, 1e-6) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }
    EXPECT_EQ(Raw().texture.width, 20 + (promo::PackageOf(current)->back() - 'a'));
    EXPECT_TRUE(Requested().empty());
}

// One icon: the same picture at every turn, decoded once for the whole enable.
TEST_F(IconPanel, AListOfOneIconIsDecodedOnceHoweverManyTurns) {
    AdIDs::Iconlist = {Entry("com.qz.a")};
    CacheIcons(1);
    AdIDs::icon_firstload = AdIDs::icon_iterate = true;
    const int decodes = eng::ImageDecodes();
    Enable();
    eng::E().RunFor(3 * 3.5);
    EXPECT_EQ(Shower().temp_iconurl, Entry("com.qz.a"));
    EXPECT_EQ(Raw().texture.width, 20);
    EXPECT_EQ(Shower().runningRoutines(), 2);
    EXPECT_EQ(eng::ImageDecodes() - decodes, 1);
    // The kept picture lasts one showing of the panel: shown again, it reads the cache anew.
    panel->SetActive(false);
    Cache("com.qz.a", promo::kIconSuffix, Png(30, 4));
    Enable();
    eng::E().Frame();
    EXPECT_EQ(Raw().texture.width, 30);
    EXPECT_EQ(eng::ImageDecodes() - decodes, 2);
}

// A next icon whose cached file does not decode is no next icon: it is downloaded, and until it
// is there the swap keeps the icon on view instead of switching to one it cannot show.
TEST_F(IconPanel, ASpoiltNextIconIsNotReadyAndTheSwapKeepsTheIconOnView) {
    AdIDs::Iconlist = {Entry("com.qz.a"), Entry("com.qz.b")};
    CacheIcons(1);
    const std::string b = Png(21, 4);
    Cache("com.qz.b", promo::kIconSuffix, b.substr(0, b.size() / 2));  // a write cut short
    AdIDs::icon_firstload = true;
    Seed(5);
    ASSERT_EQ(PickNext(Entry("com.qz.a")), Entry("com.qz.b"));
    Web().Serve(Entry("com.qz.b"), b);
    Web().Hold(Entry("com.qz.b"));
    Enable();
    EXPECT_FALSE(Shower().is_childimage);
    EXPECT_EQ(Requested(), std::vector<std::string>{Entry("com.qz.b")});
    eng::E().RunFor(2.6);  // past the swap
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Shower().temp_addpackage, "com.qz.a");
    EXPECT_EQ(Raw().texture.width, 20);
    Web().Release(Entry("com.qz.b"));
    eng::E().Frames(2);
    EXPECT_TRUE(Shower().is_childimage);
    EXPECT_EQ(eng::Files::ReadAll(CacheFile("com.qz.b", promo::kIconSuffix)), b);
}

// Without rotation only the show routine runs: the icon it downloads is shown, decoded once, and
// cached under the icon's own package.
TEST_F(IconPanel, AnIconTheShowRoutineDownloadsIsShownAndCached) {
    const std::string a = Png(30, 3);
    Web().Serve(Entry("com.qz.a"), a);
    AdIDs::icon_firstload = true;  // set by an earlier run whose file is gone
    Shower().AdiconSwitch = false;
    const int decodes = eng::ImageDecodes();
    Enable();
    eng::E().Frames(2);
    EXPECT_EQ(Requested(), std::vector<std::string>{Entry("com.qz.a")});
    EXPECT_TRUE(Raw().enabled());
    EXPECT_EQ(Raw().texture.width, 30);
    EXPECT_EQ(eng::ImageDecodes() - decodes, 1);
    EXPECT_EQ(eng::Files::ReadAll(CacheFile("com.qz.a", promo::kIconSuffix)), a);
    EXPECT_EQ(CacheFiles(), 1);
}

// Rotation off, the icon's download never answering: the third enable's miss stops the show
// routine it has just started, so the late answer (an error page) no longer hides the panel.
TEST_F(IconPanel, TheThirdMissStopsAShowRoutineStillWaitingForItsDownload) {
    Web().Serve(Entry("com.qz.a"), promotest::kErrorPage);
    Web().Hold(Entry("com.qz.a"));
    for (auto p : {"com.qz.b", "com.qz.c"})
        Web().Serve(Entry(p), Png(31, 3));
    AdIDs::icon_firstload = true;
    Shower().AdiconSwitch = false;
    Seed(2);
    Enable();
    Reenable();
    EXPECT_EQ(Shower().loopturn, 2);
    Reenable();
    EXPECT_EQ(Shower().loopturn, 0);
    ASSERT_NE(PickNext(""), Entry("com.qz.a"));
    eng::E().Frames(2);  // the preloaded next icon is in
    Web().Release(Entry("com.qz.a"));
    eng::E().Frames(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(Logged("icon not find"));
    eng::E().RunFor(2.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Raw().texture.width, 31);  // the rotation's next icon
}

// A next icon still downloading at the swap is not shown; each turn that ends without it counts
// a miss and starts no successor, so the rotation rests.
TEST_F(IconPanel, ANextIconNotReadyCountsAMissAndTheRotationRests) {
    CacheIcons(1);
    AdIDs::icon_firstload = true;
    Seed(3);
    std::string next = PickNext(Entry("com.qz.a"));
    ASSERT_NE(next, Entry("com.qz.a"));
    Web().Serve(next, Png());
    Web().Hold(next);
    Enable();
    eng::E().time.SetTimeScale(0);
    for (int q = 0; q < 14; ++q)
        eng::E().Frame(kQuarter);
    EXPECT_EQ(Shower().temp_iconurl, Entry("com.qz.a"));
    EXPECT_EQ(Shower().loopturn, 2);           // both rotation routines missed
    EXPECT_EQ(Shower().runningRoutines(), 1);  // only the download is left
    Web().Release(next);
    eng::E().RunFor(10);
    EXPECT_TRUE(Shower().is_childimage);
    EXPECT_EQ(Shower().temp_iconurl, Entry("com.qz.a"));
    EXPECT_EQ(Shower().runningRoutines(), 0);
    Reenable();  // a next icon ready at the switch step clears the misses
    EXPECT_EQ(Shower().loopturn, 0);
    EXPECT_EQ(Shower().runningRoutines(), 2);
}

// Nothing cached at enable: each enable counts a miss; the third stops the panel's routines and
// preloads a random icon (downloaded and cached here), which the rotation shows 2.5 s later.
TEST_F(IconPanel, ThirdMissAcrossEnablesRestartsTheRotationWithAFreshPick) {
    for (auto p : kPackages)
        Web().Serve(Entry(p), Png(30, 3));
    Seed(11);
    Enable();
    Reenable();
    EXPECT_EQ(Shower().loopturn, 2);
    EXPECT_TRUE(Requested().empty());
    Reenable();
    std::string picked = PickNext("");
    EXPECT_EQ(Shower().loopturn, 0);
    EXPECT_EQ(Requested(), std::vector<std::string>{picked});
    EXPECT_FALSE(Raw().enabled());
    eng::E().time.SetTimeScale(0);
    for (int q = 0; q < 10; ++q)
        eng::E().Frame(kQuarter);
    EXPECT_EQ(Shower().temp_iconurl, picked);
    EXPECT_TRUE(Raw().enabled());
    EXPECT_EQ(Raw().texture.width, 30);
    EXPECT_TRUE(Cached(*promo::PackageOf(picked), promo::kIconSuffix));
}

TEST_F(IconPanel, DownloadFailuresHideThePanelOrTheNextIconMarker) {
    struct Case {
        const char* what;
        bool firstCached;
        bool panelShown, markerShown;
    };
    const Case cases[] = {
        {"current icon", false, false, true},
        {"next icon", true, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.firstCached) CacheIcons(1);
        for (auto p : kPackages)
            Web().Serve(Entry(p), promotest::kErrorPage);
        AdIDs::icon_firstload = true;
        Enable();
        eng::E().Frames(3);
        EXPECT_TRUE(Logged("icon not find")) << c.what;
        EXPECT_EQ(panel->activeSelf(), c.panelShown) << c.what;
        EXPECT_EQ(panel->child(0).activeSelf(), c.markerShown) << c.what;
        EXPECT_FALSE(Shower().is_childimage) << c.what;
        EXPECT_EQ(CacheFiles(), c.firstCached ? 1 : 0) << c.what;  // error pages are not kept
        TearDown();
    }
}

TEST_F(IconPanel, CrossHidesForTenSecondsOfGameTimeAndStaysHiddenWhilePaused) {
    CacheIcons();
    AdIDs::icon_firstload = AdIDs::icon_iterate = true;
    Enable();
    eng::Click("cross");
    EXPECT_FALSE(panel->activeSelf());
    eng::E().RunFor(9.9);
    EXPECT_FALSE(panel->activeSelf());
    eng::E().time.SetTimeScale(0);
    eng::E().RunFor(30);
    EXPECT_FALSE(panel->activeSelf());
    eng::E().time.SetTimeScale(1);
    eng::E().RunFor(0.12);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Raw().enabled());  // chosen and shown afresh
    EXPECT_EQ(Shower().runningRoutines(), 2);
    int invokes = eng::E().pendingInvokes();
    eng::Click("cross");
    Shower().OnCrossbtn();  // a hidden panel ignores it: still one timer
    EXPECT_EQ(eng::E().pendingInvokes(), invokes + 1);
}

TEST_F(IconPanel, ClickLogsAndOpensTheStorePageOfTheIconShown) {
    CacheIcons();
    AdIDs::icon_firstload = true;
    Enable();
    eng::Click("Icons");
    EXPECT_TRUE(Logged("iconcom.qz.a"));
    EXPECT_EQ(eng::E().device.openedUrls(),
              std::vector<std::string>{"market://details?id=com.qz.a"});
}

}  // namespace
