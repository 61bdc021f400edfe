// Recorded media, quality and memory calls; device facts, URLs, quit and the seeded random.
#include "EngineFixture.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Drives audio, animator, quality, render and device calls and checks the lines they leave behind.
// Calls are compared against the engine's single record, so order across subsystems counts as well
// as content; addresses and quitting are read from the trace, and refusals from the error log. The
// random test stands apart from the fixture and boots an engine of its own for each sequence.
class MediaDevice : public EngineTest {};

TEST_F(MediaDevice, MediaQualityAndMemoryCallsAreRecordedInOrder) {
    eng::Object& o = e().Spawn(eng::MakeObject("Music"));
    auto& src = o.AddComponent<eng::AudioSource>();
    // Adding the animator already writes a line, which is why "enabled" comes before the theme
    // starts.
    auto& anim = o.AddComponent<eng::Animator>();
    src.clip = {"theme"};
    src.Play();
    src.PlayOneShot({"click"});
    src.PlayOneShot({"click"});
    anim.SetTrigger("Open");
    auto& q = e().quality;
    // The true argument is what adds "expensive" to the recorded line.
    q.SetQualityLevel(1, true);
    q.SetMipmapLimit(2);
    q.SetAntiAliasing(0);
    q.SetShadows(0);
    q.SetTargetFrameRate(30);
    q.UnloadUnusedAssets();
    q.CollectGarbage();
    e().render.SetSkybox("Night");
    EXPECT_EQ(e().record, (Lines{"animator Music enabled", "audio Music play theme",
                                 "audio Music oneshot click", "audio Music oneshot click",
                                 "animator Music trigger Open", "quality level 1 expensive",
                                 "quality mipmapLimit 2", "quality antiAliasing 0",
                                 "quality shadows 0", "quality targetFrameRate 30",
                                 "unloadUnusedAssets", "gc.collect", "render skybox Night"}));
    EXPECT_TRUE(src.isPlaying()) << "one-shots overlap the playing clip";
    // Playing the same clip twice counts as two one-shots.
    EXPECT_EQ(src.oneShots(), 2);
    EXPECT_EQ(anim.triggers, (Lines{"Open"}));
}

// A source set to play on awake starts at the next start pass; a copy destroyed in its Awake
// never plays. Another clip stops a playing source.
TEST_F(MediaDevice, PlayOnAwakeStartsAtTheStartPassAndAnotherClipStopsTheSource) {
    eng::Object& o = e().Spawn(eng::MakeObject("Music"));
    auto& src = o.AddComponent<eng::AudioSource>();
    src.clip = {"theme"};
    src.playOnAwake = true;
    // This source has a clip but does not ask to play on awake, so a clip alone must not start it.
    auto& quiet = o.AddComponent<eng::AudioSource>();
    quiet.clip = {"other"};
    eng::Object& doomed = e().Spawn(eng::MakeObject("Copy"));
    auto& copy = doomed.AddComponent<eng::AudioSource>();
    copy.clip = {"theme"};
    copy.playOnAwake = true;
    // Destroyed before its first start pass, the copy must add no second play line to the record.
    e().Destroy(doomed);
    EXPECT_FALSE(src.isPlaying()) << "not before the start pass";
    e().Frame();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_EQ(e().record, (Lines{"audio Music play theme"}));
    // Assigning a different clip stops playback and does not start the new one; that takes another
    // Play.
    src.clip = {"next"};
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    EXPECT_TRUE(src.isPlaying());
}

TEST_F(MediaDevice, UrlsAndQuitAreOnTheTimelineAndAnEmptyUrlIsRefused) {
    e().device.OpenURL("market://details?id=x");
    e().device.OpenURL("");
    e().device.Quit();
    // Only the accepted address is on the timeline; the empty one leaves an error instead.
    EXPECT_EQ(e().trace.Texts(eng::TraceKind::Url), (Lines{"market://details?id=x"}));
    EXPECT_EQ(Errors(), (Lines{"OpenURL refused: empty address"}));
    EXPECT_TRUE(e().device.quitRequested());
    EXPECT_TRUE(e().trace.Contains(eng::TraceKind::Quit, "quit"));
}

TEST_F(MediaDevice, NumberFormatFollowsTheDeviceSeparator) {
    auto& d = e().device;
    d.decimalSeparator = ',';
    EXPECT_EQ(d.FormatDecimal(0.25), "0,25");
    double v = 0;
    EXPECT_TRUE(d.ParseDecimal("1,5", v));
    EXPECT_EQ(v, 1.5);
    // The whole text must be a finite number: "1,5x" starts well but has a tail, and "inf" is a
    // word that the C library's own parser would accept.
    for (const char* bad : {"", "abc", "1,5x", "inf"})
        EXPECT_FALSE(d.ParseDecimal(bad, v)) << bad;
}

TEST(RandomSource, SameSeedSameSequence) {
    // Each draw boots a fresh engine and shuts it down again, so the seed is the only thing that
    // differs between sequences.
    auto draw = [](uint64_t seed) {
        eng::EngineConfig cfg;
        cfg.seed = seed;
        eng::Engine::Boot(cfg);
        std::vector<int> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(eng::E().random.Range(0, 100));
        eng::Engine::Shutdown();
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    eng::Random r;
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // The upper bound is exclusive, so only 0, 1 and 2 may appear.
        int x = r.Range(0, 3);
        EXPECT_TRUE(x >= 0 && x < 3);
    }
}

}  // namespace
}  // namespace enginetest
