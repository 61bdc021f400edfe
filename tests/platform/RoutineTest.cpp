// Resumable routines: synchronous first step, waits, ownership, stopping, failures.
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Frames are noted relative to this base, so every case reads "@1" for its starting frame.
int64_t& Base() {
    // The static outlives a single test, so the fixture sets it back to 0 and looping tests move
    // it for each case.
    static int64_t base = 0;
    return base;
}
std::string At() {
    return "@" + std::to_string(eng::E().frame() - Base());
}

// Notes "label step N@frame" for each step, awaiting the given wait between steps.
template <class Wait>
eng::Routine Steps(std::string label, int steps, Wait wait) {
    // The label is a by-value parameter and so lives in the coroutine's own frame, where it stays
    // valid across the waits. Two steps give three lines: step 0, step 1 and done.
    for (int i = 0; i < steps; ++i) {
        Note(label + " step " + std::to_string(i) + At());
        co_await wait;
    }
    Note(label + " done" + At());
}

eng::Routine Throwing() {
    Note("before throw");
    // Waits once, so the failure comes while a frame resumes the routine and not inside
    // StartCoroutine.
    co_await eng::NextFrame{};
    throw eng::IndexError("boom in routine");
}

// Adds nothing of its own; it gives the routines a component whose life they are tied to.
class Owner : public eng::Component {};

