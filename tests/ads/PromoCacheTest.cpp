// The promotion image cache: download addresses and package names of entries, which names may
// form a cache path, and that only bytes that decode are kept or used.
#include <gtest/gtest.h>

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

TEST(PromoImages, PngAndJpegDecodeAndSizeTheTexture) {
    eng::Texture t;
    ASSERT_TRUE(eng::LoadImage(t, Png(4, 3)));
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.height, 3);
    ASSERT_TRUE(eng::LoadImage(t, Jpeg(8, 6)));
    EXPECT_EQ(t.width, 8);
    EXPECT_EQ(t.height, 6);
    std::string png = Png(16, 16);
    for (const std::string& bad : {std::string(), kErrorPage, png.substr(0, png.size() / 2)}) {
        EXPECT_FALSE(eng::LoadImage(t, bad));
        EXPECT_EQ(t.width, 8);  // unchanged
        EXPECT_FALSE(eng::DecodesAsImage(bad));
    }
}

class PromoCacheFiles : public PromoFixture {};

TEST_F(PromoCacheFiles, AFileThatDoesNotDecodeIsDeletedAndNotUsed) {
    std::string png = Png(16, 16);
    struct Case {
        const char* what;
        std::string bytes;
        bool used;
    };
    const Case cases[] = {
        {"png", png, true},
        {"jpeg", Jpeg(), true},
        {"truncated", png.substr(0, png.size() - 10), false},
        {"error page", kErrorPage, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        Cache("com.qz.dozer", promo::kIconSuffix, c.bytes);
        auto path = *promo::CachePath("com.qz.dozer", promo::kIconSuffix);
        auto read = promo::ReadCached(path);
        EXPECT_EQ(read.has_value(), c.used) << c.what;
        if (read) {
            EXPECT_EQ(*read, c.bytes) << c.what;
        }
        EXPECT_EQ(Cached("com.qz.dozer", promo::kIconSuffix), c.used) << c.what;
    }
    EXPECT_FALSE(promo::ReadCached(*promo::CachePath("com.qz.none", promo::kIconSuffix)));
}

TEST_F(PromoCacheFiles, OnlyDownloadsThatDecodeAreKeptAndNoTemporaryFileStays) {
    auto path = *promo::CachePath("com.qz.dozer", promo::kFullScreenSuffix);
    EXPECT_FALSE(promo::StoreCached(path, kErrorPage));
    EXPECT_FALSE(promo::StoreCached(path, Png().substr(0, 20)));
    EXPECT_FALSE(Cached("com.qz.dozer", promo::kFullScreenSuffix));
    std::string jpeg = Jpeg();
    EXPECT_TRUE(promo::StoreCached(path, jpeg));
    EXPECT_EQ(eng::Files::ReadAll(path), jpeg);
    // A later bad download leaves the good file as it was.
    EXPECT_FALSE(promo::StoreCached(path, kErrorPage));
    EXPECT_EQ(eng::Files::ReadAll(path), jpeg);
    int entries = 0;
    for (auto& f : std::filesystem::directory_iterator(dir))
        entries += f.path().filename().string().find("com.qz.dozer") != std::string::npos;
    EXPECT_EQ(entries, 1);
}

}  // namespace
