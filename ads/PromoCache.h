#pragma once
// The promotion image cache: one file per promoted app and image kind in the persistent data
// folder, "<folder>/<package><suffix>.png", holding the downloaded bytes. Every user of the
// cache (the image loader, the full-screen promotion, the icon panel) forms paths here.
#include <optional>
#include <string>

#include "platform/Ui.h"

namespace promo {

inline constexpr const char* kIconSuffix = "#icon";
inline constexpr const char* kFullScreenSuffix = "%fulladd";

// Download address of a promotion entry: none without a "/"; the entry itself when it ends in
// "dl=1"; otherwise the entry up to, not including, its last "/".
std::optional<std::string> Get_link(const std::string& entry);

// A name that may become a file name and a store link: letters, digits and underscores in two
// or more parts joined by single dots, at most 200 characters.
bool IsPackageName(const std::string& name);

// The package of an entry: the text after its last "/" up to its last "."; none when the entry
// has no "/" or no such "." or the result is not a package name.
std::optional<std::string> PackageOf(const std::string& entry);

// Cache file of a package and suffix; none when the package is not a package name, the suffix
// is not one of the two above or there is no persistent data folder (an in-memory run).
std::optional<std::string> CachePath(const std::string& package, const std::string& suffix);
// True for a file name the cache writes in the data folder ("<package>#icon.png",
// "<package>%fulladd.png"), so a reset of the game's data can remove exactly these.
bool IsCacheFileName(const std::string& name);
// True for a cache file name and for the temporary file of its write (a download cut short).
bool WrittenByCache(const std::string& name);

// Loads the cached picture into texture when the file exists and decodes as an image, in one
// decode. A file that does not decode (a partial write of an older run, an error page) is
// deleted, so it is downloaded again.
bool LoadCached(const std::string& path, eng::Texture& texture);

// What became of downloaded bytes.
struct Download {
    bool picture = false;  // they decoded into the texture
    bool kept = false;     // and were written whole to the cache file
};
// Decodes downloaded bytes into texture, once; a picture's bytes are then written whole to path
// (temporary file and rename) when there is one. Bytes that are no picture are never kept.
Download KeepDownload(const std::optional<std::string>& path, const std::string& bytes,
                      eng::Texture& texture);

}  // namespace promo
