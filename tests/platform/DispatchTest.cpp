// Which components the per-frame passes reach, and how the object lists behave when many
// entries leave at once.
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Runs frames over components that override different hooks and compares the journal with the
// calls expected. A component should be called only for hooks it overrides, in the order of
// component creation, and only while it is alive and active in the hierarchy. The later tests
// change those lists while they are in use: by destroying inside a pass, by removing several
// siblings and roots in one flush, and by freeing objects the engine never spawned. Most tests
// clear the journal after setting up, so that only the frames of interest are compared.
class Dispatch : public EngineTest {};

// Labelled journal writers, one per kind of override.
class Labelled : public eng::Component {
  public:
    std::string label;
};
class UpdatesOnly : public Labelled {
  public:
    void Update() override { Note(label + ".Update"); }
};
// Overrides nothing itself: the override it inherits must still be called.
class InheritsUpdate : public UpdatesOnly {};
class LateAndFixed : public Labelled {
  public:
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
};
// Access control does not affect virtual calls, so a private override has to be reached like a
// public one.
class HiddenUpdate : public Labelled {
  private:
    void Update() override { Note(label + ".Update"); }
};
class NoHooks : public Labelled {};

// The label is set after AddComponent returns, so a hook that ran during the adding would still
// see it empty.
template <class T>
T& Add(eng::Object& o, const std::string& label) {
    auto& c = o.AddComponent<T>();
    c.label = label;
    return c;
}

TEST_F(Dispatch, EachPassReachesEveryOverrideInCreationOrder) {
    e().config.frameTicks = 20'000;  // one physics step per frame
    eng::Object& a = e().Spawn(eng::MakeObject("A"));
    Add<LateAndFixed>(a, "a1");
    Add<NoHooks>(a, "a2");
    Add<InheritsUpdate>(a, "a3");
    eng::Object& b = e().Spawn(eng::MakeObject("B"));
    Add<HiddenUpdate>(b, "b1");
    Add<UpdatesOnly>(a, "a4");  // created last, on the first object
    // Two frames run first, so the journal below shows a settled frame and no first-frame effects.
    e().Frames(2);
    Journal().clear();
    e().Frame();
    EXPECT_EQ(Journal(),
              (Lines{"a1.FixedUpdate", "a3.Update", "b1.Update", "a4.Update", "a1.LateUpdate"}));
}

TEST_F(Dispatch, UpdatesFollowActivityThroughSwitchesAndReparenting) {
    eng::Object& top = e().Spawn(eng::MakeObject("Top"));
    eng::Object& mid = top.CreateChild("Mid");
    eng::Object& leaf = mid.CreateChild("Leaf");
    Add<UpdatesOnly>(leaf, "leaf");
    eng::Object& off = e().Spawn(eng::MakeObject("Off"));
    off.SetActive(false);
    e().Frame();

    struct Step {
        const char* what;
        std::function<void()> act;
        bool updates;
    };
    // The steps build on each other, so their order matters. After the second one both Top and Mid
    // are off; switching Top on is not enough, and Leaf updates again only once Mid is on as well.
    std::vector<Step> steps = {
        {"grandparent off", [&] { top.SetActive(false); }, false},
        {"parent off too", [&] { mid.SetActive(false); }, false},
        {"grandparent on, parent still off", [&] { top.SetActive(true); }, false},
        {"parent on", [&] { mid.SetActive(true); }, true},
        {"moved under an inactive root", [&] { mid.SetParent(&off); }, false},
        {"that root switched on", [&] { off.SetActive(true); }, true},
        {"leaf moved out to the scene root, old parent off",
         [&] {
             off.SetActive(false);
             leaf.SetParent(nullptr);
         },
         true},
        {"leaf moved back under the inactive parent", [&] { leaf.SetParent(&mid); }, false},
    };
    for (auto& s : steps) {
        s.act();
        Journal().clear();
        e().Frame();
        // Leaf holds the only journalling component, so one line means it was updated and none
        // means it was not. The flag is checked next to it, so the two cannot drift apart.
        EXPECT_EQ(Journal().size(), s.updates ? 1u : 0u) << s.what;
        EXPECT_EQ(leaf.activeInHierarchy(), s.updates) << s.what;
    }
}

TEST_F(Dispatch, AComponentDestroyedInAPassGetsNoFurtherPassesThatFrame) {
    Probe* killer;
    Probe* victim;
    SpawnProbe("Killer", &killer);
    SpawnProbe("Victim", &victim);
    e().Frame();
    // Killer was created first, so its Update runs before Victim's turn. Victim is torn down as
    // soon as that call returns and gets neither Update nor LateUpdate in this frame.
    killer->onUpdate = [victim](Probe&) { eng::E().Destroy(*victim); };
    Journal().clear();
    e().Frame();
    EXPECT_EQ(Journal(), (Lines{"Killer.Update", "Victim.OnDisable", "Victim.OnDestroy",
                                "Killer.LateUpdate"}));
}

