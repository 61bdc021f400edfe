// Trigger and collision contacts, their routing, and the overlap-sphere query.
#include <array>

#include "EngineFixture.h"
#include "platform/Physics.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Notes "label enter|exit|hit other" for every contact it receives.
class Contacts : public eng::Component {
  public:
    // Set by Listen after the component is added; it tells the receivers apart in the shared
    // journal.
    std::string label;
    void OnTriggerEnter(eng::Collider& other) override {
        Note(label + " enter " + other.objectName());
    }
    void OnTriggerExit(eng::Collider& other) override {
        Note(label + " exit " + other.objectName());
    }
    void OnCollisionEnter(const eng::Collision& c) override {
        // The collider's object and the body's object can differ, so both are noted, as in "Ball
        // hit WallBrick of Wall".
        Note(label + " hit " + c.collider->objectName() + " of " + c.gameObject->name);
    }
};

// Runs one physics step per frame, so a test can move an object, advance one frame and read the
// contacts from the journal.
class Physics : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine exists only once the base SetUp has run, so its configuration is changed
        // after that call.
        e().config.frameTicks = 20'000;  // one physics step per frame
    }
    // A static trigger volume of size 2 at x.
    eng::Object& Zone(const std::string& name, float x) {
        eng::Object& z = e().Spawn(eng::MakeObject(name));
        z.transform.localPosition = {x, 0, 0};
        auto& box = z.AddComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        Listen(z, name);
        return z;
    }
    // A kinematic body with a unit box collider, far away from everything.
    eng::Object& Car(const std::string& name) {
        eng::Object& c = e().Spawn(eng::MakeObject(name));
        c.transform.localPosition = {100, 0, 0};
        c.AddComponent<eng::Rigidbody>().isKinematic = true;
        c.AddComponent<eng::BoxCollider>();
        Listen(c, name);
        return c;
    }
    // Returns the listener so that a test can still change it, for example to disable it.
    static Contacts& Listen(eng::Object& o, const std::string& label) {
        auto& l = o.AddComponent<Contacts>();
        l.label = label;
        return l;
    }
};

TEST_F(Physics, EnterOnOverlapAndExitAtTheNextStepAfterATeleport) {
    Zone("Zone", 0);
    eng::Object& car = Car("Car");
    // A first step with the car far off shows that the contact comes from the later move, not from
    // creation.
    e().Frame();
    car.transform.localPosition = {0, 0, 0};
    EXPECT_TRUE(Journal().empty()) << "contacts wait for the next physics step";
    e().Frame();
    // Both sides are told, and the zone comes first because it was created first.
    EXPECT_EQ(Journal(), (Lines{"Zone enter Car", "Car enter Zone"}));
    e().Frames(3);
    EXPECT_EQ(Journal().size(), 2u) << "staying inside raises nothing";
    car.transform.localPosition = {50, 0, 0};
    e().Frame();
    EXPECT_EQ(Journal(),
              (Lines{"Zone enter Car", "Car enter Zone", "Zone exit Car", "Car exit Zone"}));
}

TEST_F(Physics, NoExitForAnObjectThatWasDeactivatedOrDestroyed) {
    struct Case {
        const char* what;
        std::function<void(eng::Object& car, eng::Object& zone)> act;
    };
    std::vector<Case> cases = {
        {"car deactivated", [](eng::Object& c, eng::Object&) { c.SetActive(false); }},
        {"car destroyed", [](eng::Object& c, eng::Object&) { eng::E().Destroy(c); }},
        {"zone deactivated", [](eng::Object&, eng::Object& z) { z.SetActive(false); }},
        {"car collider disabled",
         [](eng::Object& c, eng::Object&) {
             c.GetComponent<eng::BoxCollider>()->SetEnabled(false);
         }},
    };
    // The cases share one engine, so each builds its own zone and car and removes them at the end.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Object& zone = Zone("Zone", 0);
        eng::Object& car = Car("Car");
        // A Ref turns empty when its object is destroyed, which lets the cleanup below work even
        // for the case that destroys the car itself.
        eng::Ref<eng::Object> carRef = car.ref();
        car.transform.localPosition = {0, 0, 0};
        e().Frame();
        ASSERT_EQ(Journal().size(), 2u);
        c.act(car, zone);
        e().Frames(3);
        // Still only the two enter lines: a contact that ends because one side went away raises no
        // exit on either side.
        EXPECT_EQ(Journal().size(), 2u) << Journal().back();
        Journal().clear();
        if (carRef) e().Destroy(*carRef);
        e().Destroy(zone);
        // This step runs with both objects gone, so the next case starts without old contacts.
        e().Frame();
    }
}

