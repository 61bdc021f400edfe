// Awake / OnEnable / Start / Update / LateUpdate / OnDisable / OnDestroy timing.
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, AwakeRunsInsideTheCreatingCallAndStartAtTheNextFrame) {
    SpawnProbe("A");
    // No frame has run yet, so both hooks came from the spawning call itself.
    EXPECT_EQ(Journal(), (Lines{"A.Awake", "A.OnEnable"}));
    Journal().clear();
    e().Frame();
    EXPECT_EQ(Journal(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
    Journal().clear();
    e().Frame();
    EXPECT_EQ(Journal(), (Lines{"A.Update", "A.LateUpdate"}));
}

// Notes each phase of a frame it takes part in.
class Phases : public eng::Component {
  public:
    void Start() override {
        Note("start");
        // Start runs in the first frame, at 0.02 s. This delay and the routine's wait end at 0.03
        // s, so both are due in the second frame, at 0.04 s.
        Invoke("Invoked", 0.01, &Phases::Invoked);
        StartCoroutine(Waiting());
        eng::E().Post([] { Note("posted"); });
    }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void Invoked() { Note("invoke"); }
    void LateUpdate() override {
        Note("late");
        // Asked for in the second frame, but applied only at its end, so the journal shows the
        // destruction after "late".
        if (++lates == 2) eng::E().LoadScene("Next");
    }
    int lates = 0;
    void OnDestroy() override { Note("destroyed by the load"); }

  private:
    eng::Routine Waiting() {
        co_await eng::WaitForSeconds{0.01};
        Note("routine");
    }
};

TEST_F(Lifecycle, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    e().AddToBuild(1, "Next", [](eng::Scene& s) { s.Add(ProbeObject("NextObj")); });
    e().Spawn(eng::MakeObject("Phases")).AddComponent<Phases>();
    e().Frame(20'000);  // start pass; the posted call and the waits are for the next frame
    e().Frame(20'000);
    // The first four entries are frame 1 and the rest frame 2. Posted calls come before the fixed
    // step, invocations and then routines between Update and LateUpdate. The old scene's component
    // is destroyed before the new scene's objects awake.
    EXPECT_EQ(Journal(), (Lines{"start", "fixed", "update", "late", "posted", "fixed", "update",
                                "invoke", "routine", "late", "destroyed by the load",
                                "NextObj.Awake", "NextObj.OnEnable"}));
}

TEST_F(Lifecycle, UpdatesOfAllComponentsRunBeforeAnyLateUpdate) {
    SpawnProbe("A");
    SpawnProbe("B");
    e().Frame();
    // Drops the first frame's entries, so that only a plain frame without Start is compared.
    Journal().clear();
    e().Frame();
    EXPECT_EQ(Journal(), (Lines{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, WholeSceneIsWiredBeforeTheFirstAwake) {
    // The first root's Awake already finds the last root and its child.
    e().AddToBuild(1, "Wired", [](eng::Scene& s) {
        auto first = ProbeObject("First");
        // The hook is set while the scene is still being built, before any Awake has run. It notes
        // 1 or 0 for each object it looks up, so a scene awakened root by root would show zeros.
        first->GetComponent<Probe>()->onAwake = [](Probe&) {
            Note(std::string("sees Last:") + (eng::E().FindIncludingInactive("Last") ? "1" : "0"));
            Note(std::string("sees LastChild:") +
                 (eng::E().FindIncludingInactive("LastChild") ? "1" : "0"));
        };
        s.Add(std::move(first));
        s.Root("Last").CreateChild("LastChild");
    });
    e().LoadSceneNow("Wired");
    EXPECT_EQ(JournalWith("sees"), (Lines{"sees Last:1", "sees LastChild:1"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakesWhenFirstActivated) {
    auto o = ProbeObject("Late");
    // Must come before Spawn, which would otherwise run Awake at once.
    o->SetActive(false);
    eng::Object& late = e().Spawn(std::move(o));
    e().Frames(2);
    EXPECT_TRUE(Journal().empty());
    late.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Late.Awake", "Late.OnEnable"}));
    e().Frame();
    EXPECT_EQ(JournalWith("Start"), (Lines{"Late.Start"}));
}

TEST_F(Lifecycle, ActivatingANeverActiveObjectFromAnAwakeNestsItsAwake) {
    // Outer's Awake switches on the never-active Inner: Inner awakes inside that call.
    e().AddToBuild(1, "Nested", [](eng::Scene& s) {
        auto inner = ProbeObject("Inner");
        inner->SetActive(false);
        // Taken before the object is moved into the scene, since the local pointer is empty
        // afterwards. The hook below needs a handle that works once the scene owns the object.
        eng::Ref<eng::Object> innerRef = inner->ref();
        s.Add(std::move(inner));
        auto outer = ProbeObject("Outer");
        outer->GetComponent<Probe>()->onAwake = [innerRef](Probe&) {
            innerRef->SetActive(true);
            Note("Outer.after-activate");
        };
        s.Add(std::move(outer));
    });
    Journal().clear();
    e().LoadSceneNow("Nested");
    // Inner runs both its hooks inside Outer's Awake. Outer's own OnEnable waits until that Awake
    // has returned.
    EXPECT_EQ(Journal(), (Lines{"Outer.Awake", "Inner.Awake", "Inner.OnEnable",
                                "Outer.after-activate", "Outer.OnEnable"}));
    e().Frame();
    // Start follows creation order, not awake order.
    EXPECT_EQ(JournalWith("Start"), (Lines{"Inner.Start", "Outer.Start"}));
}

TEST_F(Lifecycle, StartFollowsCreationOrderAndWaitsUntilEnabledAndActive) {
    Probe *a, *b, *c;
    SpawnProbe("A", &a);
    eng::Object& bo = SpawnProbe("B", &b);
    SpawnProbe("C", &c);
    // B and C have already awoken at this point, so what is held back here is Start alone, once
    // through the component and once through its object.
    b->SetEnabled(false);
    c->gameObject().SetActive(false);
    e().Frame();
    EXPECT_EQ(JournalWith("Start"), (Lines{"A.Start"}));
    Journal().clear();
    // C is switched on before B, yet B starts first: the order of creation decides, not the order
    // of switching on.
    c->gameObject().SetActive(true);
    b->SetEnabled(true);
    e().Frame();
    EXPECT_EQ(JournalWith("Start"), (Lines{"B.Start", "C.Start"}));
    // One update in two frames: none while disabled, and the first in the same frame as Start.
    EXPECT_EQ(b->updates, 1);
    (void)bo;
}

// A component that awoke and then lost its object's activity (here through its parent) before
// its first start pass starts when the parent comes back, also frames later.
TEST_F(Lifecycle, StartWaitsThroughAParentSwitchedOffAndOnAgain) {
    Probe* kid = nullptr;
    auto root = eng::MakeObject("Parent");
    root->AddChild(ProbeObject("Kid", &kid));
    eng::Object& parent = e().Spawn(std::move(root));
    // Switched off before any frame has run, so Kid is awake but has not had its start pass.
    parent.SetActive(false);
    e().Frames(3);
    EXPECT_EQ(JournalWith("Start"), Lines{});
    parent.SetActive(true);
    e().Frame();
    EXPECT_EQ(JournalWith("Start"), (Lines{"Kid.Start"}));
    EXPECT_EQ(kid->updates, 1);
    // Off and on again after Start has run; this must not bring a second Start.
    parent.SetActive(false);
    parent.SetActive(true);
    e().Frame();
    EXPECT_EQ(JournalWith("Start"), (Lines{"Kid.Start"}));  // once only
}

TEST_F(Lifecycle, DisableEnableAndDestroyHooks) {
    struct Case {
        const char* what;
        std::function<void(eng::Object&, Probe&)> act;
        Lines expected;
    };
    std::vector<Case> cases = {
        {"deactivate then activate",
         [](eng::Object& o, Probe&) {
             o.SetActive(false);
             o.SetActive(true);
         },
         {"X.OnDisable", "X.OnEnable"}},
        {"disable then enable the component",
         [](eng::Object&, Probe& p) {
             p.SetEnabled(false);
             p.SetEnabled(true);
         },
         {"X.OnDisable", "X.OnEnable"}},
        {"destroy",
         [](eng::Object& o, Probe&) { eng::E().Destroy(o); },
         {"X.OnDisable", "X.OnDestroy"}},
        {"destroy while inactive",
         [](eng::Object& o, Probe&) {
             o.SetActive(false);
             // OnDisable has already run for the deactivation, so destroying adds only OnDestroy
             // and the journal holds a single OnDisable.
             eng::E().Destroy(o);
         },
         {"X.OnDisable", "X.OnDestroy"}},
        {"destroy the parent",
         [](eng::Object& o, Probe&) { eng::E().Destroy(*o.parentPtr()); },
         {"X.OnDisable", "X.OnDestroy"}},
        {"disable the component, then destroy",
         [](eng::Object& o, Probe& p) {
             p.SetEnabled(false);
             // The same rule when the component rather than the object was switched off first.
             eng::E().Destroy(o);
         },
         {"X.OnDisable", "X.OnDestroy"}},
        {"a single scene load",
         [](eng::Object&, Probe&) {
             eng::E().AddToBuild(7, "Elsewhere", [](eng::Scene&) {});
             eng::E().LoadScene("Elsewhere");
             eng::E().Frame();
         },
         // The load applies at the end of the frame: the frame's updates still run first.
         {"X.Update", "X.LateUpdate", "X.OnDisable", "X.OnDestroy"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Object& parent = e().Spawn(eng::MakeObject("Parent"));
        // Some cases destroy the parent themselves. The reference then tests false, so the cleanup
        // below does not destroy it twice.
        eng::Ref<eng::Object> parentRef = parent.ref();
        Probe* p;
        eng::Object& x = parent.AddChild(ProbeObject("X", &p));
        // Lets the probe start first; the clear that follows removes its Awake, Start and update
        // entries, leaving only what the case causes.
        e().Frame();
        Journal().clear();
        c.act(x, *p);
        EXPECT_EQ(Journal(), c.expected);
        if (parentRef) e().Destroy(*parentRef);
        // The cleanup itself runs OnDisable and OnDestroy on a surviving probe; those entries must
        // not reach the next case.
        Journal().clear();
    }
}

TEST_F(Lifecycle, NeverActiveObjectGetsNoHooksAtAll) {
    auto o = ProbeObject("Never");
    o->SetActive(false);
    eng::Object& never = e().Spawn(std::move(o));
    e().Frame();
    // OnDestroy is paired with Awake: an object that never awoke goes without any hook.
    e().Destroy(never);
    e().Frame();
    EXPECT_TRUE(Journal().empty());

    // Nor when its scene goes away.
    auto again = ProbeObject("NeverEither");
    again->SetActive(false);
    eng::Ref<eng::Object> ref = e().Spawn(std::move(again)).ref();
    e().AddToBuild(7, "Elsewhere", [](eng::Scene&) {});
    e().LoadScene("Elsewhere");
    e().Frame();
    // Shows that the load really destroyed the object; an empty journal alone would also fit one
    // that had simply been left in place.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeAwakesAtOnceAndStartsNextFrame) {
    eng::Object& o = e().Spawn(eng::MakeObject("Host"));
    e().Frame();
    // The host is already active, so Awake and OnEnable run inside AddComponent, before the
    // assignment to the label.
    o.AddComponent<Probe>().label = "Added";
    // The label is set after AddComponent returns, so Awake noted the default label.
    EXPECT_EQ(Journal(), (Lines{"p.Awake", "p.OnEnable"}));
    e().Frame();
    // By the next frame the label is set, so Start is noted under the new name.
    EXPECT_EQ(JournalWith("Start"), (Lines{"Added.Start"}));
}

}  // namespace
}  // namespace enginetest
