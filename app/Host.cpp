#include "app/Host.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "content/Game.h"

namespace qzhost {

CommandTable& CommandTable::Get() {
    static CommandTable table;
    return table;
}

void CommandTable::Add(CommandDef def) {
    defs_[def.name] = std::move(def);
}

const CommandDef* CommandTable::Find(const std::string& name) const {
    auto it = defs_.find(name);
    return it == defs_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::Names() const {
    std::vector<std::string> out;
    for (auto& [n, s] : defs_)
        out.push_back(n);
    return out;
}

const std::string& CommandArgs::at(size_t i) const {
    if (i >= args.size()) throw ScriptError("missing argument " + std::to_string(i + 1));
    return args[i];
}

double CommandArgs::number(size_t i) const {
    const std::string& s = at(i);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        throw ScriptError("'" + s + "' is not a number");
    return v;
}

int CommandArgs::integer(size_t i) const {
    double v = number(i);
    // Range first: converting an out-of-range double to int is undefined.
    if (v < INT_MIN || v > INT_MAX || v != std::trunc(v))
        throw ScriptError("'" + at(i) + "' is not a whole number");
    return static_cast<int>(v);
}

eng::Ticks ParseFrameMs(const std::string& text) {
    char* end = nullptr;
    double ms = std::strtod(text.c_str(), &end);
    // The upper bound keeps the tick conversion in range and a run of frames meaningful.
    if (text.empty() || end != text.c_str() + text.size() || !(ms > 0) || ms > 60'000)
        throw std::invalid_argument(
            "--frame-ms takes a length in milliseconds above 0 and up "
            "to 60000, not '" +
            text + "'");
    return std::max<eng::Ticks>(1, static_cast<eng::Ticks>(ms * 1000.0 + 0.5));
}

uint64_t ParseSeed(const std::string& text) {
    // strtoull would take a sign and wrap a negative value around.
    bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    errno = 0;
    uint64_t v = digits ? std::strtoull(text.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE)
        throw std::invalid_argument(
            "--seed takes a whole number from 0 to 18446744073709551615, "
            "not '" +
            text + "'");
    return v;
}

eng::RuntimePlatform ParsePlatform(const std::string& text) {
    if (text == "android") return eng::RuntimePlatform::Android;
    if (text == "desktop") return eng::RuntimePlatform::Desktop;
    throw std::invalid_argument("--platform takes android or desktop, not '" + text + "'");
}

std::string FormatTime(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    return buf;
}

Host::Host(HostOptions options) : options_(std::move(options)) {}
Host::~Host() {
    eng::Engine::Shutdown();
}

void Host::Print(const std::string& line) const {
    if (!options_.quiet) std::cout << line << '\n';
}

void Host::PrintEntry(const eng::TraceEntry& e) const {
    std::string t = "[t=" + FormatTime(e.realTime) + "] ";
    switch (e.kind) {
        case eng::TraceKind::Scene:
            Print(t + "scene " + e.text);
            break;
        case eng::TraceKind::Save:
            Print(t + "save");
            break;
        case eng::TraceKind::Quit:
            Print(t + "quit");
            break;
        case eng::TraceKind::Error:
            // Errors always reach the user, also in quiet runs.
            if (options_.quiet) std::cerr << t << "error: " << e.text << '\n';
            Print(t + "error: " + e.text);
            break;
        default:
            Print(t + eng::TraceKindName(e.kind) + ": " + e.text);
            break;
    }
}

void Host::Boot() {
    if (options_.freshData && !options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(options_.dataDir, ec);
        options_.freshData = false;  // a restart keeps what this run saved
    }
    eng::EngineConfig cfg;
    cfg.platform = options_.platform;
    cfg.dataDir = options_.dataDir;
    cfg.seed = options_.seed;
    cfg.frameTicks = options_.frameTicks;
    cfg.streamingDir = options_.streamingAssets.empty() ? qzcontent::StreamingAssetsDir()
                                                        : options_.streamingAssets;
    eng::Engine& e = eng::Engine::Boot(cfg);
    InstallDocumentServices(options_);
    e.trace.sink = [this](const eng::TraceEntry& en) { PrintEntry(en); };
    logCursor = 0;
    qzcontent::InstallGame(e);
    e.LoadSceneNow(0);
}

void Host::Restart() {
    eng::E().QuitApp();
    eng::Engine::Shutdown();
    Boot();
}

bool Host::RunUntil(const std::function<bool()>& done, double seconds) {
    eng::Engine& e = eng::E();
    eng::Ticks end = e.time.realTicks() + eng::SecondsToTicks(seconds);
    while (!done()) {
        if (e.time.realTicks() >= end) return false;
        e.Frame();
    }
    return true;
}

static std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

void Host::RunLine(const std::string& raw) {
    std::string line = raw;
    if (auto hash = line.find('#');
        hash != std::string::npos && (hash == 0 || isspace(line[hash - 1])))
        line = line.substr(0, hash);
    auto words = Words(line);
    if (words.empty()) return;
    const CommandDef* def = CommandTable::Get().Find(words[0]);
    if (!def) throw ScriptError("unknown command '" + words[0] + "'");
    CommandArgs a{*this, {words.begin() + 1, words.end()}, ""};
    size_t start = line.find(words[0]) + words[0].size();
    size_t first = line.find_first_not_of(" \t", start);
    if (first != std::string::npos) {
        size_t last = line.find_last_not_of(" \t\r\n");
        a.rest = line.substr(first, last - first + 1);
    }
    int n = static_cast<int>(a.args.size());
    if (n < def->minArgs || (def->maxArgs >= 0 && n > def->maxArgs))
        throw ScriptError("usage: " + def->usage);
    def->run(a);
}

int Host::RunScript(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        try {
            RunLine(line);
        } catch (const std::exception& ex) {
            std::cout << std::flush;
            std::cerr << source << ":" << lineNo << ": " << line << "\n  failed: " << ex.what()
                      << '\n';
            return 1;
        }
        if (eng::E().device.quitRequested()) break;
    }
    return 0;
}

void Host::Interactive() {
    std::cout << "qzgame interactive; 'help' lists the commands, 'exit' ends.\n";
    for (std::string line; std::cout << "> " << std::flush, std::getline(std::cin, line);) {
        if (line == "exit" || line == "quit") break;
        if (line == "help") {
            for (auto& n : CommandTable::Get().Names())
                std::cout << "  " << CommandTable::Get().Find(n)->usage << '\n';
            continue;
        }
        try {
            RunLine(line);
        } catch (const std::exception& ex) {
            std::cout << "failed: " << ex.what() << '\n';
        }
    }
}

}  // namespace qzhost