TEST_F(Physics, ReactivationInsideAVolumeGivesANewEnter) {
    Zone("Zone", 0);
    eng::Object& car = Car("Car");
    car.transform.localPosition = {0, 0, 0};
    e().Frame();
    car.SetActive(false);
    // The step taken while the car is inactive raises no exit but drops the pair, so the return
    // counts as a new contact.
    e().Frame();
    car.SetActive(true);
    e().Frame();
    EXPECT_EQ(Journal(),
              (Lines{"Zone enter Car", "Car enter Zone", "Zone enter Car", "Car enter Zone"}));
}

TEST_F(Physics, EachColliderPairIsItsOwnEvent) {
    Zone("Zone", 0);
    eng::Object& car = Car("Car");
    // The second box spans -0.3 to 0.7, so both of the car's boxes lie in both zones: two zones
    // times two boxes make four pairs, and the car hears four enters.
    car.AddComponent<eng::BoxCollider>().center = {0.2f, 0, 0};  // a second collider
    Zone("Zone2", 0.5f);
    car.transform.localPosition = {0, 0, 0};
    e().Frame();
    EXPECT_EQ(JournalWith("Zone enter"), (Lines{"Zone enter Car", "Zone enter Car"}));
    EXPECT_EQ(JournalWith("Car enter"),
              (Lines{"Car enter Zone", "Car enter Zone", "Car enter Zone2", "Car enter Zone2"}));
}

TEST_F(Physics, EventsFollowTheCreationOrderOfThePairNotWhereTheCollidersLie) {
    // The zones are created out of order along x, so a result sorted by position would differ from
    // the expected one.
    for (auto [name, x] : {std::pair{"Z9", 9.0f}, {"Z0", 0.0f}, {"Z6", 6.0f}, {"Z3", 3.0f}})
        Zone(name, x);
    eng::Object& car = Car("Car");
    // At x 4.5 this box spans -1.5 to 10.5, and the zones span -1 to 10 together. All four
    // contacts therefore begin in the same step, where only the order of creation can rank them.
    car.GetComponent<eng::BoxCollider>()->size = {12, 1, 1};  // reaches every zone
    car.transform.localPosition = {4.5f, 0, 0};
    e().Frame();
    EXPECT_EQ(JournalWith("Car enter"),
              (Lines{"Car enter Z9", "Car enter Z0", "Car enter Z6", "Car enter Z3"}));
}

