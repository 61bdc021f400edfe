// The gameplay scene's memory release and the mediation medium-rectangle panel.
#include <gtest/gtest.h>

#include "ads/AdIDs.h"
#include "ads/Adscaller.h"
#include "content/AdObjects.h"
#include "frontend/ads/AdmobNativeController.h"
#include "frontend/ads/Gameplayprefab.h"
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
    // Mediation calls from now on, read by Calls().
    void Mark() { mark_ = sdk::MediationControl().calls().size(); }
    std::vector<std::string> Calls() const {
        auto& all = sdk::MediationControl().calls();
        return {all.begin() + static_cast<long>(mark_), all.end()};
    }

  private:
    size_t mark_ = 0;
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

}  // namespace
