#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace eng {

namespace fs = std::filesystem;

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool WriteFully(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// n of a damaged copy's name ".damaged.<n>" as AsidePath writes it: 1 up to INT_MAX, no sign,
// no leading zero; anything else is no copy the store made.
bool IsAsideNumber(const std::string& s) {
    if (s.empty() || s.size() > 10 || s[0] == '0') return false;
    if (s.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoll(s) <= std::numeric_limits<int>::max();
}
}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAll(const std::string& path, size_t maxBytes,
                                          std::string* error) {
    // Non-blocking open: opening a named pipe with no writer would wait forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot be opened");
        return std::nullopt;
    }
    std::optional<std::string> out;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, "is not a regular file");
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        SetError(error, "is larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        std::string bytes;
        char buf[65536];
        ssize_t n = 0;
        while (bytes.size() <= maxBytes && (n = ::read(fd, buf, sizeof buf)) > 0)
            bytes.append(buf, static_cast<size_t>(n));
        if (n < 0)
            SetError(error, "cannot be read");
        else if (bytes.size() > maxBytes)  // it grew while being read
            SetError(error, "is larger than " + std::to_string(maxBytes) + " bytes");
        else
            out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

bool Files::WriteAll(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    auto parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const std::string tmp = TempPath(path);
    // Whatever sits at the temporary path (a crashed write's leftover, a link, a named pipe) goes
    // first; unlink removes a link itself. The file is then created fresh: O_EXCL never follows a
    // link and fails on anything put there since, and nothing waits for a reader.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return false;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    0666);
    if (fd < 0) return false;  // not ours to remove
    bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::remove(path, ec);
}

std::string Files::Join(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

std::string Files::TempPath(const std::string& path) {
    return path + kTempSuffix;
}

std::string Files::AsidePath(const std::string& path, int n) {
    return path + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
}

bool Files::WrittenByGame(const std::string& name) {
    const std::string store = kStoreFile;
    const std::string aside = AsidePath(store, 0);
    if (name == store || name == TempPath(store) || name == aside) return true;
    if (name.rfind(aside + ".", 0) == 0 && IsAsideNumber(name.substr(aside.size() + 1)))
        return true;
    return false;
}

bool Files::RemoveGameData(const std::string& dir, std::string* error,
                           const std::function<bool(const std::string&)>& alsoGame) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(dir, ec))) return true;
    // A link to a folder is that folder, as it is for every write of the engine and the game.
    if (!fs::is_directory(fs::status(dir, ec))) {
        SetError(error, dir + " is not a folder");
        return false;
    }
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        bool game = WrittenByGame(name) || (alsoGame && alsoGame(name));
        if (!game || fs::is_directory(entry.symlink_status(ec))) continue;
        if (!fs::remove(entry.path(), ec) && ec) {
            SetError(error, entry.path().string() + " could not be removed: " + ec.message());
            return false;
        }
    }
    if (ec) {
        SetError(error, dir + " could not be read: " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::string> Files::MakeTempDir(const std::string& prefix, std::string* error) {
    std::string base = "/tmp";
    if (const char* t = std::getenv("TMPDIR"); t && *t) {
        std::error_code ec;
        if (!fs::is_directory(t, ec)) {
            SetError(error, std::string("TMPDIR (") + t + ") is not a folder");
            return std::nullopt;
        }
        base = t;
    }
    std::string tmpl = Join(base, prefix + "XXXXXX");
    if (!::mkdtemp(tmpl.data())) {
        SetError(error, "cannot create a folder in " + base);
        return std::nullopt;
    }
    return tmpl;
}

}  // namespace eng