// Logs how many children its parent has and their names when it is destroyed.
class SiblingReader : public eng::Component {
  public:
    void OnDestroy() override {
        std::string names;
        // Goes through each child pointer, so a slot left empty during the removal would be
        // dereferenced here. The object being destroyed is still in the list and counts itself.
        for (auto& c : gameObject().parentPtr()->children())
            names += c->name;
        Note(gameObject().name + " sees " + std::to_string(gameObject().parentPtr()->childCount()) +
             " " + names);
    }
};

TEST_F(Dispatch, ManySiblingsLeavingInOneFlushKeepTheRestInOrder) {
    eng::Object& parent = e().Spawn(eng::MakeObject("P"));
    for (const char* n : {"0", "1", "2", "3", "4", "5"})
        parent.CreateChild(n).AddComponent<SiblingReader>();
    std::vector<eng::Ref<eng::Object>> roots;
    for (const char* n : {"r0", "r1", "r2", "r3", "r4"})
        roots.push_back(e().Spawn(eng::MakeObject(n)).ref());
    e().Op([&] {
        // Destruction waits for the end of the Op, so the positions keep their first meaning and
        // pick "3", "0" and "2". Were removal immediate, position 2 would be "4" by the last turn.
        for (int i : {3, 0, 2})
            e().Destroy(parent.child(i));
        e().Destroy(*roots[3]);
        e().Destroy(*roots[1]);
    });
    // Each hook sees the siblings destroyed before it already gone, and never an empty slot.
    EXPECT_EQ(Journal(), (Lines{"3 sees 6 012345", "0 sees 5 01245", "2 sees 4 1245"}));
    ASSERT_EQ(parent.childCount(), 3);
    Lines kids;
    // The survivors must close up and be renumbered: "4" moves from index 4 to index 1.
    for (int i = 0; i < parent.childCount(); ++i) {
        kids.push_back(parent.child(i).name);
        EXPECT_EQ(parent.child(i).siblingIndex(), i);
    }
    EXPECT_EQ(kids, (Lines{"1", "4", "5"}));
    Lines names;
    for (auto& r : e().activeScene()->roots())
        names.push_back(r->name);
    EXPECT_EQ(names, (Lines{"P", "r0", "r2", "r4"}));

    // Adding after a mass removal must continue from the new count, 3, and not from the old one.
    // The list is then 1, 4, 5, 6, and moving the first child last gives 4, 5, 6, 1.
    eng::Object& late = parent.CreateChild("6");
    EXPECT_EQ(late.siblingIndex(), 3);
    parent.child(0).SetParent(&parent);  // same parent: moves last
    EXPECT_EQ(parent.child(3).name, "1");
    EXPECT_EQ(parent.child(0).siblingIndex(), 0);
}

class Spawner : public eng::Component {
  public:
    // The temporary hierarchy is freed when this function returns, while the Update pass is still
    // going on. Its component must leave the pass lists by then, or the pass would call into freed
    // memory.
    void Update() override {
        // A hierarchy built and dropped inside a pass, never spawned.
        auto tmp = eng::MakeObject("Temp");
        Add<UpdatesOnly>(*tmp, "temp");
        Note("spawner.Update");
    }
};

TEST_F(Dispatch, ComponentsFreedOutsideTheEngineLeaveThePasses) {
    e().Spawn(eng::MakeObject("S")).AddComponent<Spawner>();
    Add<UpdatesOnly>(e().Spawn(eng::MakeObject("After")), "after");
    e().Frames(3);
    // Three frames with two live updaters make 6 lines; a call to the temporary component would
    // add a seventh.
    EXPECT_EQ(JournalWith("Update").size(), 6u);

    // A detached object that outlives its run is freed during the next one.
    auto stale = eng::MakeObject("Stale");
    Add<UpdatesOnly>(*stale, "stale");
    // Starts a new run while the stale object, made in the previous one, is still held by the
    // test.
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Main", [](eng::Scene&) {});
    eng::E().LoadSceneNow("Main");
    Add<UpdatesOnly>(e().Spawn(eng::MakeObject("New")), "new");
    // Freeing it now must not remove or disturb entries of the new run, so "new" still gets one
    // Update in each of the two frames.
    stale.reset();
    Journal().clear();
    e().Frames(2);
    EXPECT_EQ(Journal(), (Lines{"new.Update", "new.Update"}));
}

}  // namespace
}  // namespace enginetest