class Routines : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Base() = 0;
        e().config.frameTicks = 20'000;
        obj = &e().Spawn(eng::MakeObject("Owner"));
        owner = &obj->AddComponent<Owner>();
        // Brings the counter to 1, the starting frame that the expected lines call "@1".
        e().Frame();  // frame 1
    }
    eng::Object* obj = nullptr;
    Owner* owner = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideStartAndEachWaitEndsWhenItShould) {
    struct Case {
        const char* what;
        std::function<eng::Routine()> make;
        Lines expected;  // after five more frames
    };
    // A frame is 0.02 seconds, so 0.06 seconds take three frames, from 1 to 4, and 0.04 take two.
    // A wait of 0 still suspends until the next frame.
    std::vector<Case> cases = {
        {"wait 0 game seconds is the next frame",
         [] { return Steps("w0", 1, eng::WaitForSeconds{0}); },
         {"w0 step 0@1", "w0 done@2"}},
        {"next frame",
         [] { return Steps("nf", 2, eng::NextFrame{}); },
         {"nf step 0@1", "nf step 1@2", "nf done@3"}},
        {"game seconds",
         [] { return Steps("gs", 1, eng::WaitForSeconds{0.06}); },
         {"gs step 0@1", "gs done@4"}},
        {"real seconds",
         [] { return Steps("rs", 1, eng::WaitForSecondsRealtime{0.04}); },
         {"rs step 0@1", "rs done@3"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        // One less than the current frame, so that each case starts at "@1" however many frames
        // came before.
        Base() = e().frame() - 1;
        owner->StartCoroutine(c.make());
        EXPECT_EQ(Journal().size(), 1u) << "first step runs before StartCoroutine returns";
        e().Frames(5);
        EXPECT_EQ(Journal(), c.expected);
        EXPECT_EQ(e().liveRoutines(), 0) << "finished routines are freed";
    }
}

TEST_F(Routines, AtTimeScaleZeroGameWaitsFreezeAndRealWaitsGoOn) {
    e().time.SetTimeScale(0);
    owner->StartCoroutine(Steps("game", 1, eng::WaitForSeconds{0.04}));
    owner->StartCoroutine(Steps("real", 1, eng::WaitForSecondsRealtime{0.04}));
    // Fifty frames lead from frame 1 to 51. The real wait ends on time, while the game wait has
    // not used up any of its 0.04 seconds.
    e().Frames(50);
    EXPECT_EQ(Journal(), (Lines{"game step 0@1", "real step 0@1", "real done@3"}));
    e().time.SetTimeScale(1);
    e().Frames(2);
    // The game wait needs its full two frames after time resumes: 51 + 2 = 53.
    EXPECT_EQ(Journal().back(), "game done@53");
}

TEST_F(Routines, WaitOnAnAsynchronousOperation) {
    auto op = std::make_shared<eng::AsyncOperation>();
    // The operation is passed as a parameter, not captured, so the coroutine's frame holds its own
    // share of it.
    auto wait = [](eng::AsyncOp o) -> eng::Routine {
        co_await eng::WaitFor{o};
        Note("op done" + At());
    };
    owner->StartCoroutine(wait(op));
    e().Frames(3);
    EXPECT_TRUE(Journal().empty());
    op->isDone = true;
    // Setting the flag resumes nothing by itself; the next frame notices it, and that is frame 5.
    e().Frame();
    EXPECT_EQ(Journal(), (Lines{"op done@5"}));
}

TEST_F(Routines, EndOnDeactivationOrDestructionButSurviveDisabling) {
    struct Case {
        const char* what;
        std::function<void(eng::Object&, Owner&)> act, undo;
        bool resumes;
    };
    std::vector<Case> cases = {
        {"component disabled", [](eng::Object&, Owner& o) { o.SetEnabled(false); }, nullptr, true},
        {"object deactivated", [](eng::Object& o, Owner&) { o.SetActive(false); },
         [](eng::Object& o, Owner&) { o.SetActive(true); }, false},
        {"parent deactivated", [](eng::Object& o, Owner&) { o.parentPtr()->SetActive(false); },
         [](eng::Object& o, Owner&) { o.parentPtr()->SetActive(true); }, false},
        {"component destroyed", [](eng::Object&, Owner& o) { eng::E().Destroy(o); }, nullptr,
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        eng::Object& parent = e().Spawn(eng::MakeObject("Parent"));
        eng::Object& child = parent.CreateChild("Child");
        auto& k = child.AddComponent<Owner>();
        k.StartCoroutine(Steps("r", 3, eng::NextFrame{}));
        c.act(child, k);
        // Undone before any frame runs. A routine that was merely paused would carry on now, so
        // silence proves that it ended.
        if (c.undo) c.undo(child, k);
        e().Frames(4);
        // The first step always runs inside StartCoroutine. A survivor adds two more steps and the
        // done line, which makes four.
        EXPECT_EQ(Journal().size(), c.resumes ? 4u : 1u);
        e().Destroy(parent);
    }
    EXPECT_EQ(e().liveRoutines(), 0);
}

// Stops or deactivates from inside its own step; the step must run to its next suspension.
eng::Routine SelfStopping(Owner* self, int how) {
    // The Ref tells whether the component still exists, which the raw pointer cannot do after a
    // destroy.
    eng::Ref<Owner> me = self->self<Owner>();
    Note("step begins");
    if (how == 0) me->StopAllCoroutines();
    if (how == 1) me->gameObject().SetActive(false);
    if (how == 2) eng::E().Destroy(me->gameObject());
    Note(std::string("step goes on") + (me ? "" : " without its object"));
    // The stopped routine ends at this suspension, so the line after it must not appear.
    co_await eng::NextFrame{};
    Note("resumed");
}

TEST_F(Routines, StopOrDeactivationInsideTheRunningStepLetsTheStepFinish) {
    const char* names[] = {"stop all", "deactivate own object", "destroy own object"};
    for (int how : {0, 1, 2}) {
        SCOPED_TRACE(names[how]);
        Journal().clear();
        auto& k = e().Spawn(eng::MakeObject("Self")).AddComponent<Owner>();
        // The first step runs inside this call, so the routine stops itself before StartCoroutine
        // has returned.
        k.StartCoroutine(SelfStopping(&k, how));
        e().Frames(2);
        // The same lines in all three cases: even after destroying its object, the step still
        // finds the component alive, because the text "without its object" is absent.
        EXPECT_EQ(Journal(), (Lines{"step begins", "step goes on"}));
        EXPECT_EQ(e().liveRoutines(), 0);
    }
}

eng::Routine Switcher(Owner* self) {
    eng::Ref<Owner> me = self->self<Owner>();
    co_await eng::NextFrame{};
    // This covers the calling routine too, but its current step runs on until the next suspension.
    me->StopAllCoroutines();
    // Started after the stop, so the stop does not reach it.
    me->StartCoroutine(Steps("fresh", 1, eng::NextFrame{}));
    Note("switcher step ends");
    co_await eng::NextFrame{};
    Note("switcher resumed");
}

TEST_F(Routines, StopAllFromInsideOneRoutineThenStartNewOnes) {
    owner->StartCoroutine(Steps("other", 5, eng::NextFrame{}));
    owner->StartCoroutine(Switcher(owner));
    e().Frames(3);
    // The fresh routine's first step runs inside the switcher's step and is therefore noted before
    // "switcher step ends". The other routine waited first, so it still got its step in frame 2.
    EXPECT_EQ(Journal(), (Lines{"other step 0@1", "other step 1@2", "fresh step 0@2",
                                "switcher step ends", "fresh done@3"}));
}

TEST_F(Routines, StopByHandleLeavesTheOthers) {
    auto a = owner->StartCoroutine(Steps("a", 3, eng::NextFrame{}));
    owner->StartCoroutine(Steps("b", 1, eng::NextFrame{}));
    // Only the first step of a has run by now, and it stays in the journal.
    owner->StopCoroutine(a);
    e().Frames(3);
    EXPECT_EQ(Journal(), (Lines{"a step 0@1", "b step 0@1", "b done@2"}));
}

TEST_F(Routines, AFailureEndsOnlyThatRoutineAndIsLogged) {
    owner->StartCoroutine(Throwing());
    owner->StartCoroutine(Steps("ok", 2, eng::NextFrame{}));
    e().Frames(3);
    // The log line is the error's type followed by its message.
    EXPECT_EQ(Errors(), (Lines{"IndexError: boom in routine"}));
    EXPECT_EQ(Journal().back(), "ok done@3");
    EXPECT_EQ(e().liveRoutines(), 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    obj->SetActive(false);
    auto h = owner->StartCoroutine(Steps("never", 1, eng::NextFrame{}));
    // The handle is empty, and not even the first step runs.
    EXPECT_FALSE(h);
    EXPECT_TRUE(Journal().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("inactive"), std::string::npos);
}

TEST_F(Routines, WaitsEndingInOneFrameResumeInTheOrderTheyBeganAndOldHandlesStayDead) {
    owner->StartCoroutine(Steps("long", 1, eng::WaitForSeconds{0.5}));  // began first, due last
    owner->StartCoroutine(Steps("real", 1, eng::WaitForSecondsRealtime{0.3}));
    owner->StartCoroutine(Steps("short", 1, eng::WaitForSeconds{0.1}));
    Journal().clear();
    // A single frame of one second makes all three waits due together. They resume in the order
    // they began, not by due time, which would put short first.
    e().Frame(eng::SecondsToTicks(1.0));
    EXPECT_EQ(Journal(), (Lines{"long done@2", "real done@2", "short done@2"}));

    auto ended = owner->StartCoroutine(Steps("ended", 2, eng::NextFrame{}));
    owner->StopCoroutine(ended);
    owner->StartCoroutine(Steps("fresh", 1, eng::NextFrame{}));  // may reuse what ended held
    // Using a handle twice must be harmless even if its place now belongs to the fresh routine.
    owner->StopCoroutine(ended);  // the ended routine's handle stops nothing else
    e().Frame();
    EXPECT_EQ(Journal().back(), "fresh done@3");
    EXPECT_EQ(e().liveRoutines(), 0);
}

// Stops routines waiting for the same frame: one resumed earlier in that frame, one not yet.
eng::Routine Stopper(Owner* self, const eng::RoutineHandle* earlier,
                     const eng::RoutineHandle* later) {
    // The handles come as pointers because one of them is assigned only after this routine has
    // started; they are read in the next frame, when both are set.
    eng::Ref<Owner> me = self->self<Owner>();
    co_await eng::NextFrame{};
    me->StopCoroutine(*earlier);
    me->StopCoroutine(*later);
    Note("stopper stopped both" + At());
    co_await eng::NextFrame{};
    Note("stopper resumed" + At());
}

TEST_F(Routines, AStepStopsRoutinesWaitingForTheSameFrameBeforeOrAfterIt) {
    // Declared before the routines start, and kept alive by the test for as long as the stopper
    // may read them.
    eng::RoutineHandle earlier, later;
    earlier = owner->StartCoroutine(Steps("earlier", 3, eng::NextFrame{}));
    owner->StartCoroutine(Stopper(owner, &earlier, &later));
    later = owner->StartCoroutine(Steps("later", 3, eng::NextFrame{}));
    owner->StartCoroutine(Steps("after", 2, eng::NextFrame{}));
    e().Frames(3);
    // The earlier routine had its turn in frame 2 before it was stopped, and the later one lost
    // its turn in that frame. The one after them is not skipped, although entries before it went
    // away during the pass.
    EXPECT_EQ(Journal(), (Lines{"earlier step 0@1", "later step 0@1", "after step 0@1",
                                "earlier step 1@2", "stopper stopped both@2", "after step 1@2",
                                "stopper resumed@3", "after done@3"}));
    EXPECT_EQ(e().liveRoutines(), 0);
}

TEST_F(Routines, ARoutineStoppedInItsFirstStepLeavesTheRoutinesParkedBeforeItWaiting) {
    owner->StartCoroutine(Steps("parked", 2, eng::NextFrame{}));
    auto& other = e().Spawn(eng::MakeObject("Self")).AddComponent<Owner>();
    // Stops everything on its own component during its first step; the parked routine belongs to
    // another owner and must keep its place.
    other.StartCoroutine(SelfStopping(&other, 0));
    e().Frames(3);
    EXPECT_EQ(Journal(), (Lines{"parked step 0@1", "step begins", "step goes on", "parked step 1@2",
                                "parked done@3"}));
}

// Starts a routine from its own OnDestroy, when its object is still active.
class LastWords : public eng::Component {
  public:
    // The routine is started in the middle of the teardown, so the engine has to end it although
    // it did not exist when the destroy began.
    void OnDestroy() override { StartCoroutine(Steps("last words", 2, eng::NextFrame{})); }
};

TEST_F(Routines, ARoutineStartedWhileItsComponentIsDestroyedEndsWithIt) {
    // Destroying the component alone and destroying its whole object must give the same result.
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        Journal().clear();
        Base() = e().frame() - 1;
        eng::Object& o = e().Spawn(eng::MakeObject("Dying"));
        auto& c = o.AddComponent<LastWords>();
        if (wholeObject)
            e().Destroy(o);
        else
            e().Destroy(c);
        EXPECT_EQ(Journal(), (Lines{"last words step 0@1"}));
        // The routine is gone as soon as Destroy returns, before another frame runs.
        EXPECT_EQ(e().liveRoutines(), 0);
        e().Frames(3);
        // Later frames add neither the second step nor the done line.
        EXPECT_EQ(Journal().size(), 1u);
    }
}

}  // namespace
}  // namespace enginetest
