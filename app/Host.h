#pragma once
// The headless host: boots the engine with the game's content, plays a script of commands,
// prints the run's timeline. Command files register themselves with QZ_HOST_COMMAND, and may add
// a section to the `show` command with QZ_HOST_SHOW_SECTION.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdk/Consent.h"

namespace qzhost {

struct HostOptions {
    std::string dataDir;
    bool freshData = false;  // wipe the data folder before booting
    eng::Ticks frameTicks = 16'667;
    uint64_t seed = 1;
    eng::RuntimePlatform platform = eng::RuntimePlatform::Android;
    bool quiet = false;
    std::string configPass;       // pass phrase of the configuration documents; empty: the setting
    std::string streamingAssets;  // packaged streaming-assets folder; empty: the build's
};

// Where `packaged-doc` writes a run's packaged document: this file of this folder of the data
// folder (app/DocumentCommands.cpp); --fresh-data removes it.
inline constexpr const char* kPackagedDocFolder = "packaged";
inline constexpr const char* kPackagedDocFile = "Data.xml";

// Document services of a booted run: the configuration pass phrase and real web transfers for
// addresses no script serves (app/DocumentCommands.cpp).
void InstallDocumentServices(const HostOptions& options);

// A failed command or expectation; the message names what was expected and what was found.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Host;

struct CommandArgs {
    Host& host;
    std::vector<std::string> args;  // words after the command name
    std::string rest;               // everything after the command name, as written
    const std::string& at(size_t i) const;
    double number(size_t i) const;
    int integer(size_t i) const;
    // A span of seconds from 0 to `max`; anything else fails naming the bounds.
    double seconds(size_t i, double max) const;
    // An amount in micros: a whole number from 0 to 2^63 - 1 in decimal digits; anything else
    // (a sign, a fraction, an exponent, more than 64 bits) fails.
    int64_t micros(size_t i) const;
    // Everything after the first `skip` words, as written; a value wholly in double quotes is
    // taken without them, so "" is an empty text and " a " keeps its blanks.
    std::string textAfter(size_t skip) const;
};

// Bounds on script time. One `run` or `frames` covers at most an hour of real time (a run of
// hours takes minutes of the host's own time); real time and the clock shifts of a run stay
// within a century, far inside what the engine's microsecond clocks hold.
inline constexpr double kMaxRunSeconds = 3600;
inline constexpr int kMaxFrames = 216'000;  // an hour at 60 frames a second
inline constexpr double kMaxClockSeconds = 100.0 * 365 * 24 * 3600;

struct CommandDef {
    std::string name;
    std::string usage;
    int minArgs = 0;
    int maxArgs = 0;  // -1: any
    std::function<void(CommandArgs&)> run;
};

class CommandTable {
  public:
    static CommandTable& Get();
    void Add(CommandDef def);
    const CommandDef* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, CommandDef> defs_;
};

struct CommandRegistrar {
    explicit CommandRegistrar(CommandDef def) { CommandTable::Get().Add(std::move(def)); }
};

// A section of `show`: writes whole lines, each starting with two blanks ("  ads: banner 1
// shown"). Sections print after the built-in ones, ordered by name; a section with nothing to
// say writes nothing.
using ShowSection = std::function<void(std::ostream&)>;
class ShowSections {
  public:
    static ShowSections& Get();
    void Add(const std::string& name, ShowSection fn);
    void WriteAll(std::ostream& os) const;

  private:
    std::map<std::string, ShowSection> sections_;
};

struct ShowSectionRegistrar {
    ShowSectionRegistrar(const std::string& name, ShowSection fn) {
        ShowSections::Get().Add(name, std::move(fn));
    }
};

class Host {
  public:
    explicit Host(HostOptions options);
    ~Host();
    // Boots the engine and the start scene (build index 0); prints the timeline unless quiet.
    void Boot();
    // Shuts the engine down (as the app ending) and boots it again on the same data folder.
    void Restart();
    // Runs one line; throws ScriptError on a failed command or expectation.
    void RunLine(const std::string& line);
    // Runs a whole script, printing each command on the timeline as it starts; returns 0 when
    // every line held, 1 otherwise (message on stderr). When the app quits, only a `restart`
    // may follow: any other command left unrun fails the script at the line that quit.
    int RunScript(const std::string& text, const std::string& source);
    // Commands from `in` until end of input, `exit`, or the app quitting.
    void Interactive(std::istream& in);
    void Interactive();  // from standard input
    // When the game asked the app to quit: ends it once (OnApplicationQuit, store save) and
    // returns true.
    bool EndIfQuit();

    // Advances frames until the predicate holds, at most `seconds` of real time; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void Print(const std::string& line) const;
    const HostOptions& options() const { return options_; }
    // Refuses (ScriptError) a real-time advance that would take the run past kMaxClockSeconds.
    void CheckRealAdvance(double seconds) const;
    // Refuses (ScriptError) a span of real time run frame by frame that CheckRealAdvance
    // refuses or that takes more than kMaxFrames frames at the current frame length, so no
    // command runs for hours of the host's own time (`run`, and the limits of the drives, walks
    // and waits).
    void CheckFrameSpan(double seconds) const;
    // Moves the device's local clock, keeping the run's total shift within kMaxClockSeconds.
    void ShiftLocalClock(double seconds);
    // The frame length of frames to come, also after a restart.
    void SetFrameTicks(eng::Ticks ticks);

    // Index into the trace up to which expect-log has consumed lines.
    size_t logCursor = 0;
    // Index into E().record up to which expect-record has consumed entries.
    size_t recordCursor = 0;
    // Trace and record sizes when the latest command that is not an expectation started: the
    // window expect-no-log and expect-no-record look at.
    size_t actionTraceMark = 0;
    size_t actionRecordMark = 0;

  private:
    void PrintEntry(const eng::TraceEntry& e) const;
    HostOptions options_;
    // The consent status a restart carries over: it belongs to the device, not to the app.
    std::optional<sdk::ConsentStatus> keptConsent_;
    double localShift_ = 0;  // seconds the script moved the local clock since the last boot
    bool ended_ = false;  // the app quit and was ended; a restart boots it without ending it again
};

std::string FormatTime(double seconds);

// Command-line values; each throws std::invalid_argument with a message naming the option.
// The data folder's path: refuses an empty one.
std::string ParseDataDir(const std::string& text);
// A frame length in milliseconds above 0 and at most one minute, as engine ticks; nullopt for
// anything else.
std::optional<eng::Ticks> FrameMsToTicks(const std::string& text);
// --frame-ms N: as FrameMsToTicks.
eng::Ticks ParseFrameMs(const std::string& text);
// --seed N: a whole number from 0 to 2^64 - 1.
uint64_t ParseSeed(const std::string& text);
// --platform android|desktop.
eng::RuntimePlatform ParsePlatform(const std::string& text);

}  // namespace qzhost

#define QZ_HOST_CAT2(a, b) a##b
#define QZ_HOST_CAT(a, b) QZ_HOST_CAT2(a, b)
#define QZ_HOST_COMMAND(...)                                    \
    static ::qzhost::CommandRegistrar QZ_HOST_CAT(qz_host_cmd_, \
                                                  __LINE__)(::qzhost::CommandDef{__VA_ARGS__})
#define QZ_HOST_SHOW_SECTION(name, fn) \
    static ::qzhost::ShowSectionRegistrar QZ_HOST_CAT(qz_host_show_, __LINE__)(name, fn)
