// The promotion image loader: its two chains over the entry lists, the cache progress flags, and
// when it removes itself.
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "content/AdObjects.h"

namespace {

using promotest::Entry;
using promotest::Jpeg;
using promotest::Png;

// Tests fill the lists and the cache first and call Spawn themselves, so the loader finds
// everything in place in its first frame.
class Loader : public PromoFixture {
  protected:
    // Table tests call SetUp and TearDown once more for each case, on top of the calls gtest
    // makes, so both have to bear being called twice in a row.
    void SetUp() override {
        PromoFixture::SetUp();
        AdIDs::checkAdIcon = true;
    }
    void Spawn() { eng::E().Spawn(qzcontent::MakeIconLoader()); }
    // Inactive objects are searched too, so false means the loader is gone and not merely switched
    // off.
    static bool LoaderThere() {
        return static_cast<bool>(eng::E().FindIncludingInactive("AdIcon_Loader"));
    }
    // Three flags per list: its first entry is cached, all its entries are cached, and the list is
    // finished. An empty list ends as false, false, true, since it finishes with nothing cached.
    struct Flags {
        bool iconFirst, iconAll, iconDone, fullFirst, fullAll, fullDone;
        bool operator==(const Flags&) const = default;
    };
    // The values are matched to the fields by position and all are bool, so two swapped lines
    // would still compile and make the tests compare the wrong flags.
    static Flags Now() {
        return {AdIDs::icon_firstload,     AdIDs::icon_iterate,
                AdIDs::icon_loadercheck,   AdIDs::fullinters_firstload,
                AdIDs::fullinters_iterate, AdIDs::fullinters_loadercheck};
    }
};

// With the switch off the lists do have entries, yet the result must equal that of empty lists:
// only the two finished flags are set.
TEST_F(Loader, SwitchOffOrEmptyListsFinishBothListsInTheFirstFrameWithoutTouchingFiles) {
    struct Case {
        const char* what;
        bool on;
        std::vector<std::string> icons, full;
    };
    const Case cases[] = {
        {"switch off", false, {Entry("com.qz.a")}, {Entry("com.qz.b")}},
        {"both lists empty", true, {}, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        // Has to follow SetUp, which turns the switch on.
        AdIDs::checkAdIcon = c.on;
        AdIDs::Iconlist = c.icons;
        AdIDs::FullInst_list = c.full;
        Cache("com.qz.a", promo::kIconSuffix, "not an image");  // would be deleted if read
        Spawn();
        eng::E().Frame();
        EXPECT_EQ(Now(), (Flags{false, false, true, false, false, true})) << c.what;
        EXPECT_FALSE(LoaderThere()) << c.what;
        EXPECT_TRUE(Requested().empty()) << c.what;
        EXPECT_EQ(eng::Files::ReadAll(CacheFile("com.qz.a", promo::kIconSuffix)), "not an image");
        // A count of 1 is the spoilt file written above: it was not deleted and nothing was added
        // beside it.
        EXPECT_EQ(CacheFiles(), 1) << c.what;
        TearDown();
    }
}

// Only files that decode count as cached: a spoilt one (a write cut short) is deleted and asked
// for again, and its list is not done until the answer is in.
TEST_F(Loader, EverythingCachedSetsAllFlagsAndGoesInItsFirstFrameWithoutARequest) {
    const std::string b = Jpeg();
    struct Case {
        const char* what;
        std::string iconB;
        bool requested;
    };
    // Half of the JPEG's bytes play the cut-off write. Only com.qz.b is affected, so the
    // first-icon flag, which depends on com.qz.a, is expected in both cases.
    const Case cases[] = {
        {"every file decodes", b, false},
        {"one icon spoilt", b.substr(0, b.size() / 2), true},
    };
    for (const auto& c : cases) {
        SetUp();
        AdIDs::checkAdIcon = true;
        AdIDs::Iconlist = {Entry("com.qz.a"), Entry("com.qz.b")};
        // The doubled com.qz.c needs just one cached file. com.qz.a is in both lists but under
        // different suffixes, so its icon and its full-screen image are separate files.
        AdIDs::FullInst_list = {Entry("com.qz.a"), Entry("com.qz.c"), Entry("com.qz.c")};
        Cache("com.qz.a", promo::kIconSuffix, Png());
        Cache("com.qz.b", promo::kIconSuffix, c.iconB);
        Cache("com.qz.a", promo::kFullScreenSuffix, Png(6, 6));
        Cache("com.qz.c", promo::kFullScreenSuffix, Jpeg());
        Web().Serve(Entry("com.qz.b"), b);
        // Holding the answer keeps the request open, so the flags can be read while the spoilt
        // icon is still missing.
        Web().Hold(Entry("com.qz.b"));
        Spawn();
        eng::E().Frame();
        // For the spoilt case this gives true, false, false for the icons, while the full-screen
        // list is already true throughout.
        bool all = !c.requested;
        EXPECT_EQ(Now(), (Flags{true, all, all, true, true, true})) << c.what;
        EXPECT_EQ(LoaderThere(), c.requested) << c.what;
        EXPECT_EQ(Requested(), c.requested ? std::vector<std::string>{Entry("com.qz.b")}
                                           : std::vector<std::string>{})
            << c.what;
        EXPECT_FALSE(Logged("Icon not find.")) << c.what;
        Web().Release(Entry("com.qz.b"));
        eng::E().Frames(2);
        EXPECT_EQ(Now(), (Flags{true, true, true, true, true, true})) << c.what;
        EXPECT_FALSE(LoaderThere()) << c.what;
        EXPECT_EQ(eng::Files::ReadAll(CacheFile("com.qz.b", promo::kIconSuffix)), b) << c.what;
        TearDown();
    }
}

// Missing images come one at a time per list, the lists side by side; the files hold the bytes
// as served, and the next run on the same folder asks for nothing.
TEST_F(Loader, DownloadsMissingImagesOneAtATimePerListAndTheNextRunRequestsNothing) {
    AdIDs::Iconlist = {Entry("com.qz.a"), Entry("com.qz.b")};
    AdIDs::FullInst_list = {Entry("com.qz.a")};
    Cache("com.qz.a", promo::kIconSuffix, Png());
    const std::string b = Jpeg(), fa = Png(9, 5);
    // Both answers are held so that the two lists can be seen waiting at the same time.
    for (auto [url, bytes] : {std::pair{Entry("com.qz.b"), b}, std::pair{Entry("com.qz.a"), fa}}) {
        Web().Serve(url, bytes);
        Web().Hold(url);
    }
    Spawn();
    eng::E().Frame();
    // Both lists use the same address for com.qz.a, but its icon is cached, so the second request
    // can only come from the full-screen list.
    EXPECT_EQ(Requested(), (std::vector<std::string>{Entry("com.qz.b"), Entry("com.qz.a")}));
    EXPECT_EQ(Now(), (Flags{true, false, false, false, false, false}));
    // Releasing the later request first shows that the full-screen list finishes without waiting
    // for the icons.
    Web().Release(Entry("com.qz.a"));
    eng::E().Frames(2);
    EXPECT_EQ(Now(), (Flags{true, false, false, true, true, true}));
    EXPECT_TRUE(LoaderThere());  // the icon list is still at work
    Web().Release(Entry("com.qz.b"));
    eng::E().Frames(2);
    EXPECT_EQ(Now(), (Flags{true, true, true, true, true, true}));
    EXPECT_FALSE(LoaderThere());
    EXPECT_EQ(eng::Files::ReadAll(CacheFile("com.qz.b", promo::kIconSuffix)), b);
    EXPECT_EQ(eng::Files::ReadAll(CacheFile("com.qz.a", promo::kFullScreenSuffix)), fa);

    // Copied before the shutdown because a new run starts with an empty FullInst_list.
    auto lists = std::pair{AdIDs::Iconlist, AdIDs::FullInst_list};
    // Named explicitly to run the base version, which only shuts the engine down; the cached files
    // have to stay for the second run.
    AdFixture::TearDown();
    BootRun();  // a new run on the same data folder
    AdIDs::checkAdIcon = true;
    std::tie(AdIDs::Iconlist, AdIDs::FullInst_list) = lists;
    Spawn();
    eng::E().Frame();
    EXPECT_EQ(Now(), (Flags{true, true, true, true, true, true}));
    EXPECT_TRUE(Requested().empty());
}

// A failed second icon ends the icon list for the run; what came before stays usable.
TEST_F(Loader, SecondIconFailingStopsTheIconListAndTheLoaderStays) {
    // The first 40 bytes of a PNG are its 8-byte signature, the 25-byte header chunk and 7 bytes
    // of what follows: it starts like an image but has no complete pixel data.
    const std::string png = Png(16, 16);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> serve;
    };
    // The first two cases fail as web requests; the other two are answered normally and can fail
    // only when the bytes are decoded.
    const Case cases[] = {
        {"connection error",
         [](const std::string& u) {
             Web().ServeError(u, eng::WebResult::ConnectionError, "Cannot resolve host");
         }},
        {"not found",
         [](const std::string& u) {
             Web().ServeError(u, eng::WebResult::ProtocolError, "HTTP/1.1 404 Not Found", 404);
         }},
        {"error page as 200", [](const std::string& u) { Web().Serve(u, promotest::kErrorPage); }},
        {"truncated image", [&](const std::string& u) { Web().Serve(u, png.substr(0, 40)); }},
    };
    for (const auto& c : cases) {
        SetUp();
        AdIDs::checkAdIcon = true;
        AdIDs::Iconlist = {Entry("com.qz.a"), Entry("com.qz.b"), Entry("com.qz.c")};
        Web().Serve(Entry("com.qz.a"), png);
        c.serve(Entry("com.qz.b"));
        // The third icon could be had, so its absence from the requests shows that the list
        // stopped and did not skip ahead.
        Web().Serve(Entry("com.qz.c"), png);
        Spawn();
        eng::E().Frames(6);
        // The icon list never reports itself finished, which is why the loader stays, while the
        // empty full-screen list is done.
        EXPECT_EQ(Now(), (Flags{true, false, false, false, false, true})) << c.what;
        EXPECT_TRUE(LoaderThere()) << c.what;
        EXPECT_TRUE(Logged("Icon not find.")) << c.what;
        EXPECT_TRUE(Cached("com.qz.a", promo::kIconSuffix)) << c.what;
        EXPECT_FALSE(Cached("com.qz.b", promo::kIconSuffix)) << c.what;
        // com.qz.b appears once: a failed download is not tried again within these six frames.
        EXPECT_EQ(Requested(), (std::vector<std::string>{Entry("com.qz.a"), Entry("com.qz.b")}))
            << c.what;
        TearDown();
    }
}

// The loader outlives the scene it was made in while it works.
TEST_F(Loader, KeepsItsObjectAcrossASceneLoadWhileWorking) {
    AdIDs::Iconlist = {Entry("com.qz.a")};
    Web().Hold(Entry("com.qz.a"));
    Spawn();
    eng::E().Frame();
    // Loaded while the download is still held, so the loader is in the middle of its icon list
    // when the scene changes.
    eng::E().LoadScene(qzcontent::kMainMenuScene);
    eng::E().Frames(2);
    EXPECT_TRUE(LoaderThere());
    Web().Serve(Entry("com.qz.a"), Png());
    Web().Release(Entry("com.qz.a"));
    eng::E().Frames(2);
    EXPECT_FALSE(LoaderThere());
    // Shows that the work itself went on after the scene change, and not just that the object was
    // kept.
    EXPECT_TRUE(AdIDs::icon_iterate);
}

}  // namespace
