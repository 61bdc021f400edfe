/*
 * Checks how targets found inside a sphere are given markers and spawn points. The fixture boots
 * an empty scene with one selector, the helpers fill it with targets, spots and markers, and
 * running frames lets the selector scan. The outcome is read back as one string per slot, so a
 * test compares the whole assignment at once. Spawn points and markers have to be added before the
 * first frame, since the first scan happens in it and later ones follow at intervals of game time.
 */
#include "gameplay/SphereTargetSelector.h"

#include <gtest/gtest.h>

#include "EmptyScene.h"

using eng::E;

namespace {

constexpr int kTargetLayer = 8;

class SphereTargetSelectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootEmptyScene();
        sel = &E().Spawn(eng::MakeObject("Selector")).AddComponent<SphereTargetSelector>();
        // The field is a bit mask, not a layer number: layer 8 is the bit 1 << 8, or 256.
        sel->targetLayer = 1 << kTargetLayer;
        sel->radius = 5;
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // The collider count lets one object be hit several times by the same query, and the layer
    // lets a target fall outside the mask.
    eng::Object& Target(const std::string& name, eng::Vec3 at, int colliders = 1,
                        int layer = kTargetLayer) {
        auto o = eng::MakeObject(name);
        o->layer = layer;
        o->transform.localPosition = at;
        for (int i = 0; i < colliders; ++i)
            o->AddComponent<eng::SphereCollider>().radius = 0.1f;
        return E().Spawn(std::move(o));
    }
    // The index in this list is the number after the "@" in an assignment, so the order of the
    // points matters to the tests.
    void SpawnPoints(std::vector<eng::Vec3> at) {
        for (size_t i = 0; i < at.size(); ++i) {
            eng::Object& p = E().Spawn(eng::MakeObject("Spawn" + std::to_string(i)));
            p.transform.localPosition = at[i];
            sel->spawnPoints.push_back(p.ref());
        }
    }
    void Markers(int n, float height = 2) {
        for (int i = 0; i < n; ++i) {
            eng::Object& m = E().Spawn(eng::MakeObject("Marker" + std::to_string(i)));
            // The height differs from that of the targets and spots, so a test can tell that
            // placing a marker leaves its y alone.
            m.transform.localPosition = {0, height, 0};
            sel->activeObjects.push_back(m.ref());
        }
    }
    // "target@spawn" per slot, "-" for an empty slot with an inactive marker.
    std::vector<std::string> Assignment() const {
        std::vector<std::string> out;
        // Slots and markers run in parallel: slot i drives activeObjects[i].
        for (size_t i = 0; i < sel->slots.size(); ++i) {
            auto& s = sel->slots[i];
            bool active = sel->activeObjects[i]->activeSelf();
            if (!s.target) {
                out.push_back(active ? "active-but-empty" : "-");
                continue;
            }
            eng::Vec3 m = sel->activeObjects[i]->transform.position();
            eng::Vec3 p = sel->spawnPoints[s.spawnIndex]->transform.position();
            // Only x and z have to match the spawn point, because the marker keeps its own height.
            bool placed = active && m.x == p.x && m.z == p.z;
            out.push_back(s.target->name + "@" + std::to_string(s.spawnIndex) +
                          (placed ? "" : "(misplaced)"));
        }
        return out;
    }
    using V = std::vector<std::string>;
    SphereTargetSelector* sel = nullptr;
};

TEST_F(SphereTargetSelectorTest, SlotsTakeTheNearestPairGreedilyAndKeepTheirPlaces) {
    SpawnPoints({{0, 0, 0}, {3, 0, 0}, {-3, 0, 3}});
    Markers(2);
    Target("Near", {0.5f, 0, 0});
    // Far is 1 from spawn 0, about 3.6 from spawn 2 and 4 from spawn 1. Near is 0.5 from spawn 0
    // and wins it, which leaves spawn 2 as Far's nearest.
    eng::Object& far = Target("Far", {-1, 0, 0});
    // Closest of all to spawn 0 at 0.2, but on layer 0, so it must not appear in any slot.
    Target("Layerless", {0, 0, 0.2f}, 1, 0);
    E().Frame();
    // Greedy, not the best matching: Near takes spawn 0, Far the nearest of what is left.
    EXPECT_EQ(Assignment(), (V{"Near@0", "Far@2"}));
    EXPECT_FLOAT_EQ(sel->activeObjects[0]->transform.position().y, 2);

    // Far now stands on spawn 0's neighbour, but a kept target never changes its place.
    far.transform.SetPosition({2.9f, 0, 0});
    E().RunFor(0.35);
    EXPECT_EQ(Assignment(), (V{"Near@0", "Far@2"}));
}

TEST_F(SphereTargetSelectorTest, LeavingTargetFreesItsMarkerAndSpawnInTheSameScan) {
    SpawnPoints({{0, 0, 0}});
    Markers(2);
    eng::Object& first = Target("First", {1, 0, 0});
    Target("Second", {-1, 0, 0});  // same distance: the one reported first wins
    E().Frame();
    EXPECT_EQ(Assignment(), (V{"First@0", "-"}));
    // Far outside the radius of 5. The single spawn point has to be freed before new pairs are
    // sought, or Second would wait for another scan.
    first.transform.SetPosition({50, 0, 0});
    E().RunFor(0.3);
    EXPECT_EQ(Assignment(), (V{"Second@0", "-"}));
    // A destroyed target has to release its slot just like one that moved away.
    E().Destroy(E().Find("Second").deref());
    E().RunFor(0.3);
    EXPECT_EQ(Assignment(), (V{"-", "-"}));
}

