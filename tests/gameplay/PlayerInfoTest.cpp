/*
 * Checks what a vehicle contact switches on and off, and when. The main test is driven by a table:
 * named probes read the state of the scene, a row lists the probes that change at the entry and
 * after a wait, and the two are compared as maps of strings, so a change the row does not name
 * fails as well. The remaining tests take up cases the table cannot hold, such as repeated
 * entries, a vehicle switched off midway, the last chance, traffic hits, and tools or effects
 * destroyed before they are needed. Waits are tested just before and just after their end in
 * simulated time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "ContactFixture.h"

using eng::E;

namespace {

using State = std::map<std::string, std::string>;

class PlayerInfoTest : public ContactFixture {
  protected:
    // One observable value, read as text so that switches and numbers can share a map. A null set
    // marks a value the table test must not prime; callers have to check it before calling.
    struct Probe {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;  // null: not primed
    };

    // Takes a function and not an object, so the object is looked up again at each read or write.
    static Probe Active(std::function<eng::Object&()> o) {
        return {[o] { return std::string(o().activeSelf() ? "on" : "off"); },
                [o](const std::string& v) { o().SetActive(v == "on"); }};
    }
    // The component must exist on the object, because the pointer from GetComponent is used
    // unchecked.
    template <class C>
    static Probe Enabled(std::function<eng::Object&()> o) {
        return {[o] { return std::string(o().GetComponent<C>()->enabled() ? "on" : "off"); },
                [o](const std::string& v) { o().GetComponent<C>()->SetEnabled(v == "on"); }};
    }
    // Stream formatting gives "0.5" and "10", the way the rows spell them, where std::to_string
    // would give "0.500000".
    static std::string Num(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    // Everything a contact may switch, by name. `t` is the trigger of the case.
    std::map<std::string, Probe> Probes(eng::Object& t) {
        auto veh = [this]() -> eng::Object& { return vehicle->gameObject(); };
        // The trigger is captured by reference, so the probes must not be used after it is
        // destroyed.
        auto tc = [&t](int i) { return [&t, i]() -> eng::Object& { return t.child(i); }; };
        // Walks down a path of child indices: {3, 0, 0} is child 0 of child 0 of the vehicle's
        // child 3. The list is copied into a vector because its backing array would be gone by the
        // time the probe runs.
        auto vc = [veh](std::initializer_list<int> p) {
            std::vector<int> path(p);
            return [veh, path]() -> eng::Object& {
                eng::Object* o = &veh();
                for (int i : path)
                    o = &o->child(i);
                return *o;
            };
        };
        auto lc = [this](int i) {
            return [this, i]() -> eng::Object& { return level->gameObject().child(i); };
        };
        auto obj = [](eng::Ref<eng::Object> r) { return [r]() -> eng::Object& { return *r; }; };
        auto fork = [](StepRotator* s) { return [s]() -> eng::Object& { return *s->fork; }; };
        std::map<std::string, Probe> p{
            {"T", Active([&t]() -> eng::Object& { return t; })},
            {"T0", Active(tc(0))},
            {"T1", Active(tc(1))},
            {"T2", Active(tc(2))},
            {"T0 animator", Enabled<eng::Animator>(tc(0))},
            {"T2 animator", Enabled<eng::Animator>(tc(2))},
            {"T renderer", Enabled<eng::Renderer>([&t]() -> eng::Object& { return t; })},
            {"vehicle", Active(veh)},
            {"V0", Active(vc({0}))},
            {"V1", Active(vc({1}))},
            {"V2", Active(vc({2}))},
            {"V3", Active(vc({3}))},
            {"V3/0/0", Active(vc({3, 0, 0}))},
            {"V3/1", Active(vc({3, 1}))},
            {"V3/2", Active(vc({3, 2}))},
            {"tool effect", Active(vc({kToolEffectChild}))},
            {"L0", Active(lc(0))},
            {"L1", Active(lc(1))},
            {"L2", Active(lc(2))},
            {"L3", Active(lc(3))},
            {"cam", Active(obj(gm->Rcc_cam))},
            {"cam 0/0/0", Active([this]() -> eng::Object& {
                 return gm->Rcc_cam->childAt({0, 0, 0});
             })},
            {"controls", Active(obj(gm->Rcc_Con))},
            {"water effect", Active(obj(gm->Water_Effect))},
            {"Break_Road", Active(obj(dozer->Break_Road))},
            {"drum water", Active(obj(drum->water))},
            {"blade animator", Enabled<eng::Animator>(fork(dozer))},
            {"arm animator", Enabled<eng::Animator>(fork(arm))},
            {"part animator", Enabled<eng::Animator>(
                                  [this]() -> eng::Object& { return part->child->gameObject(); })},
        };
        // Numbers have no opposite to be primed with, so the drags are read-only here and the test
        // gives them a starting value itself.
        p["drag"] = {[this] { return Num(body->drag); }, nullptr};
        p["angular drag"] = {[this] { return Num(body->angularDrag); }, nullptr};
        p["muted"] = {
            [this] {
                return std::string(
                    vehicle->gameObject().GetComponent<eng::AudioSource>()->mute ? "on" : "off");
            },
            nullptr};
        p["score"] = {[] { return std::to_string(E().prefs.GetInt("LevelScore", 0)); }, nullptr};
        return p;
    }

    static State Read(const std::map<std::string, Probe>& probes) {
        State s;
        for (auto& [name, probe] : probes)
            s[name] = probe.get();
        return s;
    }
    // The probes whose values differ, as "name: actual (expected)"; empty when none.
    static std::string Diff(const State& actual, const State& expected) {
        std::string out;
        for (auto& [k, v] : expected)
            if (actual.at(k) != v) out += k + ": " + actual.at(k) + " (" + v + ") ";
        return out;
    }
    // Takes the state by value, so the caller's copy stays as it was and can serve as the base of
    // a later expectation. Keys in changes override those already in s.
    static State With(State s, const State& changes) {
        for (auto& [k, v] : changes)
            s[k] = v;
        return s;
    }
};

// One trigger tag and its expected effects. Probes missing from both change lists are expected to
// keep their value throughout.
struct Row {
    const char* tag;
    // One digit per child, 1 for active: "010" starts with only the middle child on.
    const char* triggerStart;  // initial states of the trigger's children 0..2
    // Compared straight after the entry, with no time run in between.
    State atEntry;             // what changes at the entry
    double wait;               // seconds until the next changes; 0: none
    // Applied on top of atEntry. A probe named in both changes twice, like T1 of "press", which
    // goes on at the entry and off 2 s later.
    State afterWait;
};

// Coin names no drag at its entry but expects 0 after 2 s, so its drags must hold their starting 1
// until then.
const Row kRows[] = {
    {"press",
     "000",
     {{"arm animator", "on"}, {"drag", "0.5"}, {"angular drag", "0.5"}, {"T0", "on"}, {"T1", "on"}},
     2,
     {{"T1", "off"}}},
    {"Dust_press", "100", {{"drag", "0.5"}, {"angular drag", "0.5"}, {"T0 animator", "on"}}, 0, {}},
    {"final_road",
     "100",
     {{"drag", "0.5"}, {"angular drag", "0.5"}, {"T0 animator", "on"}, {"T0", "off"}},
     0,
     {}},
    {"Bujri",
     "100",
     {{"drag", "0.5"}, {"angular drag", "0.5"}, {"T2", "on"}, {"T2 animator", "on"}},
     3.5,
     {{"T0", "off"}, {"tool effect", "on"}}},
    {"water",
     "100",
     {{"drag", "0.5"}, {"angular drag", "0.5"}, {"T0", "off"}, {"T2", "on"}, {"tool effect", "on"}},
     0,
     {}},
    {"Tractor",
     "100",
     {{"drag", "0.5"},
      {"angular drag", "0.5"},
      {"Break_Road", "on"},
      {"blade animator", "on"},
      {"T1", "on"},
      {"T0", "off"},
      {"T2", "on"}},
     5,
     {{"T1", "off"}}},
    {"DrumTruck",
     "000",
     {{"drag", "0.5"},
      {"angular drag", "0.5"},
      {"drum water", "on"},
      {"part animator", "on"},
      {"T1", "on"},
      {"T2", "on"}},
     5,
     {{"T1", "off"}}},
    {"CAR",
     "000",
     {{"T", "off"},
      {"V3/0/0", "on"},
      {"drag", "10"},
      {"angular drag", "10"},
      {"part animator", "on"}},
     2,
     {{"drag", "0"}, {"angular drag", "0"}, {"cam 0/0/0", "off"}}},
    {"Coin",
     "000",
     {{"T", "off"}, {"cam 0/0/0", "on"}},
     2,
     {{"drag", "0"}, {"angular drag", "0"}, {"cam 0/0/0", "off"}}},
    {"Cam", "000", {{"cam", "off"}, {"V3", "on"}}, 5, {{"V3", "off"}, {"cam", "on"}}},
    {"before_finish", "000", {{"T", "off"}, {"V3/2", "on"}, {"V3/1", "off"}}, 0, {}},
    {"Car_Stand",
     "010",
     {{"T0", "on"}, {"T1", "off"}, {"T renderer", "off"}, {"V3/0/0", "off"}},
     0,
     {}},
    {"Finish",
     "000",
     {{"tool effect", "off"},
      {"muted", "on"},
      {"cam", "off"},
      {"controls", "off"},
      {"drag", "2"},
      {"V0", "on"},
      {"V2", "on"},
      {"V1", "off"},
      {"T", "off"},
      {"score", "500"}},
     0,
     {}},
    {"fill",
     "000",
     {{"T", "off"},
      {"vehicle", "off"},
      {"L0", "on"},
      {"L1", "off"},
      {"cam", "off"},
      {"controls", "off"},
      {"score", "500"}},
     0,
     {}},
    {"Fill_Water",
     "000",
     {{"drag", "10"},
      {"T", "off"},
      {"cam", "off"},
      {"controls", "off"},
      {"water effect", "on"},
      {"L1", "on"},
      {"L2", "off"}},
     5,
     {{"drag", "0"},
      {"water effect", "off"},
      {"L3", "on"},
      {"L1", "off"},
      {"controls", "on"},
      {"cam", "on"}}},
};

// Before the entry every probe a row names is set against what the row expects, so that each
// expected change shows; drag starts at 1 and angular drag at 1.
TEST_F(PlayerInfoTest, EachTriggerTagRunsItsOwnTimedSequence) {
    // Compares counts only: a tag added to PlayerInfo without a row fails here.
    ASSERT_EQ(std::size(kRows), PlayerInfo::TriggerTags().size());
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.tag);
        // A fresh scene for the row, since contacts leave objects switched, the score saved and
        // the body's drag altered.
        SetUp();
        auto& t = SpawnTrigger(row.tag, row.triggerStart);
        auto probes = Probes(t);
        // 1 is a value no row expects (they use 0, 0.5, 2 and 10), so any drag that is set shows
        // up as a change.
        body->drag = body->angularDrag = 1;
        // Later changes are primed first so that the entry's priming wins where a probe is in both
        // lists. For T1 of "press" this loop switches it on, then the next switches it off, and
        // the entry is seen to turn it on.
        for (auto& [k, v] : row.afterWait)
            if (probes.at(k).set) probes.at(k).set(v == "on" ? "off" : "on");
        for (auto& [k, v] : row.atEntry)
            if (probes.at(k).set) probes.at(k).set(v == "on" ? "off" : "on");
        // Read after the priming, so the probes a row does not name are held to the values they
        // have now.
        State before = Read(probes);
        Enter(t);
        State entered = With(before, row.atEntry);
        EXPECT_EQ(Diff(Read(probes), entered), "");
        if (row.wait > 0) {
            // Stops 0.05 s short of the change: for a wait of 2 s the state is read at 1.95 s.
            E().RunFor(row.wait - 0.05);
            EXPECT_EQ(Diff(Read(probes), entered), "") << "before the wait ends";
        }
        // Crosses the end of the wait, from 1.95 s to 2.05 s in the same example. Rows without a
        // wait have an empty afterWait and must simply stay as they were at the entry.
        E().RunFor(0.1);
        EXPECT_EQ(Diff(Read(probes), With(entered, row.afterWait)), "");
        // Longer than the longest wait in the table, 5 s, so a second or late change would be
        // noticed.
        E().RunFor(6);
        EXPECT_EQ(Diff(Read(probes), With(entered, row.afterWait)), "") << "later";
        EXPECT_EQ(E().errorsLogged(), 0);
        TearDown();
    }
}

TEST_F(PlayerInfoTest, TagsOfAnotherCaseOrUnknownDoNothing) {
    // Tags are matched exactly: a different case or a trailing space makes an unknown tag. Several
    // of these differ from a real one by a single letter's case.
    for (std::string tag :
         {"finish", "FINISH", "Press", "Fill", "fill_water", "cam", "Untagged", "Finish "}) {
        SCOPED_TRACE(tag);
        auto& t = SpawnTrigger(tag, "010");
        auto probes = Probes(t);
        State before = Read(probes);
        Enter(t);
        E().RunFor(6);
        EXPECT_EQ(Diff(Read(probes), before), "");
    }
}

// A second entry neither restarts nor cancels the sequence already running. With entries at 0 s
// and 1 s, the child is switched off at 2 s and again at 3 s.
TEST_F(PlayerInfoTest, PressEnteredTwiceRunsTwoSequences) {
    auto& t = SpawnTrigger("press");
    eng::Object& shown = t.child(1);
    Enter(t);
    E().RunFor(1);
    Enter(t);
    E().RunFor(0.95);
    EXPECT_TRUE(shown.activeSelf());
    E().RunFor(0.1);  // 2 s after the first entry
    EXPECT_FALSE(shown.activeSelf());
    // Switched back on by hand, otherwise the second sequence's switch-off would find the child
    // off already and leave no trace.
    shown.SetActive(true);
    E().RunFor(0.9);
    EXPECT_TRUE(shown.activeSelf());
    E().RunFor(0.1);  // 2 s after the second entry
    EXPECT_FALSE(shown.activeSelf());
}

TEST_F(PlayerInfoTest, CarStandFiresOnEveryEntryBecauseItsTriggerStays) {
    auto& t = SpawnTrigger("Car_Stand", "010");
    eng::Object& load = vehicle->gameObject().childAt({3, 0, 0});
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        // Both objects are put back to their state before the contact, so the second pass proves
        // that the entry works again.
        load.SetActive(true);
        t.child(1).SetActive(true);
        Enter(t);
        EXPECT_TRUE(t.activeSelf());
        EXPECT_FALSE(load.activeSelf());
        EXPECT_FALSE(t.child(1).activeSelf());
        E().RunFor(1);
    }
}

TEST_F(PlayerInfoTest, FillSwitchesTheVehicleOffAndCompletesOnce) {
    auto& t = SpawnTrigger("fill");
    Enter(t);
    EXPECT_FALSE(vehicle->gameObject().activeSelf());
    EXPECT_FALSE(t.activeSelf());
    // The vehicle is inactive all this time, so the panel opening shows that the delayed
    // completion does not depend on it being active.
    E().RunFor(6);
    // A second completion would have to leave this at 500 too, so the score is compared with its
    // exact value and not merely with zero.
    EXPECT_EQ(Score(), 500);
    EXPECT_TRUE(gm->Panals[0]->activeSelf());
    EXPECT_EQ(E().errorsLogged(), 0);
}

TEST_F(PlayerInfoTest, CamShotIsCutShortWhenTheVehicleIsSwitchedOff) {
    auto& t = SpawnTrigger("Cam");
    Enter(t);
    EXPECT_FALSE(gm->Rcc_cam->activeSelf());
    E().RunFor(1);
    // Switching the vehicle off ends its running sequence, and switching it on again does not
    // resume it.
    vehicle->SetActiveState(false);
    vehicle->SetActiveState(true);
    E().RunFor(6);
    // Seven seconds after the entry the 5 s shot would be long over, yet the camera is still off
    // and child 3 still on, because the steps that undo them never ran.
    EXPECT_FALSE(gm->Rcc_cam->activeSelf());
    EXPECT_TRUE(vehicle->gameObject().child(3).activeSelf());
}

TEST_F(PlayerInfoTest, LastChanceOpensTheFailPanelAndLaterHitsOnlyShake) {
    auto& rock = Spawn("Rock");
    rock.tag = "Hardls";
    rock.AddComponent<eng::BoxCollider>();
    gm->chances = 1;
    Hit(rock);
    EXPECT_EQ(gm->chances, 0);
    EXPECT_EQ(gm->chanceText->text, "Chances: 0");
    EXPECT_TRUE(gm->Panals[1]->activeSelf());
    EXPECT_EQ(E().device.vibrations(), 1);
    EXPECT_TRUE(gm->collisionAudio->isPlaying());
    // Only the panel opens: the camera and controls stay with the player.
    EXPECT_TRUE(gm->Rcc_cam->activeSelf());
    EXPECT_TRUE(gm->Rcc_Con->activeSelf());
    // A marker text: had the second hit written the chances again, even with the same number, it
    // would be overwritten.
    gm->chanceText->text = "unchanged";
    Hit(rock);
    EXPECT_EQ(gm->chances, 0);
    EXPECT_EQ(gm->chanceText->text, "unchanged");
    EXPECT_EQ(E().device.vibrations(), 2);
    EXPECT_EQ(std::count(E().record.begin(), E().record.end(), "audio Crash play "), 2);
    EXPECT_TRUE(rock.activeSelf());
}

TEST_F(PlayerInfoTest, AfterTheFailPanelTheLevelCannotBeCompleted) {
    auto& rock = Spawn("Rock");
    rock.tag = "Hardls";
    gm->chances = 1;
    // Spends the single chance, which fails the level before either completing trigger is entered.
    Hit(rock);
    for (const char* tag : {"Finish", "fill"}) {
        SCOPED_TRACE(tag);
        auto& t = SpawnTrigger(tag);
        Enter(t);
        E().RunFor(6);
        // Both tags normally switch their trigger off at once, so a trigger still active shows
        // that the contact was refused as a whole and not just its score.
        EXPECT_TRUE(t.activeSelf());
        EXPECT_TRUE(vehicle->gameObject().activeSelf());
        EXPECT_TRUE(gm->Rcc_cam->activeSelf());
        EXPECT_EQ(Score(), 0);
        EXPECT_FALSE(gm->Panals[0]->activeSelf());
    }
}

TEST_F(PlayerInfoTest, TrafficHitShowsTheBlastForOneSecond) {
    auto car = vehicle->gameObject().GetComponent<DrivableCar>();
    auto& blast = Spawn("Blast");
    blast.SetActive(false);
    car->Blust_Paticle = blast.ref();
    auto& traffic = Spawn("Van");
    traffic.tag = "Traffic";
    int objects = 0;
    // Counted after the blast and the van exist, so only an object created by the hit itself can
    // raise the number.
    E().ForEachObject([&](eng::Object&) { ++objects; });
    Hit(traffic);
    EXPECT_FALSE(traffic.activeSelf());
    EXPECT_TRUE(blast.activeSelf());
    // Reads at 0.95 s and then 1.05 s, on either side of the one second the blast is shown.
    E().RunFor(0.95);
    EXPECT_TRUE(blast.activeSelf());
    E().RunFor(0.1);
    EXPECT_FALSE(blast.activeSelf());
    int after = 0;
    E().ForEachObject([&](eng::Object&) { ++after; });
    EXPECT_EQ(after, objects);  // nothing thrown
}

// The blast is put out only while the vehicle's data and the effect still exist.
TEST_F(PlayerInfoTest, BlastWhoseOwnerOrEffectIsGoneIsLeftAlone) {
    for (bool effectGone : {false, true}) {
        SCOPED_TRACE(effectGone ? "effect gone" : "car data gone");
        SetUp();
        auto car = vehicle->gameObject().GetComponent<DrivableCar>();
        auto& blast = Spawn("Blast");
        blast.SetActive(false);
        car->Blust_Paticle = blast.ref();
        auto& traffic = Spawn("Van");
        traffic.tag = "Traffic";
        Hit(traffic);
        // Taken before anything is destroyed, since the local reference to the blast must not be
        // used once its object is gone.
        auto shown = blast.ref();
        if (effectGone) {
            E().Destroy(blast);
        } else {
            // Removes the car component alone. The vehicle object stays, so the timed step still
            // comes due and has to cope with the missing data.
            E().Destroy(*car);
        }
        E().RunFor(1.5);
        EXPECT_EQ(E().errorsLogged(), 0);
        // Looked at only where the blast still exists. It stays lit there, because the component
        // that would lead to it is gone.
        if (!effectGone) {
            EXPECT_TRUE(shown->activeSelf());
        }
        TearDown();
    }
}

TEST_F(PlayerInfoTest, TrafficHitThrowsThePropWithItsImpulseForTenSeconds) {
    auto car = vehicle->gameObject().GetComponent<DrivableCar>();
    auto& pos = Spawn("PropPos");
    pos.transform.localPosition = {1, 2, 3};
    car->Pos = pos.ref();
    // Applied as an impulse, so the velocity is the force divided by the mass: (0, 4, 10) over a
    // mass of 2 gives the (0, 2, 5) expected below.
    car->Force = {0, 4, 10};
    // The prefab is a function that builds a new object on demand, so nothing named Prop exists
    // before the hit.
    car->Prefab = [] {
        auto o = eng::MakeObject("Prop");
        o->AddComponent<eng::Rigidbody>().mass = 2;
        return o;
    };
    auto& traffic = Spawn("Van");
    traffic.tag = "Traffic";
    Hit(traffic);
    auto prop = E().Find("Prop");
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->parent(), nullptr);
    EXPECT_EQ(prop->transform.position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(prop->GetComponent<eng::Rigidbody>()->velocity, eng::Vec3(0, 2, 5));
    // Reads at 9.9 s and then 10.05 s, around the end of the prop's ten seconds. The reference
    // turns false when the prop is destroyed.
    E().RunFor(9.9);
    EXPECT_TRUE(prop);
    E().RunFor(0.15);
    EXPECT_FALSE(prop);
    EXPECT_EQ(E().errorsLogged(), 0);
}

TEST_F(PlayerInfoTest, ContactsSkipTheStepsOfToolsThatAreGone) {
    // The four pointers have different types, and the casts give the list the common type that the
    // loop needs.
    for (auto* tool : {static_cast<eng::Component*>(dozer), static_cast<eng::Component*>(drum),
                       static_cast<eng::Component*>(arm), static_cast<eng::Component*>(part)})
        E().Destroy(tool->gameObject());
    E().Frame();
    for (const char* tag : {"press", "Tractor", "DrumTruck"}) {
        SCOPED_TRACE(tag);
        auto& t = SpawnTrigger(tag);
        Enter(t);
        EXPECT_TRUE(t.child(1).activeSelf());  // the steps after the tool's still run
        // Outlasts the longest wait of the three tags, 5 s, so the delayed switch-off of child 1
        // must have happened in each case.
        E().RunFor(6);
        EXPECT_FALSE(t.child(1).activeSelf());
    }
    // CAR is tested apart from the loop because it leaves the trigger's children alone and shows
    // its effect on the vehicle.
    auto& car = SpawnTrigger("CAR");
    Enter(car);
    EXPECT_FALSE(car.activeSelf());
    EXPECT_TRUE(vehicle->gameObject().childAt({3, 0, 0}).activeSelf());
    EXPECT_EQ(E().errorsLogged(), 0);
}

}  // namespace
