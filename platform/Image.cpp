#include "platform/Image.h"

#include <climits>
#include <string_view>

#include <stb_image.h>

#include "platform/NewRun.h"

namespace eng {
namespace {

int g_decodes = 0;
NewRunHook resetDecodes([] { g_decodes = 0; });

// The decoder tries its JPEG reader first and PNG's next, each by its own signature, so bytes that
// start with either signature reach that reader and no other.
bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff");
}

struct Decoded {
    int width = 0, height = 0;
};

// A full decode, not only the header: a truncated PNG still has a valid header.
bool Decode(const std::string& bytes, Decoded& out) {
    if (!IsPngOrJpeg(bytes) || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return false;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    ++g_decodes;
    unsigned char* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) return false;
    stbi_image_free(pixels);
    out = {width, height};
    return true;
}

}  // namespace

bool LoadImage(Texture& texture, const std::string& bytes) {
    Decoded d;
    if (!Decode(bytes, d)) return false;
    texture.width = d.width;
    texture.height = d.height;
    return true;
}

bool DecodesAsImage(const std::string& bytes) {
    Decoded d;
    return Decode(bytes, d);
}

int ImageDecodes() {
    return g_decodes;
}

}  // namespace eng
