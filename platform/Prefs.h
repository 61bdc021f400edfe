#pragma once
// The key-value preference store. Writes are visible at once; Save persists to a file in the
// data folder, written atomically (temporary file, flush, rename), so a crash mid-save loses
// nothing saved before. The engine also saves on app pause and quit. A damaged store file gives
// an error line, defaults, and the file moved aside (never overwritten silently).
#include <map>
#include <string>

namespace eng {

class Prefs {
  public:
    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, const std::string& value);
    // True when the key holds an int or a string.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Persists every value; records "save" on the timeline once written (a failed write logs an
    // error instead). Refused (error line) while a damaged
    // store file could not be moved aside.
    void Save();
    int saves() const { return saves_; }

    // Loads the store file of dataDir (missing file: empty store).
    void Open(const std::string& dataDir);
    std::string filePath() const;

  private:
    bool Write() const;  // false, with an error line, when the file could not be written
    std::string dir_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
    int saves_ = 0;
    // Set when a damaged store file stayed in place; saving then would overwrite it.
    std::string stuckFile_;
};

}  // namespace eng
