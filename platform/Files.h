#pragma once
// The packaged streaming-assets folder (read only) and the persistent data folder.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Files {
  public:
    std::string streamingAssetsPath;
    std::string persistentDataPath;

    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes the whole file atomically (temporary file, flush, rename); false on failure.
    static bool WriteAll(const std::string& path, const std::string& bytes);
    // Removes a regular file; false when there was none or it could not be removed.
    static bool Remove(const std::string& path);
    static std::string Join(const std::string& dir, const std::string& name);
};

}  // namespace eng
