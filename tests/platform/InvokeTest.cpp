// Invocations by name on game time.
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Each method notes its name and the frame it ran in.
class Caller : public eng::Component {
  public:
    // Runs inside A, after A has been noted, so that a test can cancel, schedule or freeze time
    // from within a firing invocation.
    std::function<void(Caller&)> inA;
    void A() { Run("A", inA); }
    void B() { Run("B", nullptr); }
    void C() { Run("C", nullptr); }
    // Throws without noting anything, so its calls show up among the logged errors and not in the
    // journal.
    void Boom() { throw eng::UsageError("boom in invoke"); }
    void Update() override {
        if (onUpdate) onUpdate(*this);
        // The hook runs once. It is cleared after the call, so a new hook assigned from inside it
        // would be lost too.
        onUpdate = nullptr;
    }
    std::function<void(Caller&)> onUpdate;

  private:
    void Run(const char* n, const std::function<void(Caller&)>& fn) {
        Note(std::string(n) + "@" + std::to_string(eng::E().frame()));
        if (fn) fn(*this);
    }
};

class Invocations : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        e().config.frameTicks = 20'000;  // 0.02 s frames: every 0.1 s lands on a frame
        obj = &e().Spawn(eng::MakeObject("Caller"));
        caller = &obj->AddComponent<Caller>();
        e().Frame();  // frame 1: started
    }
    eng::Object* obj = nullptr;
    Caller* caller = nullptr;
};

// Frame 1 has already run, so a delay of 0.04 s is two frames on, frame 3, and 0.1 s is five
// frames on, frame 6. B and C fall due together and keep the order in which they were scheduled.
TEST_F(Invocations, DueEntriesFireInDueTimeThenSchedulingOrder) {
    caller->Invoke("B", 0.1, &Caller::B);
    caller->Invoke("A", 0.04, &Caller::A);
    caller->Invoke("C", 0.1, &Caller::C);
    e().Frames(5);
    EXPECT_EQ(Journal(), (Lines{"A@3", "B@6", "C@6"}));
}

// Due invocations run after the updates of a frame, so an entry made in Update with no delay is
// still picked up in frame 2.
TEST_F(Invocations, DelayZeroFiresInTheSameFrameWhenScheduledFromUpdate) {
    caller->onUpdate = [](Caller& c) { c.Invoke("A", 0, &Caller::A); };
    e().Frame();
    EXPECT_EQ(Journal(), (Lines{"A@2"}));
}

TEST_F(Invocations, RepeatingKeepsItsCadenceUntilCancelled) {
    caller->InvokeRepeating("B", 0.1, 0.2, &Caller::B);
    e().RunFor(0.5);  // frames 2..26: fires at 0.12, 0.32, 0.52 s of game time
    EXPECT_EQ(Journal(), (Lines{"B@6", "B@16", "B@26"}));
    EXPECT_TRUE(caller->IsInvoking("B"));
    caller->CancelInvoke("B");
    EXPECT_FALSE(caller->IsInvoking("B"));
    // A second is long enough for five more firings at this rate, so a cancel without effect would
    // show.
    e().RunFor(1);
    EXPECT_EQ(Journal().size(), 3u);
}

