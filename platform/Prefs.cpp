/*
 * Keeps ints and strings in two maps in memory and turns them into one text file and back. Open
 * parses the file into temporary maps and takes them over only if every entry is well formed;
 * otherwise the store starts empty and the file is renamed aside. Save writes the whole store
 * through Write, unless Open left stuckFile_ set, which blocks saving until the next Open. Setters
 * change only the maps and leave a trace entry, so unsaved changes are lost when Open runs again.
 */
#include "platform/Prefs.h"

#include <filesystem>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Files.h"

namespace eng {

namespace {
// Store file: a header line, then one entry a line, keys and texts length-prefixed so any
// character is safe: "i <len>:<key> <int>" or "s <len>:<key> <len>:<text>".
constexpr const char* kHeader = "qzprefs 1";

// The size counts bytes, so the text "a b" becomes 3:a b and needs no escaping.
void PutText(std::ostringstream& os, const std::string& s) {
    os << s.size() << ':' << s;
}

bool GetText(std::istream& in, std::string& out) {
    size_t n;
    char colon;
    // The cap of 16777216 bytes is checked before the resize, so a damaged length cannot ask for a
    // huge buffer.
    if (!(in >> n) || !in.get(colon) || colon != ':' || n > (1u << 24)) return false;
    out.resize(n);
    return n == 0 || static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(n)));
}

bool Present(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void Note(TraceKind k, const std::string& text) {
    if (Engine::Running()) E().trace.Add(k, text);
}
}  // namespace

int Prefs::GetInt(const std::string& key, int def) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? def : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    ints_[key] = value;
    Note(TraceKind::Pref, key + "=" + std::to_string(value));
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? def : it->second;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    strings_[key] = value;
    Note(TraceKind::Pref, key + "=" + value);
}

bool Prefs::HasKey(const std::string& key) const {
    return ints_.count(key) || strings_.count(key);
}

void Prefs::DeleteKey(const std::string& key) {
    // One key can sit in both maps, since the setters do not look at the other one.
    ints_.erase(key);
    strings_.erase(key);
}

std::string Prefs::filePath() const {
    return dir_.empty() ? "" : Files::Join(dir_, Files::kStoreFile);
}

void Prefs::Save() {
    // Counts calls, including refused and failed ones.
    ++saves_;
    if (!stuckFile_.empty()) {
        // Writing now would replace the damaged file that could not be moved aside.
        LogError("Preference store not saved: the damaged file " + stuckFile_ +
                 " could not be moved aside");
        return;
    }
    if (Write()) Note(TraceKind::Save, "save");
}

bool Prefs::Write() const {
    // Without a data folder the store lives in memory only, and that counts as success.
    if (dir_.empty()) return true;
    std::ostringstream os;
    os << kHeader << '\n';
    for (auto& [k, v] : ints_) {
        // Key hp with value 7 gives the line i 2:hp 7.
        os << "i ";
        PutText(os, k);
        os << ' ' << v << '\n';
    }
    for (auto& [k, v] : strings_) {
        os << "s ";
        PutText(os, k);
        os << ' ';
        PutText(os, v);
        os << '\n';
    }
    if (Files::WriteAll(filePath(), os.str())) return true;
    LogError("Preference store could not be saved: " + filePath());
    return false;
}

void Prefs::Open(const std::string& dataDir) {
    dir_ = dataDir;
    ints_.clear();
    strings_.clear();
    stuckFile_.clear();
    // Anything at the store's path counts: a folder or a named pipe there is an unreadable store.
    if (dir_.empty() || !Present(filePath())) return;
    auto bytes = Files::ReadAll(filePath());
    bool ok = bytes.has_value();
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    if (ok) {
        std::istringstream in(*bytes);
        std::string header;
        ok = std::getline(in, header) && header == kHeader;
        char kind;
        // Reading kind skips the line break left by the entry before; at the end of the file it
        // fails and the loop ends with ok still true.
        while (ok && in >> kind) {
            std::string key, text;
            if (kind == 'i') {
                // The wide type lets a number outside the int range be seen and rejected, which
                // marks the whole store damaged.
                long long v;
                ok = in.get() == ' ' && GetText(in, key) && (in >> v) && v >= INT32_MIN &&
                     v <= INT32_MAX;
                if (ok) ints[key] = static_cast<int>(v);
            } else if (kind == 's') {
                ok = in.get() == ' ' && GetText(in, key) && in.get() == ' ' && GetText(in, text);
                if (ok) strings[key] = text;
            } else {
                ok = false;
            }
        }
    }
    if (!ok) {
        // Keep the damaged file for inspection; the run starts from defaults.
        // Whatever holds a name (a folder too) is skipped: the next free name is taken.
        std::string aside = Files::AsidePath(filePath(), 0);
        for (int n = 1; Present(aside); ++n)
            aside = Files::AsidePath(filePath(), n);
        std::error_code ec;
        std::filesystem::rename(filePath(), aside, ec);
        if (ec) {
            stuckFile_ = filePath();
            LogError("Preference store is damaged and could not be moved aside (" + ec.message() +
                     "); starting from defaults, saves are off for this run");
            return;
        }
        LogError("Preference store is damaged; starting from defaults (kept as " + aside + ")");
        return;
    }
    ints_ = std::move(ints);
    strings_ = std::move(strings);
}

}  // namespace eng
