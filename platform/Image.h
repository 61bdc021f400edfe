#pragma once
// Image bytes into textures. The bytes may be PNG or JPEG (what the promotion servers send).
#include <string>

#include "platform/Ui.h"

namespace eng {

// Decodes the bytes and sizes the texture from them. False, and the texture unchanged, when the
// bytes are not a complete image (a truncated file, an error page).
bool LoadImage(Texture& texture, const std::string& bytes);
// True when the bytes decode completely as an image.
bool DecodesAsImage(const std::string& bytes);

}  // namespace eng
