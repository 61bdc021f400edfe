// Deferred destruction, hierarchies and delayed destroy on game time.
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Follows objects from Destroy to the moment their handles go null, using the probe journal for
// the order of hooks. A Destroy made from the test body has taken full effect when it returns,
// whereas one made inside a hook or an Op waits until that outer call ends. Handles are therefore
// taken before the call, since plain references dangle after it.
class Destruction : public EngineTest {};

TEST_F(Destruction, CodeAfterDestroyInTheSameCallStillSeesTheObject) {
    Probe* p;
    eng::Object& o = SpawnProbe("Self", &p);
    eng::Ref<eng::Object> ref = o.ref();
    p->onUpdate = [](Probe& me) {
        eng::E().Destroy(me.gameObject());
        Note(std::string("alive after Destroy:") + (me.gameObject().ref() ? "1" : "0"));
        Note("name " + me.gameObject().name);
    };
    e().Frame();
    EXPECT_EQ(Journal(),
              (Lines{"Self.Awake", "Self.OnEnable", "Self.Start", "Self.Update",
                     "alive after Destroy:1", "name Self", "Self.OnDisable", "Self.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(Destruction, DestroyingAParentDestroysItsChildren) {
    eng::Object& parent = e().Spawn(eng::MakeObject("Parent"));
    // AddChild hands the object over to its parent, and the handle is kept only to see when it
    // dies.
    eng::Ref<eng::Object> child = parent.AddChild(ProbeObject("Child")).ref();
    eng::Ref<eng::Object> grandChild = child->AddChild(ProbeObject("Grand")).ref();
    eng::Ref<Probe> probe = grandChild->GetComponent<Probe>();
    e().Destroy(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandChild);
    EXPECT_FALSE(probe);
    EXPECT_EQ(JournalWith("OnDestroy"), (Lines{"Child.OnDestroy", "Grand.OnDestroy"}));
}

TEST_F(Destruction, DelayedDestroyCountsGameTime) {
    e().config.frameTicks = 20'000;
    eng::Ref<eng::Object> o = SpawnProbe("Slow").ref();
    e().time.SetTimeScale(0.5f);
    // At half speed, 1.0 s of game time takes 2.0 s of running: 1.98 s gives 0.99 and the object
    // lives, and the last 0.02 s brings it to 1.0.
    e().Destroy(*o, 1.0);
    e().RunFor(1.98);  // 0.99 s of game time
    EXPECT_TRUE(o);
    e().RunFor(0.02);
    EXPECT_FALSE(o);
}

TEST_F(Destruction, DestroyingOneComponentKeepsTheObjectAndItsOtherComponents) {
    Probe* first;
    eng::Object& o = SpawnProbe("Both", &first);
    auto& second = o.AddComponent<Probe>();
    second.label = "Second";
    // Taken before the Destroy, because the raw pointer is no longer valid afterwards.
    eng::Ref<Probe> firstRef = first->self<Probe>();
    e().Destroy(*first);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(o.ref());
    EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
    e().Frame();
    EXPECT_EQ(second.updates, 1);
}

// On disable, destroys its parent and toggles another object.
class Chain : public eng::Component {
  public:
    eng::Ref<eng::Object> other;
    void OnDisable() override {
        Note("Chain.OnDisable");
        // Asks for the parent's destruction while the child's own is under way. The child is then
        // covered by two requests, yet its hooks must run only once.
        eng::E().Destroy(*gameObject().parentPtr());
        other->SetActive(false);
        other->SetActive(true);
    }
    void OnDestroy() override { Note("Chain.OnDestroy"); }
};

TEST_F(Destruction, HooksThatDestroyMoreDuringTheTearDownAreHandledInTheSameFlush) {
    eng::Ref<eng::Object> parent = e().Spawn(eng::MakeObject("Parent")).ref();
    eng::Ref<eng::Object> other = SpawnProbe("Other").ref();
    eng::Object& child = parent->CreateChild("Child");
    child.AddComponent<Chain>().other = other;
    child.AddChild(ProbeObject("Grand"));
    // Drops the spawn hooks, so the comparison holds just the tear-down. In it the toggles of
    // Other take effect at once, in the middle of the flush, and the subtree gets its OnDisable
    // calls before the first OnDestroy.
    Journal().clear();
    e().Destroy(child);
    EXPECT_FALSE(parent);
    EXPECT_TRUE(other);
    EXPECT_EQ(Journal(), (Lines{"Chain.OnDisable", "Other.OnDisable", "Other.OnEnable",
                                "Grand.OnDisable", "Chain.OnDestroy", "Grand.OnDestroy"}));
}

TEST_F(Destruction, DestroyTwiceIsHarmless) {
    eng::Object& o = SpawnProbe("Twice");
    // Op makes both calls part of one outer call, so the object still exists at the second.
    // Without it the first call would free the object and leave the reference dangling.
    e().Op([&] {
        e().Destroy(o);
        e().Destroy(o);
    });
    EXPECT_EQ(JournalWith("OnDestroy"), (Lines{"Twice.OnDestroy"}));
}

}  // namespace
}  // namespace enginetest
