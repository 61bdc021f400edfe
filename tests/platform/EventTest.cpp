// Multicast events: snapshot dispatch, owner + method identity, dead owners.
#include "EngineFixture.h"
#include "platform/Event.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Holds the one event these tests share, as a function-local static that outlives each test's
// engine. Tests register a component handle together with a member function, raise the event and
// read the journal to see who was called and in what order. A raise works on the handlers present
// when it began, skips owners that are already dead, and counts as a call into game code, so a
// Destroy made by a handler takes effect after it.
eng::Event<int>& Changed() {
    static eng::Event<int> ev;
    return ev;
}

class Listener : public eng::Component {
  public:
    std::string label;
    void OnChanged(int v) { Note(label + " got " + std::to_string(v)); }
    void Other(int v) { Note(label + " other " + std::to_string(v)); }
    // Empties the event while it is being raised, which would invalidate the loop if the raise
    // walked the live list.
    void ClearAll(int v) {
        Note(label + " clears at " + std::to_string(v));
        Changed().Clear();
    }
    void Fail(int) { throw eng::IndexError("boom in event"); }
};

class Events : public EngineTest {
  protected:
    // The event is static, so handlers left by an earlier test would otherwise still be
    // registered.
    void SetUp() override {
        EngineTest::SetUp();
        Changed().Clear();
    }
    void TearDown() override {
        // Cleared before the engine shuts down, so no handler stays registered for an owner of the
        // ended run.
        Changed().Clear();
        EngineTest::TearDown();
    }
    eng::Ref<Listener> Make(const std::string& label) {
        auto& l = e().Spawn(eng::MakeObject(label)).AddComponent<Listener>();
        l.label = label;
        return l.self<Listener>();
    }
};

TEST_F(Events, AHandlerClearingTheEventDoesNotBreakTheRunningRaise) {
    auto a = Make("A"), b = Make("B");
    Changed().Add(a, &Listener::ClearAll);
    Changed().Add(b, &Listener::OnChanged);
    Changed().Raise(1);
    // The first raise reached B from its snapshot although A had emptied the event. This one finds
    // no handlers and adds nothing to the journal.
    Changed().Raise(2);
    EXPECT_EQ(Journal(), (Lines{"A clears at 1", "B got 1"}));
    EXPECT_TRUE(Changed().empty());
}

TEST_F(Events, RemoveNeedsTheSameOwnerAndMethod) {
    auto a = Make("A"), b = Make("B");
    Changed().Add(a, &Listener::OnChanged);
    Changed().Add(a, &Listener::Other);
    Changed().Add(b, &Listener::OnChanged);
    // Must leave A's other method and B's handler for the same method in place, so both halves of
    // the identity matter.
    Changed().Remove(a, &Listener::OnChanged);
    Changed().Remove(b, &Listener::Other);  // not registered: nothing happens
    Changed().Raise(5);
    EXPECT_EQ(Journal(), (Lines{"A other 5", "B got 5"}));
}

TEST_F(Events, HandlersOfDestroyedOwnersAreSkippedAndFailuresAreLogged) {
    auto gone = Make("Gone"), bad = Make("Bad"), ok = Make("Ok");
    Changed().Add(gone, &Listener::OnChanged);
    Changed().Add(bad, &Listener::Fail);
    Changed().Add(ok, &Listener::OnChanged);
    e().Destroy(gone->gameObject());
    // Three handlers were added, and the one whose owner is gone no longer counts.
    EXPECT_EQ(Changed().size(), 2);
    // Bad throws before Ok's turn; the error is logged for that handler alone and Ok is still
    // called.
    Changed().Raise(7);
    EXPECT_EQ(Journal(), (Lines{"Ok got 7"}));
    EXPECT_EQ(Errors(), (Lines{"IndexError: boom in event"}));
}

TEST_F(Events, AHandlerDestroyingAnotherOwnerDoesNotCutTheRaiseShort) {
    // Destruction waits for the end of the raise, so the victim still hears this one.
    auto killer = Make("Killer"), victim = Make("Victim");
    struct Kill : Listener {
        eng::Ref<Listener> target;
        void OnChanged2(int v) {
            // Noted before the target is used: in the second raise the target is already gone, so
            // the next line throws and only this note is left.
            Note("Kill got " + std::to_string(v));
            eng::E().Destroy(target->gameObject());
        }
    };
    auto& k = killer->gameObject().AddComponent<Kill>();
    k.target = victim;
    Changed().Add(k.self<Kill>(), &Kill::OnChanged2);
    Changed().Add(victim, &Listener::OnChanged);
    Changed().Raise(1);
    Changed().Raise(2);
    EXPECT_EQ(Journal(), (Lines{"Kill got 1", "Victim got 1", "Kill got 2"}));
}

TEST_F(Events, ARaiseReachesTheHandlersRegisteredWhenItBegan) {
    auto a = Make("A"), b = Make("B"), c = Make("C");
    struct Editor : Listener {
        eng::Ref<Listener> added, removed;
        // Changes the event from inside its own raise. B, removed here, still hears 1 because it
        // was in the snapshot, while C, added here, first hears 2.
        void Edit(int v) {
            Note("Editor got " + std::to_string(v));
            Changed().Add(added, &Listener::OnChanged);
            Changed().Remove(removed, &Listener::OnChanged);
        }
    };
    auto& ed = a->gameObject().AddComponent<Editor>();
    ed.added = c;
    ed.removed = b;
    Changed().Add(ed.self<Editor>(), &Editor::Edit);
    Changed().Add(b, &Listener::OnChanged);
    Changed().Raise(1);
    // Without this, the second raise would run the editor again and add another handler for C.
    Changed().Remove(ed.self<Editor>(), &Editor::Edit);
    Changed().Raise(2);
    EXPECT_EQ(Journal(), (Lines{"Editor got 1", "B got 1", "C got 2"}));
}

TEST_F(Events, AnOwnerDestroyedInTheSameCallStillHearsThatCallsRaise) {
    auto killer = Make("Killer"), victim = Make("Victim");
    eng::Ref<Listener> v = victim;
    Changed().Add(killer, &Listener::OnChanged);
    Changed().Add(victim, &Listener::OnChanged);
    // Inside one call into game code: destroy the victim, then raise.
    e().Op([&] {
        // The victim is only marked at this point; the raise in the same Op finds it alive, and
        // the tear-down follows when the Op ends.
        e().Destroy(*v);
        Changed().Raise(3);
    });
    EXPECT_EQ(Journal(), (Lines{"Killer got 3", "Victim got 3"}))
        << "destruction is deferred to the end of the outer call";
    Journal().clear();
    Changed().Raise(4);
    EXPECT_EQ(Journal(), (Lines{"Killer got 4"}));
}

}  // namespace
}  // namespace enginetest
