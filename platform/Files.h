#pragma once
// The packaged streaming-assets folder (read only) and the persistent data folder.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Files {
  public:
    std::string streamingAssetsPath;
    std::string persistentDataPath;

    // Reads stop here: no file the engine reads is near this size, and a device file (/dev/zero)
    // would otherwise fill the memory.
    static constexpr size_t kMaxReadBytes = 64u << 20;

    // True for a regular file (not a folder, a pipe or a device).
    static bool Exists(const std::string& path);
    // The whole of a regular file of at most maxBytes; anything else is refused without blocking
    // (a named pipe) and, when error is given, the reason is written there.
    static std::optional<std::string> ReadAll(const std::string& path,
                                              size_t maxBytes = kMaxReadBytes,
                                              std::string* error = nullptr);
    // Writes the whole file atomically: a fresh TempPath file (whatever sat there is removed
    // first; no link is followed and nothing blocks), fsync, rename over path. False on failure,
    // and the temporary file is gone.
    static bool WriteAll(const std::string& path, const std::string& bytes);
    // Removes a regular file; false when there was none or it could not be removed.
    static bool Remove(const std::string& path);
    static std::string Join(const std::string& dir, const std::string& name);

    // What the engine and the game write into the data folder, and nothing else.
    static constexpr const char* kStoreFile = "prefs.txt";
    // The temporary file WriteAll writes before renaming it over `path`: path + kTempSuffix.
    static constexpr const char* kTempSuffix = ".tmp";
    static std::string TempPath(const std::string& path);
    // Where the n-th damaged copy of `path` is kept: ".damaged", then ".damaged.1", ... (n >= 0).
    static std::string AsidePath(const std::string& path, int n);
    // True for a file name (no folder) of the data folder that the engine writes: the store, its
    // temporary file and its damaged copies exactly as AsidePath names them (".damaged.7", never
    // ".damaged.0" or ".damaged.007").
    static bool WrittenByGame(const std::string& fileName);
    // Deletes from dir the files WrittenByGame names, and those alsoGame names (the game's own
    // files, which the engine does not know), leaving everything else; a missing dir is fine, a
    // link to a folder counts as that folder. False, with the reason in error, when dir is not a
    // folder or a file stays.
    static bool RemoveGameData(const std::string& dir, std::string* error,
                               const std::function<bool(const std::string&)>& alsoGame = {});

    // Creates a new private folder "<prefix>XXXXXX" under $TMPDIR (or /tmp when unset); nullopt,
    // with the reason in error, when TMPDIR names no folder or the folder cannot be made.
    static std::optional<std::string> MakeTempDir(const std::string& prefix, std::string* error);
};

}  // namespace eng
