#pragma once
// The headless host: boots the engine with the game's content, plays a script of commands,
// prints the run's timeline. Command files register themselves with QZ_HOST_COMMAND.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"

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
};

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
    // Runs a whole script; returns 0 when every line held, 1 otherwise (message on stderr).
    int RunScript(const std::string& text, const std::string& source);
    void Interactive();

    // Advances frames until the predicate holds, at most `seconds` of real time; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void Print(const std::string& line) const;
    const HostOptions& options() const { return options_; }
    // Index into the trace up to which expect-log has consumed lines.
    size_t logCursor = 0;

  private:
    void PrintEntry(const eng::TraceEntry& e) const;
    HostOptions options_;
};

std::string FormatTime(double seconds);

// Command-line values; each throws std::invalid_argument with a message naming the option.
// --frame-ms N: a positive frame length in milliseconds, at most one minute, as engine ticks.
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
