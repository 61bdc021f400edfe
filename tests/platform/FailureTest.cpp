// Checked handles, positional children and the engine's guard around every call into game code.
#include "EngineFixture.h"
#include "platform/Physics.h"
#include "platform/Ui.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Covers what happens when game code uses something that is gone, out of range or not allowed.
// Handles read as null after destruction and throw when used, and bad child positions and
// impossible moves throw without changing the hierarchy. The long test at the end makes one
// component throw from each kind of call in turn: the engine should log the error, end only that
// call and keep updating the others. Thrower picks the place to fail by name, and a witness object
// shows that frames go on.
class Handles : public EngineTest {};

TEST_F(Handles, RefsGoNullOnDestructionAndThrowWhenUsed) {
    Probe* p;
    eng::Object& o = SpawnProbe("Target", &p);
    eng::Ref<eng::Object> obj = o.ref();
    eng::Ref<Probe> comp = p->self<Probe>();
    eng::Ref<eng::Component> base = comp;
    eng::Ref<Probe> unset;
    EXPECT_TRUE(obj && comp && base);
    // Casting down from the base handle must give a handle equal to the first one, not merely
    // another non-null one.
    EXPECT_EQ(eng::RefCast<Probe>(base), comp);
    e().Destroy(o);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    // A handle that once pointed at something stays distinguishable from one that was never set,
    // even though both read as null.
    EXPECT_TRUE(comp.assigned());
    EXPECT_TRUE(comp == nullptr);
    EXPECT_THROW(obj->SetActive(true), eng::MissingObjectError);
    EXPECT_THROW(comp->updates++, eng::MissingObjectError);
    EXPECT_THROW(unset->updates++, eng::MissingObjectError);
    // Casting a dead handle gives null and does not throw, unlike using one.
    EXPECT_FALSE(eng::RefCast<Probe>(base));
}

TEST_F(Handles, ChildrenArePositionalAndAddedOrReparentedLast) {
    eng::Object& root = e().Spawn(eng::MakeObject("Root"));
    for (const char* n : {"a", "b", "c"})
        root.CreateChild(n);
    // The order goes from a, b, c to b, c, a, and Other then joins at index 3.
    root.child(0).SetParent(&root);  // same parent: moves last
    eng::Object& other = e().Spawn(eng::MakeObject("Other"));
    other.SetParent(&root);
    Lines names;
    for (int i = 0; i < root.childCount(); ++i)
        names.push_back(root.child(i).name);
    EXPECT_EQ(names, (Lines{"b", "c", "a", "Other"}));
    // childAt follows a path of positions, one per level. {3} is the fourth child of the root, and
    // {0, 0} below fails because the first child has no children.
    EXPECT_EQ(root.childAt({3}).name, "Other");
    EXPECT_EQ(other.siblingIndex(), 3);
    // With four children the valid positions are 0 to 3, so these are the nearest bad values on
    // either side.
    for (int bad : {-1, 4}) {
        try {
            root.child(bad);
            ADD_FAILURE() << bad;
        } catch (const eng::IndexError& ex) {
            EXPECT_EQ(eng::FullText(ex), "IndexError: child index " + std::to_string(bad) +
                                             " out of range on 'Root' (4 children)");
        }
    }
    EXPECT_THROW(root.childAt({0, 0}), eng::IndexError);
    // Moving the root below its own child would close a loop in the hierarchy, so it is refused.
    EXPECT_THROW(root.SetParent(&root.child(0)), eng::UsageError);
}

// Uses plain TEST, because the fixture would load a scene and there would then be a root list to
// take the child.
TEST(Reparenting, ToTheTopWithNoSceneToTakeItIsRefusedAndMovesNothing) {
    eng::Engine::Boot();  // no scene loaded
    eng::ObjectPtr loose = eng::MakeObject("Loose");
    eng::Object& child = loose->CreateChild("Child");
    EXPECT_THROW(child.SetParent(nullptr), eng::UsageError);
    // The refusal must come before the child is detached; otherwise it would be left with no
    // owner.
    EXPECT_EQ(child.parentPtr(), loose.get());
    EXPECT_EQ(loose->childCount(), 1);
    eng::Engine::Shutdown();
}

TEST(FullText, IsKindColonMessage) {
    EXPECT_EQ(eng::FullText(eng::MissingObjectError("m")), "MissingObjectError: m");
    EXPECT_EQ(eng::FullText(eng::IndexError("i")), "IndexError: i");
    EXPECT_EQ(eng::FullText(eng::UsageError("u")), "UsageError: u");
    // An exception type that is not the engine's own is reported under the name std::exception,
    // not its real type.
    EXPECT_EQ(eng::FullText(std::runtime_error("r")), "std::exception: r");
}

