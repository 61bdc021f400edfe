/*
 * Runs a checkpoint through its life: a tagged body enters, the marker goes off, sound and effect
 * go on, and the effect goes off again after a delay. Some tests move a body through the trigger
 * by physics; others call the trigger handler directly, which makes the start of the delay exact.
 * SetUp builds the checkpoint with its marker, effect and sound wired before it is spawned.
 */
#include "gameplay/CheckPoint.h"

#include <gtest/gtest.h>

#include "EmptyScene.h"

using eng::E;

namespace {

class CheckPointTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootEmptyScene();
        auto root = eng::MakeObject("CheckPoint");
        root->AddComponent<eng::BoxCollider>().isTrigger = true;
        cp = &root->AddComponent<CheckPoint>();
        cp->Checkpint = root->CreateChild("Marker").ref();
        auto& fx = root->CreateChild("Effect");
        fx.SetActive(false);
        cp->particleEffect = fx.ref();
        cp->audioSource = root->AddComponent<eng::AudioSource>().self<eng::AudioSource>();
        E().Spawn(std::move(root));
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // A body with a box collider, placed away from the checkpoint.
    eng::Object& Driver(const std::string& tag) {
        auto car = eng::MakeObject("Car_" + tag);
        car->tag = tag;
        car->transform.localPosition = {0, 0, -20};
        car->AddComponent<eng::Rigidbody>();
        car->AddComponent<eng::BoxCollider>();
        return E().Spawn(std::move(car));
    }
    // The car jumps into the volume and back out. The frames after each jump let physics notice
    // the change, so a second call counts as a new entry.
    void DriveThrough(eng::Object& car) {
        car.transform.SetPosition({0, 0, 0});
        E().Frames(2);
        car.transform.SetPosition({0, 0, -20});
        E().Frames(2);
    }
    bool effectOn() const { return cp->particleEffect->activeSelf(); }
    CheckPoint* cp = nullptr;
};

TEST_F(CheckPointTest, FiresOnceForThePlayerAndIgnoresOtherTags) {
    DriveThrough(Driver("Traffic"));
    EXPECT_FALSE(cp->isTriggered);
    EXPECT_TRUE(cp->Checkpint->activeSelf());

    eng::Object& player = Driver("Player");
    DriveThrough(player);
    EXPECT_TRUE(cp->isTriggered);
    EXPECT_FALSE(cp->Checkpint->activeSelf());
    EXPECT_TRUE(cp->audioSource->isPlaying());
    EXPECT_TRUE(effectOn());

    // Sound and effect are both off before the second pass, so a repeated firing would show up as
    // either one coming back on.
    cp->audioSource->Stop();
    E().RunFor(2.5);
    DriveThrough(player);
    EXPECT_FALSE(cp->audioSource->isPlaying());
    EXPECT_FALSE(effectOn());
}

TEST_F(CheckPointTest, EffectGoesOffAfterItsTimeOfGameTime) {
    for (float seconds : {2.0f, 3.5f, 0.5f}) {
        SCOPED_TRACE(seconds);
        // A new engine and checkpoint per duration, because a checkpoint that has fired does not
        // fire again.
        SetUp();
        cp->particleTime = seconds;
        cp->OnTriggerEnter(*Driver("Player").GetComponent<eng::BoxCollider>());
        // At time scale 0 the countdown must stand still, even over 5 s, which is longer than any
        // of the durations. Once time runs again, 3.5 s for example is bracketed by checks at 3.45
        // and 3.55.
        E().time.SetTimeScale(0);
        E().RunFor(5);
        EXPECT_TRUE(effectOn());
        E().time.SetTimeScale(1);
        E().RunFor(seconds - 0.05);
        EXPECT_TRUE(effectOn());
        E().RunFor(0.1);
        EXPECT_FALSE(effectOn());
    }
}

TEST_F(CheckPointTest, EffectShutOffRunsWhenTheCheckpointItselfIsTheMarker) {
    // Firing switches off the object that carries the component itself, and the delayed shut-off
    // must still run. The effect is a separate object so that it does not sit under the one
    // switched off, and the empty audio source must not log an error.
    cp->Checkpint = cp->gameObject().ref();
    cp->audioSource = {};
    cp->particleEffect = E().Spawn(eng::MakeObject("LooseEffect")).ref();
    cp->OnTriggerEnter(*Driver("Player").GetComponent<eng::BoxCollider>());
    EXPECT_TRUE(effectOn());
    E().RunFor(2.1);
    EXPECT_FALSE(effectOn());
    EXPECT_EQ(E().errorsLogged(), 0);
}

}  // namespace
