/*
 * Checks a component that hides its object two seconds of scaled game time after each showing.
 */
#include "gameplay/emojidestruction.h"

#include <gtest/gtest.h>

#include "EmptyScene.h"

using eng::E;

namespace {

TEST(emojidestructionTest, EachShowingHidesAfterTwoSecondsOfGameTime) {
    BootEmptyScene();
    eng::Object& emoji = E().Spawn(eng::MakeObject("Emoji"));
    emoji.AddComponent<emojidestruction>();
    E().RunFor(1.9);
    EXPECT_TRUE(emoji.activeSelf());
    E().RunFor(0.2);
    EXPECT_FALSE(emoji.activeSelf());

    // Shown while paused: the two seconds count from the resume.
    E().time.SetTimeScale(0);
    emoji.SetActive(true);
    E().RunFor(3);
    EXPECT_TRUE(emoji.activeSelf());
    E().time.SetTimeScale(1);
    // The three paused seconds count for nothing: 1.9 s after the resume the object is still
    // shown, and at 2.1 s it is hidden.
    E().RunFor(1.9);
    EXPECT_TRUE(emoji.activeSelf());
    E().RunFor(0.2);
    EXPECT_FALSE(emoji.activeSelf());
    eng::Engine::Shutdown();
}

}  // namespace
