// The per-scene ad components: the menu loaders, the run's ad hook, the gameplay scene's memory
// release and the two medium-rectangle panels.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdIDs.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "ads/ReaderXMLController.h"
#include "content/AdObjects.h"
#include "content/Game.h"
#include "frontend/LvlSlct.h"
#include "frontend/ads/AdmobNativeController.h"
#include "frontend/ads/AdsFBNativeADs.h"
#include "frontend/ads/Gameplayprefab.h"
#include "frontend/ads/Levelselectionprefab.h"
#include "frontend/ads/MainMenuadloader.h"
#include "frontend/ads/Mainplayprefab.h"
#include "platform/Engine.h"
#include "platform/sdk/MediationStandIn.h"

namespace {

class SceneAdComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Scene", [](eng::Scene&) {});
        eng::E().LoadSceneNow(0);
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    static Adscaller& SpawnFacade() {
        eng::E().Spawn(qzcontent::MakeAdCaller());
        eng::E().Frames(2);  // started, its SDK initialised
        return *Adscaller::instance;
    }

  public:
    eng::Ref<Adscaller> SpawnFacadeForLoader() {
        auto& facade = SpawnFacade();
        facade.checkisbanner = true;
        return facade.self<Adscaller>();
    }
    // Mediation calls from now on, read by Calls().
    void Mark() { mark_ = sdk::MediationControl().calls().size(); }
    std::vector<std::string> Calls() const {
        auto& all = sdk::MediationControl().calls();
        return {all.begin() + static_cast<long>(mark_), all.end()};
    }

    std::vector<std::string> FirstCalls(size_t n) const {
        auto calls = Calls();
        calls.resize(std::min(calls.size(), n));
        return calls;
    }
    // The ad lines of both networks from now on, without their view positions and sizes
    // ("second mrec hide", "banner show").
    void MarkBoth() { adMark_ = eng::E().trace.Texts(eng::TraceKind::Ad).size(); }
    std::vector<std::string> BothCalls() const {
        auto all = eng::E().trace.Texts(eng::TraceKind::Ad);
        std::vector<std::string> out;
        for (size_t i = adMark_; i < all.size(); ++i) {
            std::string line = all[i];
            size_t words = line.rfind("second ", 0) == 0 ? 3 : 2;
            size_t cut = 0;
            for (size_t w = 0; w < words && cut != std::string::npos; ++w)
                cut = line.find(' ', cut == 0 ? 0 : cut + 1);
            out.push_back(cut == std::string::npos ? line : line.substr(0, cut));
        }
        return out;
    }

  private:
    size_t mark_ = 0;
    size_t adMark_ = 0;
};

TEST_F(SceneAdComponentsTest, GameplayprefabFreesMemoryThenShowsTheBanner) {
    for (bool facade : {false, true}) {
        SCOPED_TRACE(facade);
        TearDown();
        SetUp();
        if (facade) SpawnFacade().checkisbanner = true;
        Mark();
        size_t recorded = eng::E().record.size();
        eng::E().Spawn(eng::MakeObject("Gameplayprefab")).AddComponent<Gameplayprefab>();
        std::vector<std::string> rec(eng::E().record.begin() + static_cast<long>(recorded),
                                     eng::E().record.end());
        EXPECT_EQ(rec, (std::vector<std::string>{"unloadUnusedAssets", "gc.collect"}));
        EXPECT_EQ(Calls(),
                  facade ? std::vector<std::string>{"banner show"} : std::vector<std::string>{});
        EXPECT_TRUE(eng::E().trace.Texts(eng::TraceKind::Error).empty());
    }
}