// Targets are reported in creation order. A strict "nearer" keeps the first pair found, and the
// candidates are walked outside the spawn points.
TEST_F(SphereTargetSelectorTest, TiesGoToTheEarlierCandidateThenTheLowerSpawnPoint) {
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, eng::Vec3>> targets;
        V expected;
    };
    // A single marker means that only the first pair chosen is seen. In the first row A to spawn 1
    // and B to spawn 0 are both 1 apart; walking the spawn points on the outside would find B@0
    // first.
    const Row rows[] = {
        {"two targets, each one unit from its own spot",
         {{"A", {3, 0, 1}}, {"B", {0, 0, 1}}},
         V{"A@1"}},
        {"the same, reported the other way", {{"B", {0, 0, 1}}, {"A", {3, 0, 1}}}, V{"B@0"}},
        {"one target halfway between both spots", {{"Mid", {1.5f, 0, 0}}}, V{"Mid@0"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Boots a new scene for the row and points sel at its selector, so no targets or slots
        // carry over.
        SetUp();
        SpawnPoints({{0, 0, 0}, {3, 0, 0}});
        Markers(1);
        for (auto& [name, at] : r.targets)
            Target(name, at);
        E().Frame();
        EXPECT_EQ(Assignment(), r.expected);
    }
}

// A kept target's spot is taken for the whole scan: a newcomer nearest to it goes elsewhere.
TEST_F(SphereTargetSelectorTest, ANewTargetNearestAKeptSpotTakesAFreeOne) {
    SpawnPoints({{0, 0, 0}, {3, 0, 0}});
    Markers(2);
    Target("Kept", {0.5f, 0, 0});
    E().Frame();
    EXPECT_EQ(Assignment(), (V{"Kept@0", "-"}));
    // New is 0.2 from spawn 0, nearer than Kept at 0.5, but that spot is held, so it gets spawn 1
    // at a distance of 3.2.
    Target("New", {-0.2f, 0, 0});
    E().RunFor(0.31);
    EXPECT_EQ(Assignment(), (V{"Kept@0", "New@1"}));
}

TEST_F(SphereTargetSelectorTest, ScansRunEveryThirdOfASecondOfGameTime) {
    SpawnPoints({{0, 0, 0}});
    Markers(1);
    E().Frame();
    EXPECT_EQ(Assignment(), (V{"-"}));
    Target("Late", {1, 0, 0});
    // With the time scale at 0 no game time passes, so two seconds of running bring no scan.
    E().time.SetTimeScale(0);
    E().RunFor(2);
    EXPECT_EQ(Assignment(), (V{"-"}));
    E().time.SetTimeScale(1);
    // Still too early for the next scan; the 0.06 s below brings the total to 0.31 s, by which it
    // has run.
    E().RunFor(0.25);
    EXPECT_EQ(Assignment(), (V{"-"}));
    E().RunFor(0.06);
    EXPECT_EQ(Assignment(), (V{"Late@0"}));
}

TEST_F(SphereTargetSelectorTest, TargetWithTwoCollidersTakesOneMarker) {
    SpawnPoints({{0, 0, 0}, {2, 0, 0}});
    Markers(2);
    // Both colliders lie within the sphere, and a spare marker and spot are free, so counting hits
    // instead of objects would fill a second slot.
    Target("Crane", {0.5f, 0, 0}, 2);
    E().Frame();
    EXPECT_EQ(Assignment(), (V{"Crane@0", "-"}));
    // Runs another scan, in which the target is already held and its second collider must still
    // not count as a newcomer.
    E().RunFor(0.3);
    EXPECT_EQ(Assignment(), (V{"Crane@0", "-"}));
}

TEST_F(SphereTargetSelectorTest, OnlyTheFirstFiftyHitsAreSeen) {
    std::vector<eng::Vec3> points;
    for (int i = 0; i < 60; ++i) {
        Target("T" + std::to_string(i), {0.05f * i, 0, 0});
        // Each target has its own spot one unit away, and the furthest stands at 2.95, well inside
        // the radius of 5. Markers and spots suffice for all 60, leaving the hit limit as the only
        // bound.
        points.push_back({0.05f * i, 0, 1});
    }
    SpawnPoints(points);
    Markers(60);
    E().Frame();
    int active = 0;
    for (auto& m : sel->activeObjects)
        active += m->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 50);
    for (auto& s : sel->slots)
        if (s.target) {
            // Drops the leading "T" to get the creation number. Hits are reported in creation
            // order, so the fifty seen are T0 to T49.
            EXPECT_LT(std::stoi(s.target->name.substr(1)), 50) << s.target->name;
        }
}

TEST_F(SphereTargetSelectorTest, MoreMarkersThanSpawnPointsLeaveTheRestInactive) {
    SpawnPoints({{0, 0, 0}});
    // One spot for three markers and two targets: A at distance 1 beats B at 2, and B gets nothing
    // although markers are left.
    Markers(3);
    Target("A", {1, 0, 0});
    Target("B", {2, 0, 0});
    E().Frame();
    EXPECT_EQ(Assignment(), (V{"A@0", "-", "-"}));
}

}  // namespace