TEST_F(Physics, ASphereMeetsABoxOnlyWhereItsRoundSurfaceDoes) {
    Zone("Zone", 0);  // spans -1 .. 1
    eng::Object& ball = e().Spawn(eng::MakeObject("Ball"));
    ball.AddComponent<eng::Rigidbody>().isKinematic = true;
    ball.AddComponent<eng::SphereCollider>().radius = 0.5f;
    struct Case {
        eng::Vec3 at;
        bool touches;
    } cases[] = {
        {{1.4f, 1.4f, 0}, false},  // bounds overlap the corner, the sphere does not
        {{1.3f, 1.3f, 0}, true},
        {{0, 1.45f, 0}, true},  // face contact
        {{0, 1.55f, 0}, false},
    };
    for (auto& c : cases) {
        ball.transform.localPosition = c.at;
        e().Frame();
        eng::Ref<eng::Collider> hits[2];
        // The query also finds the ball's own collider, so a count of 2 means that the zone was
        // touched as well.
        int n = e().physics.OverlapSphereNonAlloc(c.at, 0.5f, hits);
        EXPECT_EQ(n == 2, c.touches) << c.at.x << "," << c.at.y;
        // The contact events must agree with the query on the same positions.
        EXPECT_EQ(JournalWith("Zone enter Ball").size(), c.touches ? 1u : 0u)
            << c.at.x << "," << c.at.y;
        ball.transform.localPosition = {50, 0, 0};  // leave, so the next case starts outside
        e().Frame();
        Journal().clear();
    }
}

TEST_F(Physics, TriggerReachesTheCollidersObjectAndItsBodysObjectDisabledOnesToo) {
    Zone("Zone", 0);
    eng::Object& body = e().Spawn(eng::MakeObject("Body"));
    body.transform.localPosition = {100, 0, 0};
    body.AddComponent<eng::Rigidbody>().isKinematic = true;
    // A disabled listener is used on purpose: trigger messages reach it all the same.
    Listen(body, "Body").SetEnabled(false);
    // The wheel has a collider but no body of its own, so it belongs to the body on its parent.
    eng::Object& wheel = body.CreateChild("Wheel");
    wheel.AddComponent<eng::SphereCollider>();
    Listen(wheel, "Wheel");
    e().Frame();
    body.transform.localPosition = {0, 0, 0};
    e().Frame();
    // The zone hears the collider's object, Wheel, not Body. On the other side the collider's own
    // object is told before the body's object.
    EXPECT_EQ(Journal(), (Lines{"Zone enter Wheel", "Wheel enter Zone", "Body enter Zone"}));
}

TEST_F(Physics, CollisionReachesTheBodysObjectWithTheOtherBodysObject) {
    eng::Object& wall = e().Spawn(eng::MakeObject("Wall"));
    wall.AddComponent<eng::Rigidbody>().isKinematic = true;
    // The brick carries the collider and its parent the body, so the object hit and the object
    // that receives the message differ.
    wall.CreateChild("WallBrick").AddComponent<eng::BoxCollider>();
    Listen(wall, "Wall");
    eng::Object& ball = e().Spawn(eng::MakeObject("Ball"));
    ball.transform.localPosition = {3, 0, 0};
    auto& rb = ball.AddComponent<eng::Rigidbody>();
    rb.velocity = {-50, 0, 0};  // 1 unit per step
    ball.AddComponent<eng::SphereCollider>();
    Listen(ball, "Ball");
    // At 1 unit per step, three steps are enough to carry the ball from 3 to the brick at the
    // origin.
    e().Frames(3);
    EXPECT_EQ(Journal(), (Lines{"Wall hit Ball of Ball", "Ball hit WallBrick of Wall"}));
}

