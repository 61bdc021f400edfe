/*
 * Makes small image files in memory for tests. Each format function fills an RGB buffer with a
 * fixed pattern and has stb's writer encode it; the writer hands its output to a callback that
 * gathers it in the string returned to the caller. No file is written.
 */
#pragma once
// Small image files made with stb's writer, in the formats the decoder knows.
#include <stb_image_write.h>

#include <string>

namespace imagebytes {

namespace detail {
// The context is the output string; stb may deliver one image in several pieces, so each is
// appended.
inline void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}
// Rows are packed, three bytes per pixel. Byte i holds i * 37 cut to eight bits: byte 7 is 259 -
// 256 = 3.
inline std::string Pixels(int w, int h) {
    std::string rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, '\0');
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<char>(i * 37);
    return rgb;
}
}  // namespace detail

inline std::string Png(int w = 4, int h = 3) {
    std::string out, px = detail::Pixels(w, h);
    // The last argument is the distance between rows in bytes: 12 for the default width of 4.
    stbi_write_png_to_func(detail::Append, &out, w, h, 3, px.data(), w * 3);
    return out;
}
inline std::string Jpeg(int w = 8, int h = 8) {
    std::string out, px = detail::Pixels(w, h);
    stbi_write_jpg_to_func(detail::Append, &out, w, h, 3, px.data(), 90);
    return out;
}
inline std::string Bmp(int w = 8, int h = 8) {
    std::string out, px = detail::Pixels(w, h);
    stbi_write_bmp_to_func(detail::Append, &out, w, h, 3, px.data());
    return out;
}
inline std::string Tga(int w = 8, int h = 8) {
    std::string out, px = detail::Pixels(w, h);
    stbi_write_tga_to_func(detail::Append, &out, w, h, 3, px.data());
    return out;
}

}  // namespace imagebytes
