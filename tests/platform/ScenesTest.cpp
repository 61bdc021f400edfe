// Build list, deferred single loads, additive scenes, keeping objects across loads.
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Starts every test in "First", with three scenes in the build list at indexes 1 to 3. Each scene
// holds a single probe named after it, such as "FirstObj", so a journal entry tells which scene it
// came from.
class Scenes : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (auto [index, name] : std::vector<std::pair<int, std::string>>{
                 {1, "First"}, {2, "Second"}, {3, "Overlay"}}) {
            // The builder captures the name by value because it runs when the scene is loaded,
            // which can be long after this loop has ended.
            e().AddToBuild(index, name,
                           [name](eng::Scene& s) { s.Add(ProbeObject(name + "Obj")); });
        }
        e().LoadSceneNow("First");
        // Drops the Awake and OnEnable entries of "FirstObj". Its Start is still to come, so it is
        // the first entry once a test runs a frame.
        Journal().clear();
    }
};

TEST_F(Scenes, SingleLoadTakesEffectAtTheEndOfTheFrame) {
    auto caller = e().FindIncludingInactive("FirstObj")->GetComponent<Probe>();
    // The load is asked for in the middle of a frame, from an object the load will destroy. The
    // note proves that the active scene has not changed by the time the call returns.
    caller->onUpdate = [](Probe&) {
        eng::E().LoadScene("Second");
        Note("after load call, active " + eng::E().activeSceneName());
    };
    e().Frame();
    // The caller still gets its LateUpdate, and the old scene is torn down completely before the
    // new one awakes. "SecondObj.Start" is absent because it belongs to the next frame.
    EXPECT_EQ(Journal(),
              (Lines{"FirstObj.Start", "FirstObj.Update", "after load call, active First",
                     "FirstObj.LateUpdate", "FirstObj.OnDisable", "FirstObj.OnDestroy",
                     "SecondObj.Awake", "SecondObj.OnEnable"}));
    EXPECT_EQ(e().activeSceneName(), "Second");
    EXPECT_EQ(e().activeSceneIndex(), 2);
}

// Index 3 is "Overlay". The later request replaces it instead of queuing behind it, so one frame
// is enough to end up in "Second" alone.
TEST_F(Scenes, LoadByIndexAndTheLastRequestOfAFrameWins) {
    e().LoadScene(3);
    e().LoadScene("Second");
    e().Frame();
    EXPECT_EQ(e().loadedSceneNames(), (Lines{"Second"}));
}

TEST_F(Scenes, UnknownSceneLogsAnErrorAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* error;
    };
    std::vector<Case> cases = {
        {"by name", [] { eng::E().LoadScene("Nowhere"); }, "Scene 'Nowhere' couldn't be loaded"},
        {"by index", [] { eng::E().LoadScene(42); }, "build index 42 couldn't be loaded"},
        {"additive", [] { eng::E().LoadSceneAdditive("Nowhere"); },
         "Scene 'Nowhere' couldn't be loaded"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must find exactly one error, so the errors of the case before are cleared
        // first.
        e().trace.Clear();
        int loads = e().sceneLoads();
        c.load();
        // A valid load would take effect at the end of the first frame. The second frame shows
        // that nothing follows late and that the error is not repeated.
        e().Frames(2);
        ASSERT_EQ(Errors().size(), 1u);
        // The expected text is only a part of the message, so other words may stand around it. The
        // full message is printed if the part is not found.
        EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
        EXPECT_EQ(e().loadedSceneNames(), (Lines{"First"}));
        EXPECT_EQ(e().sceneLoads(), loads);
    }
    EXPECT_TRUE(e().FindIncludingInactive("FirstObj"));
}

// An additive load puts its scene next to "First" and leaves "First" active. A later single load
// clears both, including what was spawned in the meantime.
TEST_F(Scenes, AdditiveSceneIsNeverActiveAndASingleLoadRemovesIt) {
    e().LoadSceneAdditive("Overlay");
    e().Frame();
    EXPECT_EQ(e().loadedSceneNames(), (Lines{"First", "Overlay"}));
    EXPECT_EQ(e().activeSceneName(), "First");
    // Objects instantiated now still go into the active scene.
    e().Spawn(eng::MakeObject("Spawned"));
    e().LoadScene("Second");
    e().Frame();
    EXPECT_EQ(e().loadedSceneNames(), (Lines{"Second"}));
    EXPECT_FALSE(e().FindIncludingInactive("OverlayObj"));
    EXPECT_FALSE(e().FindIncludingInactive("Spawned"));
}

TEST_F(Scenes, UnloadRemovesOnlyThatSceneAndAnUnloadedNameWarns) {
    e().LoadSceneAdditive("Overlay");
    e().Frame();
    e().UnloadScene("Overlay");
    e().Frame();
    EXPECT_EQ(e().loadedSceneNames(), (Lines{"First"}));
    // The name of the scene's object must turn up in just one OnDestroy entry, so the unload
    // destroys it once.
    EXPECT_EQ(JournalWith("OverlayObj.OnDestroy"), (Lines{"OverlayObj.OnDestroy"}));
    // The scene is already gone here, so the same call now ends in a warning.
    e().UnloadScene("Overlay");
    e().Frame();
    EXPECT_TRUE(e().trace.Contains(eng::TraceKind::Warning, "'Overlay' is not loaded"));
}

