// qzgame: runs the game headless from a play script and prints the run's timeline.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/DefaultScript.h"
#include "app/Host.h"
#include "platform/Files.h"

namespace {

// Returns 2, the exit code for a run that could not start; --help prints the same text but
// discards this value and exits with 0.
int Usage() {
    std::cerr << "usage: qzgame [--script FILE | --interactive] [--data-dir DIR] [--fresh-data]\n"
                 "              [--frame-ms N] [--seed N] [--platform android|desktop] [--quiet]\n"
                 "              [--config-pass PASS] [--streaming-assets DIR]\n";
    return 2;
}

// A variable that is set but empty counts as unset. The last resort is a folder relative to the
// working directory, so it then depends on where the program is started.
std::string UserDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/qzgame";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/qzgame";
    return ".qzgame-data";
}

// A script is a text of commands; a larger file is not one.
constexpr size_t kMaxScriptBytes = 1u << 20;

}  // namespace

int main(int argc, char** argv) {
    qzhost::HostOptions opt;
    std::string script;
    bool interactive = false;
    bool dataDirGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. The next
        // argument is taken whatever it looks like: "--script --quiet" names a file called
        // "--quiet".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--script") {
                script = value();
                // An empty name has to be refused here, because further down an empty `script`
                // means that no script was given and would start the default run.
                if (script.empty()) throw std::invalid_argument("--script needs a file, not ''");
            } else if (a == "--interactive")
                interactive = true;
            else if (a == "--data-dir")
                opt.dataDir = qzhost::ParseDataDir(value()), dataDirGiven = true;
            else if (a == "--fresh-data")
                opt.freshData = true;
            else if (a == "--frame-ms")
                opt.frameTicks = qzhost::ParseFrameMs(value());
            else if (a == "--seed")
                opt.seed = qzhost::ParseSeed(value());
            else if (a == "--platform")
                opt.platform = qzhost::ParsePlatform(value());
            else if (a == "--quiet")
                opt.quiet = true;
            else if (a == "--config-pass")
                opt.configPass = value();
            else if (a == "--streaming-assets")
                opt.streamingAssets = value();
            else if (a == "--help" || a == "-h")
                return Usage(), 0;
            else
                throw std::invalid_argument("unknown option " + a);
        } catch (const std::exception& ex) {
            // Errors thrown by the option parsers and by value() all end here, as one message
            // followed by the usage text.
            std::cerr << "qzgame: " << ex.what() << '\n';
            return Usage();
        }
    }
    if (!script.empty() && interactive) {
        std::cerr << "qzgame: --script and --interactive cannot be used together\n";
        return Usage();
    }
    bool defaultRun = script.empty() && !interactive;
    // The default run gets a temporary folder, so it neither reads nor changes the user's saved
    // data. A script or an interactive session without --data-dir uses the user's folder and keeps
    // its state between runs.
    if (!dataDirGiven && defaultRun) {
        std::string error;
        auto dir = eng::Files::MakeTempDir("qzgame-", &error);
        if (!dir) {
            std::cerr << "qzgame: no temporary data folder: " << error << '\n';
            return 2;
        }
        opt.dataDir = *dir;
    } else if (!dataDirGiven) {
        opt.dataDir = UserDataDir();
    }

    std::string text = qzhost::kDefaultScript, source = "default script";
    if (!script.empty()) {
        std::string error;
        // Reads at most 1,048,576 bytes. The script is loaded before the host is created, so an
        // unreadable file ends the program before anything boots. The error text completes the
        // sentence begun with "it" in the message below.
        auto content = eng::Files::ReadAll(script, kMaxScriptBytes, &error);
        if (!content) {
            std::cerr << "qzgame: cannot read script " << script << ": it " << error << '\n';
            return 2;
        }
        text = *content;
        source = script;
    }

    qzhost::Host host(opt);
    try {
        host.Boot();
    } catch (const std::exception& ex) {
        std::cerr << "qzgame: " << ex.what() << '\n';
        return 2;
    }
    // An interactive session ends with 0 whatever its commands did; only a script's result becomes
    // the exit code.
    if (interactive) {
        host.Interactive();
        return 0;
    }
    int rc = host.RunScript(text, source);
    // Deletes only the folder created above: one named with --data-dir is kept, even for the
    // default script. Passing an error code keeps a failed deletion from throwing, so the script's
    // result is still returned.
    if (defaultRun && !dataDirGiven) {
        std::error_code ec;
        std::filesystem::remove_all(opt.dataDir, ec);
    }
    if (rc == 0) host.Print("script passed: " + source);
    return rc;
}