TEST_F(SceneAdComponentsTest, AdmobNativeControllerShowsAndHidesOnlyALoadedRectangle) {
    struct Case {
        bool loaded, adsOff;
        std::vector<std::string> enable, disable, destroy;
    };
    const std::vector<std::string> none;
    const Case cases[] = {
        {true, false, {"mrec show"}, {"mrec hide"}, {"mrec hide", "mrec hide"}},
        {false, false, none, none, none},
        // All ads off stops only the show; the hides test no switch.
        {true, true, none, {"mrec hide"}, {"mrec hide", "mrec hide"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + std::to_string(c.adsOff));
        TearDown();
        SetUp();
        SpawnFacade().checkisrectangle = c.loaded;
        AdIDs::Ads_Purchase = c.adsOff;
        auto panel = eng::MakeObject("Panel");
        panel->SetActive(false);
        panel->AddComponent<AdmobNativeController>();
        eng::Object& p = eng::E().Spawn(std::move(panel));
        Mark();
        p.SetActive(true);
        EXPECT_EQ(Calls(), c.enable);
        Mark();
        p.SetActive(false);
        EXPECT_EQ(Calls(), c.disable);
        p.SetActive(true);
        Mark();
        eng::E().Destroy(p);
        eng::E().Frame();
        EXPECT_EQ(Calls(), c.destroy);  // disabled, then destroyed
    }
}

// An inactive object with the component, spawned; enabling it is the test's step.
template <class T>
eng::Object& SpawnInactive(const std::string& name) {
    auto o = eng::MakeObject(name);
    o->SetActive(false);
    o->AddComponent<T>();
    return eng::E().Spawn(std::move(o));
}

int g_readersMade = 0;
eng::ObjectPtr CountedReader() {
    ++g_readersMade;
    return eng::MakeObject("xml_Reader");
}

enum class Before { Facade, ReaderFlagClear, ReaderFlagSet, Nothing };

template <class Loader>
void CheckLoader(SceneAdComponentsTest& t, Before before) {
    ReaderXMLController* reader = nullptr;
    if (before == Before::Facade) Adscaller::instance = t.SpawnFacadeForLoader();
    if (before == Before::ReaderFlagClear || before == Before::ReaderFlagSet) {
        auto o = eng::MakeObject("ReaderXMLController");
        o->SetActive(false);  // not started: its own reading plays no part here
        auto& r = o->AddComponent<ReaderXMLController>();
        r.AdsCaller = qzcontent::MakeAdCaller;
        eng::E().Spawn(std::move(o));
        ReaderXMLController::instance = r.self<ReaderXMLController>();
        r.is_Available_adscallerobj = before == Before::ReaderFlagSet;
        reader = &r;
    }
    eng::Object& loader = SpawnInactive<Loader>("Loader");
    eng::E().time.SetTimeScale(0);
    t.Mark();
    loader.SetActive(true);
    EXPECT_EQ(eng::E().time.timeScale(), 1);
    EXPECT_EQ(t.Calls(), before == Before::Facade ? std::vector<std::string>{"banner show"}
                                                  : std::vector<std::string>{});
    // Only a reader whose flag is still clear has the ad-caller object made, and its flag set.
    EXPECT_EQ(static_cast<bool>(Adscaller::instance),
              before == Before::Facade || before == Before::ReaderFlagClear);
    if (reader) {
        EXPECT_TRUE(reader->is_Available_adscallerobj);
    }
}

TEST_F(SceneAdComponentsTest, MenuLoadersRunTheGameAndShowTheBannerOrHaveTheFacadeMadeOnce) {
    const std::pair<Before, const char*> cases[] = {{Before::Facade, "facade"},
                                                    {Before::ReaderFlagClear, "reader, flag clear"},
                                                    {Before::ReaderFlagSet, "reader, flag set"},
                                                    {Before::Nothing, "nothing"}};
    for (auto [before, name] : cases) {
        for (bool grid : {false, true}) {
            SCOPED_TRACE(std::string(name) + (grid ? ", level grid" : ", main menu"));
            TearDown();
            SetUp();
            if (grid)
                CheckLoader<Levelselectionprefab>(*this, before);
            else
                CheckLoader<MainMenuadloader>(*this, before);
        }
    }
}

TEST_F(SceneAdComponentsTest, MainplayprefabMakesTheReaderOnceAndRunsTheAdPointOnLaterStarts) {
    for (auto platform : {eng::RuntimePlatform::Android, eng::RuntimePlatform::Desktop}) {
        SCOPED_TRACE(platform == eng::RuntimePlatform::Android ? "Android" : "desktop");
        TearDown();
        SetUp();
        eng::E().device.platform = platform;
        AdIDs::InterstitialAdUnitId = "inter-unit";
        eng::E().Spawn(qzcontent::MakeConnectivityGate());  // the ad point's online test
        auto& facade = SpawnFacade();
        facade.checkisbanner = true;
        sdk::MediationControl().MakeReady(sdk::AdFormat::Interstitial, "inter-unit");
        eng::E().time.SetLocalNow(facade.startDate + eng::SecondsToTicks(60));
        g_readersMade = 0;
        auto hook = [] {
            auto o = eng::MakeObject("Mainplayprefab");
            o->AddComponent<Mainplayprefab>().xml_Readerobj = CountedReader;
            return o;
        };
        // Two hooks made before either starts both make the reader.
        eng::E().Spawn(hook());
        eng::E().Spawn(hook());
        EXPECT_EQ(g_readersMade, 2);
        eng::E().time.SetTimeScale(0);
        Mark();
        eng::E().Frame();
        EXPECT_EQ(eng::E().time.timeScale(), 1);
        // The first start shows the banner on Android only; the second hook's start is already
        // a later one: the banner, then the level-selection ad point.
        std::vector<std::string> expected{"banner show", "interstitial ready?"};
        if (platform == eng::RuntimePlatform::Android)
            expected.insert(expected.begin(), "banner show");
        EXPECT_EQ(FirstCalls(expected.size()), expected);
        EXPECT_EQ(sdk::MediationControl().CountCalls("interstitial show"), 1);

        eng::E().time.SetTimeScale(0);
        Mark();
        eng::E().Spawn(hook());
        eng::E().Frame();
        EXPECT_EQ(g_readersMade, 2);  // never again in this run
        EXPECT_EQ(eng::E().time.timeScale(), 1);
        EXPECT_EQ(FirstCalls(2), (std::vector<std::string>{"banner show", "interstitial ready?"}));
    }
}

// The medium-rectangle slot with its fallback icon: what enabling, disabling and destroying do
// with each network's rectangle and the top banners.
TEST_F(SceneAdComponentsTest, AdsFBNativeADsPrefersTheSecondNetworkAndClearsTheTopBanner) {
    struct Case {
        const char* name;
        bool facade, rect1, rect, banner2, banner, twoBanners, adsOff;
        bool iconOnEnable;
        std::vector<std::string> enable, disable;
    };
    const std::vector<std::string> none;
    // Showing banner 2 takes the mediation banner down (both stand at the top).
    const std::vector<std::string> backToBanner2{"second mrec hide", "mrec hide",
                                                 "second banner show", "banner hide"};
    const Case cases[] = {
        {"no facade", false, true, true, true, true, false, false, true, none, none},
        {"nothing loaded", true, false, false, true, true, false, false, true, none, backToBanner2},
        {"second rectangle, banner 2",
         true,
         true,
         true,
         true,
         true,
         false,
         false,
         false,
         {"second mrec show", "second banner hide"},
         backToBanner2},
        {"mediation rectangle, mediation banner",
         true,
         false,
         true,
         false,
         true,
         false,
         false,
         false,
         {"mrec show", "banner hide"},
         {"second mrec hide", "mrec hide", "banner show"}},
        {"mediation banner stays beside it",
         true,
         false,
         true,
         false,
         true,
         true,
         false,
         false,
         {"mrec show"},
         {"second mrec hide", "mrec hide", "banner show"}},
        // All ads off stops the enabling steps; of the disabling ones only the mediation
        // network's hide reaches an SDK (the second network's calls do nothing then).
        {"all ads off", true, true, true, true, true, false, true, false, none, {"mrec hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.facade) {
            auto& facade = SpawnFacade();  // with the second-network caller on its object
            facade.checkisrectangle = c.rect;
            facade.checkisbanner = c.banner;
            auto& second = *AdmobMedAdscaller::Instance;
            second.checkisrectangle1 = c.rect1;
            second.checkisbanner2 = c.banner2;
        }
        AdIDs::checkinter_connect = c.twoBanners;
        AdIDs::Ads_Purchase = c.adsOff;
        eng::Object& slot = SpawnInactive<AdsFBNativeADs>("Slot");
        eng::Object& icon = slot.CreateChild("Adicon");
        icon.SetActive(false);
        slot.GetComponent<AdsFBNativeADs>()->Adicon = icon.ref();

        MarkBoth();
        slot.SetActive(true);
        EXPECT_EQ(BothCalls(), c.enable);
        EXPECT_EQ(icon.activeSelf(), c.iconOnEnable);
        MarkBoth();
        slot.SetActive(false);
        EXPECT_EQ(BothCalls(), c.disable);
        EXPECT_FALSE(icon.activeSelf());
        // Without a facade the disabling steps stop before the callers: no failure anywhere.
        EXPECT_EQ(eng::E().errorsLogged(), 0);
        EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Log, "ex-"));
    }
}

