#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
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
    std::string tmp = TempPath(path);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::remove(path, ec);
}

std::string Files::Join(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

std::string Files::TempPath(const std::string& path) {
    return path + ".tmp";
}

std::string Files::AsidePath(const std::string& path, int n) {
    return path + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
}

bool Files::WrittenByGame(const std::string& name) {
    const std::string store = kStoreFile;
    const std::string aside = AsidePath(store, 0);
    if (name == store || name == TempPath(store) || name == aside) return true;
    if (name.rfind(aside + ".", 0) == 0 && AllDigits(name.substr(aside.size() + 1))) return true;
    return false;
}

bool Files::RemoveGameData(const std::string& dir, std::string* error,
                           const std::function<bool(const std::string&)>& alsoGame) {
    std::error_code ec;
    auto st = fs::symlink_status(dir, ec);
    if (!fs::exists(st)) return true;
    if (!fs::is_directory(st)) {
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