TEST_F(Scenes, KeptRootSurvivesLoadsWithoutASecondAwakeOrStart) {
    eng::Object& kept = SpawnProbe("Kept");
    eng::Object& nested = kept.CreateChild("Nested");
    // Refs are used for the checks after the loads because a Ref tests false once its object is
    // destroyed, which a plain reference cannot tell.
    eng::Ref<eng::Object> keptRef = kept.ref(), nestedRef = nested.ref();
    e().DontDestroyOnLoad(kept);
    e().DontDestroyOnLoad(nested);  // only roots can be kept
    EXPECT_TRUE(e().trace.Contains(eng::TraceKind::Warning, "only works for root objects"));
    // The names alternate so that each pass really leaves one scene for another.
    for (const char* scene : {"Second", "First", "Second"}) {
        e().LoadScene(scene);
        e().Frame();
    }
    // This one is an ASSERT because the Ref is dereferenced two lines below.
    ASSERT_TRUE(keptRef);
    // The nested object was refused as a root of its own, yet it survives because its parent does.
    EXPECT_TRUE(nestedRef);
    EXPECT_TRUE(e().IsKept(*keptRef));
    EXPECT_EQ(JournalWith("Kept.Awake").size(), 1u);
    EXPECT_EQ(JournalWith("Kept.Start").size(), 1u);
    EXPECT_TRUE(JournalWith("Kept.OnDisable").empty());
}

// The Awake of the first root changes the set of roots while the other two are still waiting for
// theirs: one leaves the scene and one becomes a child. Neither may be skipped or awakened twice.
TEST_F(Scenes, ARootKeptOrMovedByAnEarlierAwakeStillAwakesOnce) {
    e().AddToBuild(4, "Handoff", [](eng::Scene& s) {
        auto first = ProbeObject("FirstRoot");
        auto keptLater = ProbeObject("KeptLater");
        auto movedLater = ProbeObject("MovedLater");
        // The Refs are taken before the objects are moved into the scene, since the local pointers
        // no longer own them afterwards.
        eng::Ref<eng::Object> kept = keptLater->ref(), moved = movedLater->ref();
        eng::Ref<eng::Object> self = first->ref();
        first->GetComponent<Probe>()->onAwake = [kept, moved, self](Probe&) {
            eng::E().DontDestroyOnLoad(*kept);
            moved->SetParent(self);
        };
        // The order of the Add calls matters: the object that moves the others must awake before
        // them.
        s.Add(std::move(first));
        s.Add(std::move(keptLater));
        s.Add(std::move(movedLater));
    });
    e().LoadScene("Handoff");
    e().Frame();
    EXPECT_EQ(JournalWith(".Awake"),
              (Lines{"FirstRoot.Awake", "KeptLater.Awake", "MovedLater.Awake"}));
    // The next load shows where each object ended up: "KeptLater" stays, while "MovedLater" goes
    // down with its new parent.
    e().LoadScene("Second");
    e().Frame();
    EXPECT_TRUE(e().FindIncludingInactive("KeptLater"));
    EXPECT_FALSE(e().FindIncludingInactive("MovedLater"));
}

// Being kept is taken over from the new parent at the moment of the move. It is not given back
// when the object becomes a root again, so it survives the second load on its own.
TEST_F(Scenes, AnObjectMovedUnderAKeptRootIsKeptAndStaysKeptWhenUnparented) {
    eng::Object& kept = SpawnProbe("Kept");
    e().DontDestroyOnLoad(kept);
    eng::Ref<eng::Object> follower = SpawnProbe("Follower").ref();
    follower->SetParent(&kept);
    EXPECT_TRUE(e().IsKept(*follower));
    e().LoadScene("Second");
    e().Frame();
    ASSERT_TRUE(follower);
    follower->SetParent(nullptr);
    e().LoadScene("First");
    e().Frame();
    ASSERT_TRUE(follower);
    EXPECT_TRUE(e().IsKept(*follower));
    EXPECT_EQ(follower->parentPtr(), nullptr);
}

TEST_F(Scenes, TimeScaleSurvivesLoads) {
    // With a scale of 0 game time stands still, but frames still end, and that is when the load
    // happens.
    e().time.SetTimeScale(0);
    e().LoadScene("Second");
    e().Frame();
    EXPECT_EQ(e().activeSceneName(), "Second");
    EXPECT_EQ(e().time.timeScale(), 0.0f);
}

TEST_F(Scenes, LoadRequestedFromAnAwakeOfTheNewSceneWaitsOneFrame) {
    // "Bounce" asks for "Second" while it is being built; it still gets its first frame.
    e().AddToBuild(4, "Bounce", [](eng::Scene& s) {
        auto o = ProbeObject("BounceObj");
        o->GetComponent<Probe>()->onAwake = [](Probe&) { eng::E().LoadScene("Second"); };
        s.Add(std::move(o));
    });
    e().LoadScene("Bounce");
    // "Bounce" is built at the end of this frame, and the request from its Awake is left for the
    // end of the next one. That gives "BounceObj" one full frame, with Start, Update and
    // LateUpdate, before it is destroyed.
    e().Frame();
    EXPECT_EQ(e().activeSceneName(), "Bounce");
    e().Frame();
    EXPECT_EQ(e().activeSceneName(), "Second");
    EXPECT_EQ(JournalWith("BounceObj."),
              (Lines{"BounceObj.Awake", "BounceObj.OnEnable", "BounceObj.Start", "BounceObj.Update",
                     "BounceObj.LateUpdate", "BounceObj.OnDisable", "BounceObj.OnDestroy"}));
}

TEST_F(Scenes, SceneChangesAppearOnTheTimeline) {
    e().LoadScene("Second");
    e().Frame();
    auto scenes = e().trace.Texts(eng::TraceKind::Scene);
    // Only the newest entry is compared below, so entries of earlier loads don't matter, but the
    // list must not be empty for back().
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "Second");
}

}  // namespace
}  // namespace enginetest
