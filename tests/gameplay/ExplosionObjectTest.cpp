/*
 * Checks an object that spawns a piece from a template at a given point, pushes it with a force
 * and removes it after two seconds. Frames are set to one physics step, so velocity can be worked
 * out exactly from force, mass and step time.
 */
#include "gameplay/ExplosionObject.h"

#include <gtest/gtest.h>

#include "EmptyScene.h"

using eng::E;

namespace {

class ExplosionObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootEmptyScene();
        E().config.frameTicks = 20'000;  // one physics step per frame
        boom = &E().Spawn(eng::MakeObject("Boom")).AddComponent<ExplosionObject>();
        eng::Object& p = E().Spawn(eng::MakeObject("SpawnPoint"));
        p.transform.localPosition = {3, 1, 4};
        p.transform.localRotation = eng::Euler(0, 45, 0);
        point = p.ref();
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // Returns a factory, so a new piece is made when the template is called. Without a body it
    // covers the branch where there is nothing to push.
    static eng::Template Piece(bool body) {
        return [body] {
            auto o = eng::MakeObject("Piece");
            if (body) o->AddComponent<eng::Rigidbody>().mass = 2;
            return o;
        };
    }
    ExplosionObject* boom = nullptr;
    eng::Ref<eng::Object> point;
};

TEST_F(ExplosionObjectTest, SpawnIsPushedOnceAsAForceAndGoneAfterTwoSeconds) {
    boom->Prefab = Piece(true);
    boom->Force = {0, 0, 100};
    boom->ExplodeObjectFun(point);
    auto piece = E().Find("Piece");
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->transform.position(), point->transform.position());
    EXPECT_EQ(piece->transform.rotation(), point->transform.rotation());
    auto body = piece->GetComponent<eng::Rigidbody>();
    EXPECT_EQ(body->velocity, eng::Vec3(0));  // a force acts over the next step, not at once
    E().Frame();
    // force / mass x one 0.02 s step, and not again in later steps
    EXPECT_NEAR(body->velocity.z, 100.0f / 2 * 0.02f, 1e-4);
    E().Frame();
    // A force applied again would have doubled this to 2.
    EXPECT_NEAR(body->velocity.z, 1.0f, 1e-4);
    // Two frames have used 0.04 s, so this reaches 1.94 s with the piece still there; the next 0.1
    // s passes the two-second mark.
    E().RunFor(1.9);
    EXPECT_TRUE(piece);
    E().RunFor(0.1);
    EXPECT_FALSE(piece);
}

TEST_F(ExplosionObjectTest, NoTemplateDoesNothingAndABodilessSpawnIsStillRemoved) {
    boom->ExplodeObjectFun(point);
    EXPECT_FALSE(E().Find("Piece"));
    boom->Prefab = Piece(false);
    boom->ExplodeObjectFun(point);
    auto piece = E().Find("Piece");
    EXPECT_TRUE(piece);
    // The missing body is logged as one error, but it must not stop the removal from being
    // scheduled.
    EXPECT_EQ(E().errorsLogged(), 1);
    E().RunFor(2.05);
    EXPECT_FALSE(piece);
}

}  // namespace
