/*
 * Feeds drag events to a screen area and checks the static LookDelta it publishes. A movement
 * appears with its event, lasts through the next frame and is zero again after a frame without an
 * event. Ending the drag, or losing the area during it, clears the value at once.
 */
#include "gameplay/TouchCameraDrag.h"

#include <gtest/gtest.h>

#include "gameplay/EmptyScene.h"

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace {

class TouchCameraDragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootEmptyScene();
        auto o = eng::MakeObject("DragArea");
        area = o->AddComponent<TouchCameraDrag>().self<TouchCameraDrag>();
        eng::E().Spawn(std::move(o));
        eng::E().Frame();
    }
    eng::Vec2 Look() const { return TouchCameraDrag::LookDelta; }
    eng::Ref<TouchCameraDrag> area;
};

// The length of the movement decides, and the threshold itself still counts as too short: (0.006,
// 0.008) has a length of 0.01 and is dropped, while 0.0101 along one axis is published.
TEST_F(TouchCameraDragTest, DragEventPublishesOnlyMovementsLongerThanAHundredthOfAPixel) {
    struct Case {
        eng::Vec2 delta;
        bool published;
    } cases[] = {
        {{0.01f, 0.0f}, false},  {{0.0f, -0.01f}, false},  {{0.006f, 0.008f}, false},
        {{0.0101f, 0.0f}, true}, {{0.0f, -0.0101f}, true}, {{-30.0f, 12.0f}, true},
    };
    for (auto& c : cases) {
        eng::BeginDrag("DragArea");
        eng::DragBy("DragArea", c.delta);
        eng::Vec2 want = c.published ? c.delta : eng::Vec2(0, 0);
        EXPECT_EQ(Look(), want) << "delta " << c.delta.x << ", " << c.delta.y;
        eng::EndDrag("DragArea");
    }
}

TEST_F(TouchCameraDragTest, EachDragEventReachesOneFrameAndLiftingTheFingerStopsAtOnce) {
    eng::BeginDrag("DragArea");
    eng::DragBy("DragArea", {5, -3});
    eng::E().Frame();
    EXPECT_EQ(Look(), eng::Vec2(5, -3));
    eng::E().Frame();  // finger held still: no event this frame
    EXPECT_EQ(Look(), eng::Vec2(0, 0));

    eng::DragBy("DragArea", {7, 1});
    eng::EndDrag("DragArea");
    EXPECT_EQ(Look(), eng::Vec2(0, 0));
    eng::E().Frame();  // the stored movement of the last event is not published after the end
    EXPECT_EQ(Look(), eng::Vec2(0, 0));
    EXPECT_FALSE(area->dragging());
}

// LookDelta is static and outlives the area, so a value left behind would stay readable with
// nobody to reset it.
TEST_F(TouchCameraDragTest, AreaGoingAwayMidDragClearsTheLookDelta) {
    enum class Gone { Disabled, Hidden, Destroyed };
    for (Gone how : {Gone::Disabled, Gone::Hidden, Gone::Destroyed}) {
        // Starts every case with a new scene, because the case before it has ended its drag
        // abnormally.
        SetUp();
        eng::BeginDrag("DragArea");
        eng::DragBy("DragArea", {40, 0});
        ASSERT_EQ(Look(), eng::Vec2(40, 0));
        if (how == Gone::Disabled) area->SetEnabled(false);
        if (how == Gone::Hidden) area->gameObject().SetActive(false);
        if (how == Gone::Destroyed) eng::E().Op([&] { eng::E().Destroy(area->gameObject()); });
        EXPECT_EQ(Look(), eng::Vec2(0, 0)) << static_cast<int>(how);
        // Later frames must not bring back the movement stored from the last event.
        eng::E().Frames(3);
        EXPECT_EQ(Look(), eng::Vec2(0, 0)) << static_cast<int>(how);
        if (how != Gone::Destroyed) {
            // Coming back does not resume the abandoned drag.
            area->SetEnabled(true);
            area->gameObject().SetActive(true);
            eng::E().Frame();
            EXPECT_FALSE(area->dragging());
        }
    }
}

}  // namespace
