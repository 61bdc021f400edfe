/*
 * Turns promotion entries into download addresses, package names and cache paths, and moves
 * pictures between the cache files and textures. Get_link and PackageOf take an entry apart,
 * CachePath joins the package to a suffix, LoadCached tries the file and KeepDownload fills it.
 * IsPackageName is the shared gate: a name must pass it before it becomes part of a path.
 */
#include "ads/PromoCache.h"

#include <cctype>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Image.h"

namespace promo {

// For "host/pic/com.a.b.png" the address is "host/pic" and PackageOf gives "com.a.b". With "?dl=1"
// at the end the whole entry is the address, and the package stays the same.
std::optional<std::string> Get_link(const std::string& entry) {
    size_t slash = entry.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    if (entry.size() >= 4 && entry.compare(entry.size() - 4, 4, "dl=1") == 0) return entry;
    return entry.substr(0, slash);
}

bool IsPackageName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    int parts = 1;
    // True at the start and after each dot, so ".a", "a..b" and "a.b." fail; "game" fails the
    // count of parts.
    bool partEmpty = true;
    for (char c : name) {
        if (c == '.') {
            if (partEmpty) return false;
            ++parts;
            partEmpty = true;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return !partEmpty && parts >= 2;
}

std::optional<std::string> PackageOf(const std::string& entry) {
    size_t slash = entry.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    std::string last = entry.substr(slash + 1);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    std::string package = last.substr(0, dot);
    if (!IsPackageName(package)) return std::nullopt;
    return package;
}

std::optional<std::string> CachePath(const std::string& package, const std::string& suffix) {
    if (!IsPackageName(package)) return std::nullopt;
    // Refusing other suffixes keeps the written names in step with IsCacheFileName, which
    // recognises just these two.
    if (suffix != kIconSuffix && suffix != kFullScreenSuffix) return std::nullopt;
    const std::string& folder = eng::E().files.persistentDataPath;
    if (folder.empty()) return std::nullopt;
    return folder + "/" + package + suffix + ".png";
}

bool IsCacheFileName(const std::string& name) {
    for (std::string_view suffix : {kIconSuffix, kFullScreenSuffix}) {
        std::string tail = std::string(suffix) + ".png";
        if (name.size() > tail.size() && name.ends_with(tail) &&
            IsPackageName(name.substr(0, name.size() - tail.size())))
            return true;
    }
    return false;
}

bool WrittenByCache(const std::string& name) {
    const std::string_view tmp = eng::Files::kTempSuffix;
    if (name.ends_with(tmp)) return IsCacheFileName(name.substr(0, name.size() - tmp.size()));
    return IsCacheFileName(name);
}

bool LoadCached(const std::string& path, eng::Texture& texture) {
    if (!eng::Files::Exists(path)) return false;
    auto bytes = eng::Files::ReadAll(path);
    if (bytes && eng::LoadImage(texture, *bytes)) return true;
    // Also reached when the file exists but cannot be read.
    eng::Files::Remove(path);
    eng::LogWarning("Promotion image cache: removed an unreadable file " + path);
    return false;
}

Download KeepDownload(const std::optional<std::string>& path, const std::string& bytes,
                      eng::Texture& texture) {
    Download d;
    d.picture = eng::LoadImage(texture, bytes);
    // Each condition guards the next: nothing is written unless the bytes decoded and there is a
    // path. A failed write leaves picture true and kept false, so the caller can still show the
    // picture.
    d.kept = d.picture && path && eng::Files::WriteAll(*path, bytes);
    return d;
}

}  // namespace promo
