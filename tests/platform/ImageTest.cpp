// Image bytes into textures: PNG and JPEG only, whole images only, no larger than the limit, and
// the size read from the header before anything is decoded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ImageBytes.h"
#include "platform/Image.h"

namespace {

using imagebytes::Bmp;
using imagebytes::Jpeg;
using imagebytes::Png;
using imagebytes::Tga;

// A PNG whose header claims the given size, followed by no picture data at all.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    std::string png = Png(1, 1);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
    };
    put(16, w);  // IHDR's width and height follow the signature, length and chunk type
    put(20, h);
    return png;
}

TEST(Images, PngAndJpegDecodeAndSizeTheTexture) {
    eng::Texture t;
    ASSERT_TRUE(eng::LoadImage(t, Png(4, 3)));
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.height, 3);
    ASSERT_TRUE(eng::LoadImage(t, Jpeg(8, 6)));
    EXPECT_EQ(t.width, 8);
    EXPECT_EQ(t.height, 6);
}

// Other formats are refused whole or cut short: a truncated BMP or TGA would decode, zero-filled.
TEST(Images, AnythingButAWholePngOrJpegLeavesTheTextureAsItWas) {
    const std::string png = Png(16, 16), jpeg = Jpeg(16, 16), bmp = Bmp(16, 16), tga = Tga(16, 16);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"error page", "<html><body>404 Not Found</body></html>"},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"truncated jpeg", jpeg.substr(0, jpeg.size() / 2)},
        {"bmp", bmp},
        {"truncated bmp", bmp.substr(0, bmp.size() / 2)},
        {"tga", tga},
        {"truncated tga", tga.substr(0, tga.size() / 2)},
    };
    for (const auto& c : cases) {
        eng::Texture t;
        t.width = t.height = 250;
        EXPECT_FALSE(eng::LoadImage(t, c.bytes)) << c.what;
        EXPECT_EQ(t.width, 250) << c.what;
        EXPECT_EQ(t.height, 250) << c.what;
        EXPECT_FALSE(eng::DecodesAsImage(c.bytes)) << c.what;
    }
}

// The limit holds for each side; above it nothing is decoded, whatever the rest of the bytes.
TEST(Images, PicturesAboveTheSideLimitAreRefusedFromTheirHeader) {
    const int max = eng::kMaxImageSide;
    struct Case {
        int w, h;
        bool taken;
    };
    for (const Case& c : {Case{max, 1, true}, Case{1, max, true}, Case{max + 1, 1, false},
                          Case{1, max + 1, false}}) {
        eng::Texture t;
        EXPECT_EQ(eng::LoadImage(t, Png(c.w, c.h)), c.taken) << c.w << " x " << c.h;
        EXPECT_EQ(t.width, c.taken ? c.w : 0);
    }
    const int before = eng::ImageDecodes();
    for (uint32_t side : {16384u, 1u << 24, 0x7fffffffu})
        EXPECT_FALSE(eng::DecodesAsImage(PngHeaderOnly(side, side))) << side;
    EXPECT_EQ(eng::ImageDecodes(), before) << "refused before any decode";
    EXPECT_TRUE(eng::DecodesAsImage(Png(2, 2)));
    EXPECT_EQ(eng::ImageDecodes(), before + 1);
}

}  // namespace
