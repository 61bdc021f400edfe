// The promotion image cache: download addresses and package names of entries, which names may
// form a cache path, and that only bytes that decode are kept or used.
#include <gtest/gtest.h>

#include <set>

#include "PromoFixture.h"
#include "platform/Image.h"

namespace {

using promotest::Jpeg;
using promotest::kErrorPage;
using promotest::Png;

TEST(PromoLinks, DownloadAddressOfAnEntry) {
    struct Case {
        const char* entry;
        std::optional<std::string> link;
    };
    const Case cases[] = {
        {"no-slash-at-all.png", std::nullopt},
        {"", std::nullopt},
        {"https://h.example/f/pic.png?dl=1", "https://h.example/f/pic.png?dl=1"},
        {"https://h.example/f/pic.png/com.a.b.png", "https://h.example/f/pic.png"},
        {"https://h.example/dl=1/com.a.b.png", "https://h.example/dl=1"},
        {"a/dl=1", "a/dl=1"},
        {"a/dl=", "a"},
        {"/x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(promo::Get_link(c.entry), c.link) << c.entry;
}

TEST(PromoLinks, PackageOfAnEntry) {
    struct Case {
        const char* entry;
        std::optional<std::string> package;
    };
    const Case cases[] = {
        {"https://h.example/f/pic.png/com.a.b.png", "com.a.b"},
        {"https://h.example/promo/com.qz.dozer.png?dl=1", "com.qz.dozer"},
        {"https://h.example/f/com.a.b", "com.a"},       // up to the last "." of the last part
        {"com.a.b.png", std::nullopt},                  // no "/"
        {"https://h.example/f.x/nodot", std::nullopt},  // the only "." before the last "/"
        {"https://h.example/f/..png", std::nullopt},    // "." is no package
        {"https://h.example/f/%2e%2e.png", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(promo::PackageOf(c.entry), c.package) << c.entry;
}

// A package name becomes a file name: anything that could leave the data folder or name another
// file is refused, by both the name test and the path builder.
TEST(PromoPaths, OnlyPackageNamesFormCachePaths) {
    struct Case {
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        {"com.qz.dozer", true},
        {"a.b", true},
        {"com.qz_2.app9", true},
        {std::string(98, 'a') + "." + std::string(101, 'b'), true},   // 200 characters
        {std::string(99, 'a') + "." + std::string(101, 'b'), false},  // 201 characters
        {"", false},
        {"single", false},
        {"../x", false},
        {"..", false},
        {"a/b", false},
        {"a.b/../../etc", false},
        {"a\\b.c", false},
        {"a..b", false},
        {".a.b", false},
        {"a.b.", false},
        {"com.qz dozer", false},
        {"com.qz.d\xc3\xb6zer", false},
        {std::string("com.qz\0x", 8), false},
        {"com.qz#icon", false},
    };
    eng::Engine::Boot();
    eng::E().files.persistentDataPath = "/data/app";
    for (const auto& c : cases) {
        EXPECT_EQ(promo::IsPackageName(c.name), c.ok) << c.name;
        auto path = promo::CachePath(c.name, promo::kIconSuffix);
        EXPECT_EQ(path.has_value(), c.ok) << c.name;
        if (path) {
            EXPECT_EQ(*path, "/data/app/" + c.name + "#icon.png");
        }
    }
    EXPECT_EQ(promo::CachePath("com.a.b", promo::kFullScreenSuffix),
              "/data/app/com.a.b%fulladd.png");
    EXPECT_FALSE(promo::CachePath("com.a.b", "/../x"));
    EXPECT_FALSE(promo::CachePath("com.a.b", ""));
    eng::E().files.persistentDataPath.clear();  // an in-memory run has no cache
    EXPECT_FALSE(promo::CachePath("com.a.b", promo::kIconSuffix));
    eng::Engine::Shutdown();
}

// What a reset of the game's data removes: the cache files and the temporary files of their writes.
TEST(PromoPaths, CacheFileNamesAreTheTwoSuffixesAfterAPackageName) {
    struct Case {
        const char* name;
        bool cache, written;
    };
    const Case cases[] = {
        {"com.qz.dozer#icon.png", true, true},
        {"com.qz.dozer%fulladd.png", true, true},
        {"com.qz#icon.png.tmp", false, true},
        {"com.qz.dozer%fulladd.png.tmp", false, true},
        {"com.qz#icon.png.tmp.tmp", false, false},
        {"holiday.png.tmp", false, false},
        {".tmp", false, false},
        {"#icon.png", false, false},
        {"com.qz.dozer#icon.jpg", false, false},
        {"com.qz.dozer.png", false, false},
        {"single#icon.png", false, false},
        {"prefs.dat", false, false},
        {"a..b%fulladd.png", false, false},
        {"com.qz.dozer#icon%fulladd.png", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(promo::IsCacheFileName(c.name), c.cache) << c.name;
        EXPECT_EQ(promo::WrittenByCache(c.name), c.written) << c.name;
    }
}

class PromoCacheFiles : public PromoFixture {};

// One decode per read: the texture is sized from it, and a file that does not decode is gone.
TEST_F(PromoCacheFiles, AFileThatDoesNotDecodeIsDeletedAndNotUsed) {
    const std::string png = Png(16, 9), bmp = imagebytes::Bmp(16, 16);
    struct Case {
        const char* what;
        std::string bytes;
        bool used;
    };
    const Case cases[] = {
        {"png", png, true},
        {"jpeg", Jpeg(16, 9), true},
        {"truncated", png.substr(0, png.size() - 40), false},
        {"error page", kErrorPage, false},
        {"empty", "", false},
        {"truncated bmp", bmp.substr(0, bmp.size() / 2), false},
    };
    for (const auto& c : cases) {
        Cache("com.qz.dozer", promo::kIconSuffix, c.bytes);
        auto path = *promo::CachePath("com.qz.dozer", promo::kIconSuffix);
        eng::Texture t;
        const int decodes = eng::ImageDecodes();
        EXPECT_EQ(promo::LoadCached(path, t), c.used) << c.what;
        EXPECT_LE(eng::ImageDecodes() - decodes, 1) << c.what;
        EXPECT_EQ(t.width, c.used ? 16 : 0) << c.what;
        EXPECT_EQ(t.height, c.used ? 9 : 0) << c.what;
        EXPECT_EQ(Cached("com.qz.dozer", promo::kIconSuffix), c.used) << c.what;
    }
    eng::Texture t;
    EXPECT_FALSE(promo::LoadCached(*promo::CachePath("com.qz.none", promo::kIconSuffix), t));
}

TEST_F(PromoCacheFiles, OnlyDownloadsThatDecodeAreKeptAndNoTemporaryFileStays) {
    auto path = *promo::CachePath("com.qz.dozer", promo::kFullScreenSuffix);
    const std::string bmp = imagebytes::Bmp();
    eng::Texture t;
    for (const std::string& bad :
         {kErrorPage, Png().substr(0, 20), bmp.substr(0, bmp.size() / 2)}) {
        auto d = promo::KeepDownload(path, bad, t);
        EXPECT_FALSE(d.picture);
        EXPECT_FALSE(d.kept);
    }
    EXPECT_FALSE(Cached("com.qz.dozer", promo::kFullScreenSuffix));
    const std::string jpeg = Jpeg(8, 6);
    const int decodes = eng::ImageDecodes();
    auto d = promo::KeepDownload(path, jpeg, t);
    EXPECT_TRUE(d.picture && d.kept);
    EXPECT_EQ(eng::ImageDecodes(), decodes + 1);
    EXPECT_EQ(t.width, 8);
    EXPECT_EQ(eng::Files::ReadAll(path), jpeg);
    // A later bad download leaves the good file as it was.
    EXPECT_FALSE(promo::KeepDownload(path, kErrorPage, t).picture);
    EXPECT_EQ(eng::Files::ReadAll(path), jpeg);
    // No file to keep it in: still a picture, not kept, and no temporary file left behind.
    auto other = *promo::CachePath("com.qz.other", promo::kFullScreenSuffix);
    std::filesystem::create_directories(other + "/inside");
    d = promo::KeepDownload(other, jpeg, t);
    EXPECT_TRUE(d.picture);
    EXPECT_FALSE(d.kept);
    d = promo::KeepDownload(std::nullopt, jpeg, t);
    EXPECT_TRUE(d.picture);
    EXPECT_FALSE(d.kept);
    std::set<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(dir))
        names.insert(f.path().filename().string());
    names.erase("prefs.txt");
    EXPECT_EQ(names,
              (std::set<std::string>{"com.qz.dozer%fulladd.png", "com.qz.other%fulladd.png"}));
}

}  // namespace
