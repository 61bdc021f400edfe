// The level and vehicle tables: sizes the menu relies on, every level playable to its finish,
// and authoring slips caught when a template is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../gameplay/GameplaySceneFixture.h"
#include "app/DriveCommands.h"
#include "content/ChildPaths.h"
#include "content/Levels.h"
#include "content/Vehicles.h"
#include "gameplay/PlayerInfo.h"
#include "platform/Physics.h"

using QZ::GameMode;
using qzcontent::LevelRow;

// A row added to or taken from either table without a matching change to its constant fails here.
TEST(LevelTable, HoldsTheLevelCountsTheGridsShow) {
    EXPECT_EQ(qzcontent::ConstructionLevels().size(), size_t(qzcontent::kConstructionLevelCount));
    EXPECT_EQ(qzcontent::ParkingLevels().size(), size_t(qzcontent::kParkingLevelCount));
}

// Both tables run in one test body. A failed EXPECT lets the remaining levels go on, while a
// failed ASSERT ends the test, so the levels after it are not tried.
TEST_F(GameplaySceneTest, EveryLevelCanBeDrivenToItsFinishAndCompletes) {
    const std::pair<GameMode, const std::vector<LevelRow>*> modes[] = {
        {GameMode::Construction, &qzcontent::ConstructionLevels()},
        {GameMode::Parking, &qzcontent::ParkingLevels()}};
    for (auto [mode, rows] : modes) {
        for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
            SCOPED_TRACE(std::string(QZ::GameModeName(mode)) + " " + std::to_string(i));
            // The framework has already called SetUp once before the body, and no TearDown runs
            // between levels, so the fixture's SetUp must be able to run again over an earlier
            // one.
            SetUp();
            Load(mode, i);
            // Driving starts only once the cut-scene is over: a row with a cutsceneTime of 5 waits
            // 5.1 s.
            eng::E().RunFor((*rows)[i].cutsceneTime + 0.1);
            auto finish = level().gameObject().FindChild("Finish");
            ASSERT_TRUE(finish);
            EXPECT_EQ(finish->tag, "Finish");
            auto box = finish->GetComponent<eng::BoxCollider>();
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->isTrigger);
            // DriveTo returns an empty string on success; comparing it with "" puts the text of
            // any failure into the test output.
            EXPECT_EQ(qzhost::DriveTo("Finish"), "");
            // Reaching the finish completes the level: the panel after its 5 s wait, and the
            // mode's progress moved past this level.
            eng::E().RunFor(5.1);
            EXPECT_TRUE(PanelShown(0)) << "level-complete panel";
            // Levels count from 0, so finishing level 0 must store 1. A missing key reads as 0 and
            // fails even for the first level.
            EXPECT_EQ(eng::E().prefs.GetInt(QZ::ProgressKey(), 0), i + 1);
            EXPECT_EQ(eng::E().errorsLogged(), 0);
        }
    }
}

TEST(VehicleTable, EveryVehicleCarriesTheLayoutTheGameSwitches) {
    eng::Engine::Boot();
    for (auto& row : qzcontent::VehicleRows()) {
        SCOPED_TRACE(row.name);
        eng::ObjectPtr v = qzcontent::BuildVehicle(row.name);
        EXPECT_EQ(v->tag, "Player");
        EXPECT_TRUE(v->GetComponent<PlayerInfo>());
        EXPECT_TRUE(v->GetComponent<eng::Rigidbody>());
        // A path is a list of child indexes from the root. A missing path throws, and
        // EXPECT_NO_THROW turns that into a failure for this row while the later rows are still
        // checked.
        EXPECT_NO_THROW(qzcontent::RequireChildPaths(*v, qzcontent::VehicleChildPaths(), row.name));
    }
    eng::Engine::Shutdown();
}