TEST_F(Physics, NoStepsAndNoContactsAtTimeScaleZero) {
    Zone("Zone", 0);
    eng::Object& car = Car("Car");
    e().Frame();
    // Counted after the first frame, so that the comparison covers only the frozen frames.
    int steps = e().physics.stepCount();
    e().time.SetTimeScale(0);
    car.transform.localPosition = {0, 0, 0};
    e().Frames(10);
    EXPECT_EQ(e().physics.stepCount(), steps);
    EXPECT_TRUE(Journal().empty());
    e().time.SetTimeScale(1);
    // The overlap made while time stood still is found by the first step after it resumes.
    e().Frame();
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(Physics, OverlapSphereFillsTheCallersBufferInCreationOrder) {
    auto put = [&](const std::string& name, float x, int layer, bool active = true) {
        eng::Object& o = e().Spawn(eng::MakeObject(name));
        o.transform.localPosition = {x, 0, 0};
        o.layer = layer;
        o.AddComponent<eng::SphereCollider>();
        // Deactivated last, so the hidden object has its collider in place and is left out only
        // because it is inactive.
        o.SetActive(active);
    };
    put("c", 0.5f, 1);
    put("a", 0, 1);
    put("far", 10, 1);
    put("other layer", 0, 2);
    put("hidden", 0, 1, false);
    put("b", -0.5f, 1);
    struct Case {
        size_t buffer;
        int mask;
        Lines expected;
    };
    // The mask has one bit per layer: 1 << 1 picks layer 1 and 1 << 3 a layer with nothing on it.
    // With room for two, the first two in creation order are kept and b is dropped.
    for (const Case& c :
         {Case{8, 1 << 1, {"c", "a", "b"}}, Case{2, 1 << 1, {"c", "a"}},
          Case{8, eng::kAllLayers, {"c", "a", "other layer", "b"}}, Case{8, 1 << 3, {}}}) {
        std::vector<eng::Ref<eng::Collider>> buf(c.buffer);
        int n = e().physics.OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buf, c.mask);
        Lines got;
        // The result counts the entries written, not the colliders found, so it can serve as the
        // loop bound even when the buffer was too small.
        for (int i = 0; i < n; ++i)
            got.push_back(buf[static_cast<size_t>(i)]->objectName());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(Physics, ContinuousForcesActOverTheStepsAndDragDamps) {
    struct Case {
        eng::Rigidbody::ForceMode mode;
        float drag;
        float velocityAfterOneStep;
    };
    using M = eng::Rigidbody::ForceMode;
    // On 2 kg, a force of 100 gives 50 per second squared, or 1 after 0.02 s. An acceleration
    // ignores the mass and gives 2, and a velocity change applies in full. Drag 50 divides by 1 +
    // 50 * 0.02 = 2, which leaves 0.5.
    for (Case c : {Case{M::Force, 0, 1.0f}, Case{M::Acceleration, 0, 2.0f},
                   Case{M::VelocityChange, 0, 100.0f}, Case{M::Force, 50, 0.5f}}) {
        auto& rb = e().Spawn(eng::MakeObject("B")).AddComponent<eng::Rigidbody>();
        rb.mass = 2;
        rb.drag = c.drag;
        rb.AddForce({100, 0, 0}, c.mode);  // 100 N on 2 kg over 0.02 s: 1 m/s
        e().Frame();
        EXPECT_NEAR(rb.velocity.x, c.velocityAfterOneStep, 1e-4f);
        e().Frame();
        // Without new force only drag acts: the dragged body falls from 0.5 to 0.25 and the others
        // keep their speed.
        EXPECT_NEAR(rb.velocity.x, c.velocityAfterOneStep / (1 + c.drag * 0.02f), 1e-4f)
            << "a continuous force lasts one step";
        e().Destroy(rb.gameObject());
    }
}

TEST_F(Physics, BodiesIntegrateForcesAndDrag) {
    eng::Object& o = e().Spawn(eng::MakeObject("Mass"));
    auto& rb = o.AddComponent<eng::Rigidbody>();
    rb.mass = 2;
    rb.AddForce({4, 0, 0}, eng::Rigidbody::ForceMode::Impulse);
    // An impulse changes the velocity at once, without waiting for a step: 4 / 2 = 2.
    EXPECT_FLOAT_EQ(rb.velocity.x, 2);
    e().Frames(50);  // one second
    EXPECT_NEAR(o.transform.position().x, 2, 1e-3);
    // The body was moving at 2 until now, so ten more steps would carry it another 0.4 if it were
    // still simulated.
    rb.isKinematic = true;
    e().Frames(10);
    EXPECT_NEAR(o.transform.position().x, 2, 1e-3) << "kinematic bodies move by code only";
}

}  // namespace
}  // namespace enginetest