// Throws from whichever hook it is told to.
class Thrower : public eng::Component {
  public:
    std::string where;
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void Start() override { Maybe("Start"); }
    void Update() override { Maybe("Update"); }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void FixedUpdate() override { Maybe("FixedUpdate"); }
    void OnTriggerEnter(eng::Collider&) override { Maybe("OnTriggerEnter"); }
    void OnTriggerExit(eng::Collider&) override { Maybe("OnTriggerExit"); }
    void OnCollisionEnter(const eng::Collision&) override { Maybe("OnCollisionEnter"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void OnApplicationPause(bool) override { Maybe("OnApplicationPause"); }
    void OnApplicationQuit() override { Maybe("OnApplicationQuit"); }
    void OnPointerDown(const eng::PointerEvent&) override { Maybe("OnPointerDown"); }
    void Invoked() { Maybe("Invoke"); }
    void Clicked() { Maybe("Click"); }
    void Maybe(const std::string& hook) {
        if (hook == where) {
            eng::Ref<eng::Object> none;
            none->SetActive(true);  // a missing reference, as a bug in game code would hit
        }
    }
};

// Suspends once before failing, so the exception comes up when the engine resumes the routine in a
// later step and not inside StartCoroutine.
eng::Routine ThrowingStep() {
    co_await eng::NextFrame{};
    throw eng::IndexError("step failed");
}

TEST_F(Handles, AFailureInAnyCallIntoGameCodeIsLoggedAndTheEngineGoesOn) {
    for (std::string where :
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnTriggerEnter",
          "OnTriggerExit", "OnCollisionEnter", "OnDisable", "OnDestroy", "OnApplicationPause",
          "OnApplicationQuit", "OnPointerDown", "Invoke", "Routine", "Click", "Posted"}) {
        SCOPED_TRACE(where);
        // Each case starts with an empty log, since destroying the previous faulty object may
        // itself have run a hook that throws.
        e().trace.Clear();
        Probe* witness;
        eng::Object& w = SpawnProbe("Witness", &witness);
        auto o = eng::MakeObject("Faulty");
        // A collision needs a body that physics moves; a trigger does not.
        o->AddComponent<eng::Rigidbody>().isKinematic = where != "OnCollisionEnter";
        // Faulty is a kinematic trigger in all cases but OnCollisionEnter, where it is a solid
        // body. Both objects stay at the default position, so their spheres overlap and the enter
        // hook fires without any movement.
        o->AddComponent<eng::SphereCollider>().isTrigger = where != "OnCollisionEnter";
        auto& t = o->AddComponent<Thrower>();
        t.where = where;
        auto& button = o->AddComponent<eng::Button>();
        button.onClick.Bind(t.self<Thrower>(), &Thrower::Clicked);
        w.AddComponent<eng::SphereCollider>();
        eng::Ref<eng::Object> faulty = e().Spawn(std::move(o)).ref();
        // The timer, routine and posted call are started in every case, but Maybe throws only when
        // the name matches. In the other cases they run without effect, and an empty Routine
        // stands in for the failing one.
        t.Invoke("Invoked", 0.01, &Thrower::Invoked);
        t.StartCoroutine(where == "Routine" ? ThrowingStep() : eng::Routine());
        if (where == "Click") eng::Click("Faulty");
        // An SDK event or continuation delivered on the main thread.
        eng::Ref<Thrower> tr = t.self<Thrower>();
        // Captures a handle and not a raw pointer, because the call runs later, when the component
        // may be gone.
        e().Post([tr] { tr->Maybe("Posted"); });
        e().Frames(2);
        // Calls that follow from a player's or the platform's act rather than from a frame.
        if (where == "OnTriggerExit") faulty->transform.SetPosition({100, 0, 0});
        // These acts come after two frames, so the object has been started and, for the exit case,
        // its overlap has already been entered.
        if (where == "OnDisable") faulty->SetActive(false);
        if (where == "OnDestroy") e().Destroy(*faulty);
        if (where == "OnApplicationPause") e().SendPause(true);
        if (where == "OnApplicationQuit") e().QuitApp();
        if (where == "OnPointerDown") eng::PointerDown("Faulty");
        e().Frames(3);
        std::string expected = where == "Routine" ? "IndexError: step failed"
                                                  : "MissingObjectError: the reference is not set";
        EXPECT_EQ(Errors().empty() ? "" : Errors()[0], expected);
        // Only the failing call ends: a failing Update fails again every frame.
        size_t repeats = (where == "Update" || where == "LateUpdate") ? 5u : 1u;
        // The number of physics steps in five frames depends on the frame length, so for
        // FixedUpdate only the first error is checked.
        if (where != "FixedUpdate") {
            EXPECT_EQ(Errors().size(), repeats);
        }
        // The frames run are 2 + 3 = 5, and the witness is new in each case, so its counter
        // started at 0.
        EXPECT_EQ(witness->updates, 5) << "other components keep running";
        // In the OnDestroy case the object is already gone, and using the null handle would throw.
        if (faulty) e().Destroy(*faulty);
        e().Destroy(w);
        e().Frame();
    }
}

}  // namespace
}  // namespace enginetest
