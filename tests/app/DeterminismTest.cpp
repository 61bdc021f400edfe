// The whole game is deterministic: the default play road, run twice from a fresh data folder,
// writes the same timeline to the tick, and a different seed or frame length still passes it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestFolder.h"
#include "app/DefaultScript.h"
#include "app/Host.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int rc = -1;
    std::string timeline;  // every trace entry: time, kind, text
};

RunResult PlayDefaultRoad(uint64_t seed, eng::Ticks frameTicks) {
    // ctest runs the tests of this file in parallel: each run gets a folder of its own.
    std::string dir =
        TestFolder("qz-determinism", "-" + std::to_string(seed) + "-" + std::to_string(frameTicks));
    fs::remove_all(dir);
    qzhost::HostOptions opt;
    opt.dataDir = dir;
    opt.quiet = true;
    opt.seed = seed;
    opt.frameTicks = frameTicks;
    RunResult r;
    {
        qzhost::Host host(opt);
        host.Boot();
        r.rc = host.RunScript(qzhost::kDefaultScript, "default script");
        std::ostringstream os;
        for (auto& e : eng::E().trace.entries())
            os << e.realTime << ' ' << eng::TraceKindName(e.kind) << ' ' << e.text << '\n';
        r.timeline = os.str();
    }
    fs::remove_all(dir);
    return r;
}

TEST(Determinism, TheDefaultRoadWritesTheSameTimelineTwice) {
    RunResult a = PlayDefaultRoad(1, 16'667);
    RunResult b = PlayDefaultRoad(1, 16'667);
    ASSERT_EQ(a.rc, 0);
    ASSERT_EQ(b.rc, 0);
    EXPECT_FALSE(a.timeline.empty());
    EXPECT_EQ(a.timeline, b.timeline);
}

TEST(Determinism, TheDefaultRoadHoldsAtOtherSeedsAndFrameLengths) {
    struct Case {
        uint64_t seed;
        eng::Ticks frame;
    } cases[] = {{7, 16'667}, {1, 33'333}, {42, 11'111}};
    for (auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", frame " + std::to_string(c.frame) +
                     " us");
        EXPECT_EQ(PlayDefaultRoad(c.seed, c.frame).rc, 0);
    }
}

}  // namespace
