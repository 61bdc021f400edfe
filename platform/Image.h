#pragma once
// Image bytes into textures. Only PNG and JPEG are taken (what the promotion servers send); other
// formats are refused, even where the decoder would read them.
#include <string>

#include "platform/Ui.h"

namespace eng {

// The largest width and height taken, read from the header before anything is decoded. Promotion
// icons are at most 512 x 512 and full-screen pictures about 1080 x 1920; a 4096 x 4096 picture
// decodes to 64 MiB, beside the 64 MiB cap of a file read.
inline constexpr int kMaxImageSide = 4096;

// Decodes the bytes and sizes the texture from them. False, and the texture unchanged, when the
// bytes are no PNG or JPEG, wider or higher than kMaxImageSide, or not a complete image (a
// truncated file, an error page).
bool LoadImage(Texture& texture, const std::string& bytes);
// True when LoadImage would take the bytes; the same decode, without a texture.
bool DecodesAsImage(const std::string& bytes);
// Full decodes of this run (each costs the picture's whole size in memory and time), so a test can
// see that a picture is decoded once per show.
int ImageDecodes();

}  // namespace eng
