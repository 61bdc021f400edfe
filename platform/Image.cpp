#include "platform/Image.h"

#include <climits>

#include <stb_image.h>

namespace eng {
namespace {

struct Decoded {
    int width = 0, height = 0;
};

// A full decode, not only the header: a truncated PNG still has a valid header.
bool Decode(const std::string& bytes, Decoded& out) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
        &out.width, &out.height, &channels, 4);
    if (!pixels) return false;
    stbi_image_free(pixels);
    return out.width > 0 && out.height > 0;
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

}  // namespace eng