TEST_F(SceneAdComponentsTest, AdsFBNativeADsDestroyedHidesBothRectanglesAndShowsNoBanner) {
    SpawnFacade().checkisbanner = true;
    eng::Object& slot = SpawnInactive<AdsFBNativeADs>("Slot");
    slot.SetActive(true);
    slot.GetComponent<AdsFBNativeADs>()->SetEnabled(false);  // its disabling steps run here
    MarkBoth();
    eng::E().Destroy(slot);
    eng::E().Frame();
    EXPECT_EQ(BothCalls(), (std::vector<std::string>{"second mrec hide", "mrec hide"}));
}

TEST_F(SceneAdComponentsTest, AdsFBNativeADsWithAFacadeButNoSecondCallerLogsTheFailure) {
    // Scene data that puts the facade alone on an object (the game never does).
    eng::E().Spawn(eng::MakeObject("Adscaller")).AddComponent<Adscaller>();
    eng::E().Frames(2);
    Adscaller::instance->checkisrectangle = true;
    SpawnInactive<AdsFBNativeADs>("Slot").SetActive(true);
    EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Log, "ex-MissingObjectError"));
    EXPECT_TRUE(eng::E().trace.Texts(eng::TraceKind::Error).empty());
}

// The shipped main menu: the menu's loader on a root of its own (it runs when the menu is
// entered), and the level-select loader on the panel of each level grid (it runs each time that
// grid opens).
TEST(ShippedMenuAdComponents, MenuLoaderIsARootAndEveryGridPanelCarriesALevelLoader) {
    eng::Engine::Boot();
    qzcontent::InstallGame(eng::E());
    eng::E().LoadSceneNow(1);
    ASSERT_EQ(eng::E().activeSceneName(), qzcontent::kMainMenuScene);
    auto menuLoaders = eng::E().FindObjectsOfType<MainMenuadloader>(true);
    ASSERT_EQ(menuLoaders.size(), 1u);
    EXPECT_FALSE(menuLoaders[0]->gameObject().parent());
    auto grids = eng::E().FindObjectsOfType<LvlSlct>(true);
    EXPECT_EQ(grids.size(), 2u);
    for (auto& grid : grids) {
        auto panel = grid->gameObject().parent();
        ASSERT_TRUE(panel);
        SCOPED_TRACE(panel->name);
        EXPECT_TRUE(panel->GetComponent<Levelselectionprefab>());
    }
    EXPECT_EQ(eng::E().FindObjectsOfType<Levelselectionprefab>(true).size(), grids.size());
    eng::Engine::Shutdown();
}

}  // namespace
