/*
 * Runs the engine headless under text commands: a line loses its comment, is split into words,
 * looked up in the command table and handed to its handler, and an exception on the way fails the
 * script at that line. Registrars fill the table and the show sections during static
 * initialisation. Host keeps what has to outlast one engine, namely the options and the consent
 * status, and resets its cursors and clock shift at each boot. Boot has to come before any
 * command, because command handling and the clock checks reach the engine through eng::E().
 */
#include "app/Host.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "ads/PromoCache.h"
#include "content/Game.h"
#include "platform/Files.h"

namespace qzhost {

// A function-local static is built on first use, so registrars in any file can add to the table
// whatever order the files are initialised in.
CommandTable& CommandTable::Get() {
    static CommandTable table;
    return table;
}

void CommandTable::Add(CommandDef def) {
    // Two command files claiming one name would leave the winner to static initialisation order.
    if (defs_.count(def.name)) throw std::logic_error("script command defined twice: " + def.name);
    // std::move is only a cast here: the key is copied from def.name before the assignment empties
    // def.
    defs_[def.name] = std::move(def);
}

// The pointer leads into the map and survives later additions, since std::map does not move its
// nodes. Null means no such command.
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

ShowSections& ShowSections::Get() {
    static ShowSections sections;
    return sections;
}

void ShowSections::Add(const std::string& name, ShowSection fn) {
    sections_[name] = std::move(fn);
}

void ShowSections::WriteAll(std::ostream& os) const {
    for (auto& [name, fn] : sections_)
        fn(os);
}

// Indexes count from 0 but the message from 1: at(1) with a single argument reports "missing
// argument 2".
const std::string& CommandArgs::at(size_t i) const {
    if (i >= args.size()) throw ScriptError("missing argument " + std::to_string(i + 1));
    return args[i];
}

double CommandArgs::number(size_t i) const {
    const std::string& s = at(i);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so the end check refuses "12abc";
    // isfinite refuses "inf", "nan" and an overflow such as "1e999".
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        throw ScriptError("'" + s + "' is not a number");
    return v;
}

int CommandArgs::integer(size_t i) const {
    // Going through number() lets "1e3" and "5.0" pass as 1000 and 5, while "2.5" fails the trunc
    // test.
    double v = number(i);
    // Range first: converting an out-of-range double to int is undefined.
    if (v < INT_MIN || v > INT_MAX || v != std::trunc(v))
        throw ScriptError("'" + at(i) + "' is not a whole number");
    return static_cast<int>(v);
}

double CommandArgs::seconds(size_t i, double max) const {
    double v = number(i);
    if (v < 0 || v > max) {
        std::ostringstream os;
        os << "'" << at(i) << "' seconds is out of range (0 to " << max << ")";
        throw ScriptError(os.str());
    }
    return v;
}

int64_t CommandArgs::micros(size_t i) const {
    const std::string& s = at(i);
    // Digits only: strtoll would take a sign, and a double would round above 2^53.
    bool digits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    // strtoll sets ERANGE on overflow but does not clear it on success, so a leftover value would
    // refuse a good amount.
    errno = 0;
    long long v = digits ? std::strtoll(s.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE)
        throw ScriptError("'" + s + "' is not an amount of micros (a whole number from 0 to " +
                          std::to_string(INT64_MAX) + ")");
    return v;
}

std::string CommandArgs::textAfter(size_t skip) const {
    std::string text = rest;
    // Each pass drops one word from the front together with the blanks behind it. With rest `a "b
    // c"` and skip 1, `"b  c"` is left, and the quotes then come off with both inner blanks kept.
    for (size_t i = 0; i < skip && i < args.size(); ++i) {
        size_t at = text.find(args[i]) + args[i].size();
        size_t next = text.find_first_not_of(" \t", at);
        text = next == std::string::npos ? "" : text.substr(next);
    }
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

std::string ParseDataDir(const std::string& text) {
    // An empty folder has its own meaning in HostOptions, where Boot skips the folder check and
    // the wipe, so it is not accepted as a path.
    if (text.empty()) throw std::invalid_argument("--data-dir needs a folder, not ''");
    return text;
}

std::optional<eng::Ticks> FrameMsToTicks(const std::string& text) {
    char* end = nullptr;
    // "nan" parses as a number, and the test !(ms > 0) refuses it where ms <= 0 would let it
    // through.
    double ms = std::strtod(text.c_str(), &end);
    // The upper bound keeps the tick conversion in range and a run of frames meaningful.
    if (text.empty() || end != text.c_str() + text.size() || !(ms > 0) || ms > 60'000)
        return std::nullopt;
    // A tick is a microsecond, so 16.667 ms becomes 16667, rounded to nearest. A length such as
    // 0.0001 ms would round to 0 and is raised to 1, because CheckFrameSpan divides by the frame
    // length.
    return std::max<eng::Ticks>(1, static_cast<eng::Ticks>(ms * 1000.0 + 0.5));
}

eng::Ticks ParseFrameMs(const std::string& text) {
    if (auto ticks = FrameMsToTicks(text)) return *ticks;
    throw std::invalid_argument(
        "--frame-ms takes a length in milliseconds above 0 and up to 60000, not '" + text + "'");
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
            // Print drops the line in a quiet run, so an error appears once either way: on stderr
            // when quiet, on stdout otherwise.
            Print(t + "error: " + e.text);
            break;
        default:
            Print(t + eng::TraceKindName(e.kind) + ": " + e.text);
            break;
    }
}

namespace {
// What --fresh-data removes, and nothing else: the store and its side files, the promotion image
// cache with its partial downloads, and the packaged document of `packaged-doc` with its folder
// once that is empty.
void RemoveWrittenData(const std::string& dir) {
    namespace fs = std::filesystem;
    std::string error;
    if (!eng::Files::RemoveGameData(dir, &error, promo::WrittenByCache))
        throw std::runtime_error(error);
    const fs::path folder = fs::path(dir) / kPackagedDocFolder;
    std::error_code ec;
    // symlink_status does not follow links, so a link in the folder's place is left alone and
    // nothing behind it is removed.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
    for (const std::string& name :
         {std::string(kPackagedDocFile), eng::Files::TempPath(kPackagedDocFile)}) {
        const fs::path file = folder / name;
        auto st = fs::symlink_status(file, ec);
        // A missing file is normal. A directory under one of these names stays, and so does the
        // folder, since the last remove takes only an empty one.
        if (!fs::exists(st) || fs::is_directory(st)) continue;
        if (!fs::remove(file, ec))
            throw std::runtime_error(file.string() + " could not be removed: " + ec.message());
    }
    fs::remove(folder, ec);  // fails, and leaves it, when anything else is in it
}
}  // namespace

void Host::Boot() {
    const std::string& dir = options_.dataDir;
    std::error_code ec;
    // Checked before the wipe and the engine boot, so a wrong path fails with nothing changed. A
    // missing folder passes, but a link to nowhere counts as existing and is refused.
    if (!dir.empty() && std::filesystem::exists(std::filesystem::symlink_status(dir, ec)) &&
        !std::filesystem::is_directory(dir, ec))
        throw std::runtime_error("the data folder " + dir + " is not a folder");
    if (options_.freshData) {
        if (!dir.empty()) RemoveWrittenData(dir);
        options_.freshData = false;  // a restart keeps what this run saved
    }
    eng::EngineConfig cfg;
    cfg.platform = options_.platform;
    cfg.dataDir = dir;
    cfg.seed = options_.seed;
    cfg.frameTicks = options_.frameTicks;
    cfg.streamingDir = options_.streamingAssets.empty() ? qzcontent::StreamingAssetsDir()
                                                        : options_.streamingAssets;
    eng::Engine& e = eng::Engine::Boot(cfg);
    // Before the start scene is built: its first frames may read the status.
    if (keptConsent_) sdk::Consent().Set(*keptConsent_);
    InstallDocumentServices(options_);
    // The store opened during the boot: print what it logged (a damaged file) before the rest.
    for (auto& entry : e.trace.entries())
        PrintEntry(entry);
    // Set after the loop above, so the boot's entries are not printed twice, and before
    // InstallGame, so the game's own are printed as they come. It holds this, so the Host has to
    // stay in place while the engine runs.
    e.trace.sink = [this](const eng::TraceEntry& en) { PrintEntry(en); };
    // Positions in the previous engine's trace and record mean nothing in the new one.
    logCursor = recordCursor = actionTraceMark = actionRecordMark = 0;
    localShift_ = 0;
    ended_ = false;
    qzcontent::InstallGame(e);
    e.LoadSceneNow(0);
}

void Host::Restart() {
    Print("[t=" + FormatTime(eng::E().time.realtimeSinceStartup()) + "] --- restart ---");
    if (!ended_) eng::E().QuitApp();
    // Read after QuitApp, so a change made while quitting is kept, and before Shutdown ends the
    // run it belongs to. Boot sets it again.
    keptConsent_ = sdk::Consent().status();
    eng::Engine::Shutdown();
    Boot();
}

bool Host::EndIfQuit() {
    if (!eng::E().device.quitRequested()) return false;
    if (!ended_) eng::E().QuitApp();
    ended_ = true;
    return true;
}

void Host::CheckRealAdvance(double seconds) const {
    if (eng::E().time.realtimeSinceStartup() + seconds > kMaxClockSeconds)
        throw ScriptError("the run would pass " + FormatTime(kMaxClockSeconds) +
                          " s of real time (now " +
                          FormatTime(eng::E().time.realtimeSinceStartup()) + " s)");
}

void Host::CheckFrameSpan(double seconds) const {
    // Comes first so that the conversion to ticks gets only spans within the clock bound.
    CheckRealAdvance(seconds);
    eng::Ticks frame = eng::E().config.frameTicks;
    eng::Ticks span = eng::SecondsToTicks(seconds);
    // Rounds up, as a part of a frame costs a whole one: 1 s is 1000000 ticks, and with 16667-tick
    // frames (1000000 + 16666) / 16667 gives 60.
    eng::Ticks frames = (span + frame - 1) / frame;
    if (frames > kMaxFrames) {
        char ms[32];
        std::snprintf(ms, sizeof ms, "%g", eng::TicksToSeconds(frame) * 1000);
        std::ostringstream os;
        os << seconds << " s at " << ms << " ms frames is " << frames << " frames, more than the "
           << kMaxFrames
           << " of one command (shorten the span or lengthen the frames with frame-ms)";
        throw ScriptError(os.str());
    }
}

void Host::ShiftLocalClock(double seconds) {
    // Bounds the running total, not the single step: a second shift of 60 years forward is
    // refused, while one back cancels the first. A refused shift leaves the total unchanged.
    if (std::fabs(localShift_ + seconds) > kMaxClockSeconds)
        throw ScriptError("the local clock would move more than " + FormatTime(kMaxClockSeconds) +
                          " s from the real one (now " + FormatTime(localShift_) + " s)");
    localShift_ += seconds;
    eng::E().time.ShiftLocal(seconds);
}

void Host::SetFrameTicks(eng::Ticks ticks) {
    // Both copies are needed: the engine's config changes the current run, and Boot builds the
    // next engine's config from options_.
    options_.frameTicks = ticks;
    eng::E().config.frameTicks = ticks;
}

bool Host::RunUntil(const std::function<bool()>& done, double seconds) {
    eng::Engine& e = eng::E();
    eng::Ticks end = e.time.realTicks() + eng::SecondsToTicks(seconds);
    // The condition is tested before the time, so one that already holds needs no frame, and one
    // that comes true in the last frame still counts.
    while (!done()) {
        if (e.time.realTicks() >= end) return false;
        e.Frame();
    }
    return true;
}

namespace {

// Splits at blanks only and gives quotes no meaning; commands that need quoted or spaced text use
// textAfter on rest.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::string Trim(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The command of a line without its comment ('#' at the start or after a blank) and blanks.
std::string Command(const std::string& line) {
    std::string s = line;
    if (auto hash = s.find('#'); hash != std::string::npos && (hash == 0 || isspace(s[hash - 1])))
        s = s.substr(0, hash);
    return Trim(s);
}

// A NUL byte would cut every message that carries the line short, so such a line is refused
// before anything reads it.
std::string NulMessage(const std::string& line) {
    return "the line holds a NUL byte (at byte " + std::to_string(line.find('\0') + 1) + ")";
}

// The line as a message can show it: a NUL byte written as \0.
std::string Shown(const std::string& line) {
    std::string out;
    for (char c : line)
        out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

bool IsExpectation(const std::string& name) {
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix alone decides whether RunLine moves the action marks.
    return name.rfind("expect-", 0) == 0;
}

}  // namespace

void Host::RunLine(const std::string& raw) {
    if (raw.find('\0') != std::string::npos) throw ScriptError(NulMessage(raw));
    std::string line = Command(raw);
    auto words = Words(line);
    if (words.empty()) return;
    const CommandDef* def = CommandTable::Get().Find(words[0]);
    if (!def) throw ScriptError("unknown command '" + words[0] + "'");
    CommandArgs a{*this, {words.begin() + 1, words.end()}, ""};
    // The line is trimmed and begins with the command word, so the word's length is where the
    // search for the rest starts.
    size_t first = line.find_first_not_of(" \t", words[0].size());
    if (first != std::string::npos) a.rest = line.substr(first);
    int n = static_cast<int>(a.args.size());
    if (n < def->minArgs || (def->maxArgs >= 0 && n > def->maxArgs))
        throw ScriptError("usage: " + def->usage);
    if (!IsExpectation(words[0])) {
        // Taken before the command runs, so its entries start at the mark: with 10 entries in the
        // trace, whatever it adds begins at index 10. Expectations leave the mark alone, so
        // several in a row can examine the same action.
        actionTraceMark = eng::E().trace.entries().size();
        actionRecordMark = eng::E().record.size();
    }
    def->run(a);
}

int Host::RunScript(const std::string& text, const std::string& source) {
    // All lines are kept because a failure may have to quote an earlier one, the line at which the
    // app quit.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    auto fail = [&](size_t index, const std::string& why) {
        // Flushed first, so the timeline comes before the message when both streams end in the
        // same place.
        std::cout << std::flush;
        std::cerr << source << ":" << index + 1 << ": " << Shown(Trim(lines[index]))
                  << "\n  failed: " << why << '\n';
        return 1;
    };
    size_t quitLine = 0;  // 1-based line at which the app quit; 0 while it runs
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string command = Command(lines[i]);
        if (command.empty()) continue;
        if (quitLine) {
            if (Words(command)[0] != "restart")
                return fail(quitLine - 1, "the app quit here; line " + std::to_string(i + 1) +
                                              " (" + command + ") and any after it were not run");
            quitLine = 0;
        }
        Print("[t=" + FormatTime(eng::E().time.realtimeSinceStartup()) + "] > " + Shown(command));
        // A pipe or a file buffers by blocks: a run that is killed keeps its timeline up to here.
        std::cout.flush();
        try {
            // Gets the raw line, not the stripped command, so a NUL byte in a trailing comment is
            // refused too.
            RunLine(lines[i]);
        } catch (const std::exception& ex) {
            return fail(i, ex.what());
        }
        if (EndIfQuit()) {
            quitLine = i + 1;
            Print("[t=" + FormatTime(eng::E().time.realtimeSinceStartup()) +
                  "] the app quit at line " + std::to_string(quitLine));
        }
    }
    return 0;
}

void Host::Interactive() {
    Interactive(std::cin);
}

void Host::Interactive(std::istream& in) {
    std::cout << "qzgame interactive; 'help' lists the commands, 'exit' ends.\n";
    // The comma operator shows the prompt before each read, and getline's result alone decides
    // whether the loop goes on.
    for (std::string raw; std::cout << "> " << std::flush, std::getline(in, raw);) {
        std::string line = Trim(raw);
        if (line == "exit" || line == "quit") break;
        if (line == "help") {
            for (auto& n : CommandTable::Get().Names())
                std::cout << "  " << CommandTable::Get().Find(n)->usage << '\n';
            continue;
        }
        // Unlike in a script, a failed command is only reported, on stdout, and the session goes
        // on with the next line.
        try {
            RunLine(line);
        } catch (const std::exception& ex) {
            std::cout << "failed: " << ex.what() << '\n';
        }
        // A quit is final here: the loop ends before a `restart` could be typed.
        if (EndIfQuit()) {
            std::cout << "the app quit; the interactive run ends\n";
            break;
        }
    }
}

}  // namespace qzhost