// No engine is booted here: each slip must show while the template is made, before a scene is
// loaded.
TEST(LevelTable, AuthoringSlipsFailWhenTheTemplateIsMade) {
    struct Case {
        const char* what;
        LevelRow row;
        const char* error;
    };
    // Each row leaves the fields it doesn't name at their defaults, and its error needs to be only
    // a part of the message. Asking a Dozer for childIndex 9, for example, must give "has no child
    // 9".
    const Case cases[] = {
        {"unknown vehicle", {.slots = {{"Rocket"}}}, "no vehicle template named 'Rocket'"},
        {"missing tool child",
         {.slots = {{.vehicle = "Dozer", .childIndex = 9}}},
         "level Bad: vehicle Dozer has no child 9"},
        {"Lifter without cut-scene",
         {.slots = {{"Dozer"}}, .lifter = true},
         "level Bad: Lifter and Demagecar act only after a cut-scene"},
        {"Digger in a cut-scene without placed vehicle",
         {.slots = {{"Dozer"}}, .cutscene = true, .digger = true},
         "reach only pre-placed vehicles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            qzcontent::LevelTemplate(c.row, "Bad");
            // Reached only when the bad row was accepted. An exception other than UsageError isn't
            // caught below and would end the test before the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const eng::UsageError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.error));
        }
    }
}

TEST(ChildPaths, NamesTheTemplateAndTheFirstMissingPath) {
    auto root = eng::MakeObject("Truck");
    root->CreateChild("a");
    root->CreateChild("b").CreateChild("c");
    EXPECT_NO_THROW(qzcontent::RequireChildPaths(*root, {{0}, {1, 0}}, "vehicle Truck"));
    try {
        // Here a is path 0, b is 1 and c is 1/0. So {1, 0} exists, {1, 0, 0} is the first one
        // missing because c has no children, and {3} is missing too but must not be the one named.
        qzcontent::RequireChildPaths(*root, {{1, 0}, {1, 0, 0}, {3}}, "vehicle Truck");
        ADD_FAILURE() << "no error";
    } catch (const eng::UsageError& e) {
        EXPECT_STREQ(e.what(), "vehicle Truck lacks child path 1/0/0");
    }
}

// The extra cameras ride on a rig that turns towards the vehicle: wherever the vehicle drives,
// the shown camera must stay above the ground and look at it.
TEST_F(GameplaySceneTest, EveryShownLevelCameraStandsAboveTheGroundFacingTheVehicle) {
    const auto& rows = qzcontent::ConstructionLevels();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i].cameras.empty()) continue;
        SCOPED_TRACE("Construction " + std::to_string(i));
        SetUp();
        Load(GameMode::Construction, i);
        eng::E().RunFor(rows[i].cutsceneTime + 0.1);
        std::vector<std::string> stops;
        for (auto& t : rows[i].triggers)
            stops.push_back(t.tag);
        // The empty string stands for "don't drive": triggers tagged A and B give the stops "", A,
        // B, visited in that order, each drive starting where the last one ended.
        stops.insert(stops.begin(), "");  // the start point
        for (const std::string& stop : stops) {
            if (!stop.empty()) {
                ASSERT_EQ(qzhost::DriveTo(stop), "");
            }
            for (size_t c = 0; c < rows[i].cameras.size(); ++c) {
                SCOPED_TRACE("at " + (stop.empty() ? "start" : stop) + ", camera " +
                             std::to_string(c));
                // The first click leaves the vehicle's own view for LevelCam_0, so click c + 1
                // shows camera c. The extra click after the loop brings the cycle round again;
                // with two cameras that makes three clicks per stop. Without it the next stop
                // would begin one view off.
                eng::Click("NextCamera");
                eng::E().RunFor(1.5);  // the rig has turned to the vehicle
                auto cam = eng::E().Find("LevelCam_" + std::to_string(c));
                ASSERT_TRUE(cam);
                eng::Vec3 at = cam->transform.position();
                EXPECT_GT(at.y, 0.5f);
                eng::Vec3 to = glm::normalize(Vehicle().transform.position() - at);
                // The dot product of two unit vectors is the cosine of the angle between them, so
                // above 0.95 means the camera points within about 18 degrees of the vehicle.
                EXPECT_GT(glm::dot(cam->transform.forward(), to), 0.95f);
            }
            eng::Click("NextCamera");  // back to the vehicle's own view
        }
    }
}