TEST_F(Invocations, RepeatingCancelledInsideItsOwnCallIsNotRearmed) {
    // The cancel arrives while the entry is being fired, when it is not simply waiting; it must
    // still prevent the next repeat.
    caller->inA = [](Caller& c) { c.CancelInvoke("A"); };
    caller->InvokeRepeating("A", 0.02, 0.02, &Caller::A);
    e().Frames(10);
    EXPECT_EQ(Journal(), (Lines{"A@2"}));
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(Invocations, EachInvokeIsIndependentAndTheNameCancelsAllOfThem) {
    caller->Invoke("A", 0.02, &Caller::A);
    caller->Invoke("A", 0.04, &Caller::A);
    caller->Invoke("B", 0.04, &Caller::B);
    e().Frame();
    EXPECT_EQ(Journal(), (Lines{"A@2"}));
    EXPECT_TRUE(caller->IsInvoking("A"));
    // Two entries named A are waiting now, the older one and this one, both due in frame 3. The
    // cancel drops both, while B, due in the same frame, stays.
    caller->Invoke("A", 0.02, &Caller::A);
    caller->CancelInvoke("A");
    e().Frames(3);
    EXPECT_EQ(Journal(), (Lines{"A@2", "B@3"}));
    EXPECT_FALSE(caller->IsInvoking("A"));
}

// Switching off an object, its parent or the component does not hold back an invocation;
// destroying the component or its object drops it.
TEST_F(Invocations, KeepFiringWhileInactiveOrDisabledAndDropWithTheComponent) {
    struct Case {
        const char* what;
        std::function<void(eng::Object&, Caller&)> act;
        bool fires;
    };
    std::vector<Case> cases = {
        {"object inactive", [](eng::Object& o, Caller&) { o.SetActive(false); }, true},
        {"parent inactive", [](eng::Object& o, Caller&) { o.parentPtr()->SetActive(false); }, true},
        {"component disabled", [](eng::Object&, Caller& c) { c.SetEnabled(false); }, true},
        {"component destroyed", [](eng::Object&, Caller& c) { eng::E().Destroy(c); }, false},
        {"object destroyed", [](eng::Object& o, Caller&) { eng::E().Destroy(o); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        eng::Object& parent = e().Spawn(eng::MakeObject("Parent"));
        eng::Object& o = parent.CreateChild("Child");
        auto& k = o.AddComponent<Caller>();
        k.Invoke("A", 0.1, &Caller::A);
        c.act(o, k);
        // Ten frames, twice the delay, so an entry that is going to fire has done so by the end.
        e().RunFor(0.2);
        EXPECT_EQ(Journal().size(), c.fires ? 1u : 0u);
        e().Destroy(parent);
    }
    // Entries dropped with a destroyed component must also leave the pending count.
    EXPECT_EQ(e().pendingInvokes(), 0);
}

TEST_F(Invocations, EntriesDueThisFrameStillFireAfterACallbackSetsTimeScaleZero) {
    // A and B are both due in frame 3. A stops time while that frame's entries are being fired,
    // and B must still get its turn.
    caller->inA = [](Caller&) { eng::E().time.SetTimeScale(0); };
    caller->Invoke("A", 0.04, &Caller::A);
    caller->Invoke("B", 0.04, &Caller::B);
    caller->Invoke("C", 0.06, &Caller::C);
    e().Frames(2);
    EXPECT_EQ(Journal(), (Lines{"A@3", "B@3"}));
    e().RunFor(5);  // frozen: C's game time never comes
    EXPECT_EQ(Journal().size(), 2u);
    e().time.SetTimeScale(1);
    e().Frame();  // game time resumes where it stood: C is due 0.02 s later
    // Only the name is compared, so the check does not depend on the frame number reached after
    // the frozen stretch.
    EXPECT_EQ(Journal().back().substr(0, 2), "C@");
}

TEST_F(Invocations, AFailingRepeatingInvokeIsLoggedAndKeepsRepeating) {
    caller->InvokeRepeating("Boom", 0.02, 0.02, &Caller::Boom);
    e().Frames(3);
    // Three copies of the same line, one for each of frames 2 to 4: the exception is caught and
    // logged each time, and the entry stays armed.
    EXPECT_EQ(Errors(), (Lines(3, "UsageError: boom in invoke")));
    EXPECT_TRUE(caller->IsInvoking("Boom"));
}

TEST_F(Invocations, TooSmallRepeatRateIsRefused) {
    EXPECT_THROW(caller->InvokeRepeating("A", 0, 0, &Caller::A), eng::UsageError);
    // The refusal leaves no entry behind.
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(Invocations, ACancelledEntryNeverFiresWhateverTakesItsPlace) {
    caller->Invoke("A", 0.04, &Caller::A);
    caller->CancelInvoke("A");
    caller->Invoke("B", 0.1, &Caller::B);  // scheduled after the cancel, in the freed place
    e().Frames(5);
    // A would have fired in frame 3. Its absence there, with B on time in frame 6, shows that the
    // cancel did not carry over to the newer entry.
    EXPECT_EQ(Journal(), (Lines{"B@6"}));
}

TEST_F(Invocations, ARepeatingEntryThatSchedulesManyOthersKeepsItsCadence) {
    caller->inA = [](Caller& c) {
        // The pending entries grow a hundredfold while the repeating one is in the middle of its
        // own call, so it must still be found and rearmed afterwards. The long delay keeps the new
        // entries from firing during the test.
        for (int i = 0; i < 100; ++i)
            c.Invoke("C", 1000, &Caller::C);
    };
    caller->InvokeRepeating("A", 0.02, 0.04, &Caller::A);
    e().Frames(5);
    EXPECT_EQ(Journal(), (Lines{"A@2", "A@4", "A@6"}));
    EXPECT_TRUE(Errors().empty());
    // A fired three times and added 100 entries each time, which makes 300; A itself, still
    // repeating, is the last one.
    EXPECT_EQ(e().pendingInvokes(), 301);
}

}  // namespace
}  // namespace enginetest
