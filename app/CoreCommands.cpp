// The script language's basic commands: time, taps, device state and expectations.
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/BannerCommands.h"
#include "app/Host.h"
#include "platform/Canvas.h"
#include "platform/Ui.h"

namespace qzhost {
namespace {

eng::Engine& En() {
    return eng::E();
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v)
        s += (s.empty() ? "" : ", ") + x;
    return s.empty() ? "(none)" : s;
}

std::vector<std::string> ActivePanels() {
    std::vector<std::string> out;
    for (auto& c : En().FindObjectsOfType<eng::Canvas>(false))
        for (auto& ch : c->gameObject().children())
            if (ch->activeSelf()) out.push_back(ch->name);
    return out;
}

eng::Ref<eng::Object> AnyByName(const std::string& name) {
    return En().FindIncludingInactive(name);
}

// A span of seconds for the clocks; beyond a century the tick count would overflow or mean nothing.
double ClockSpan(CommandArgs& a, bool mayBeNegative) {
    constexpr double kCentury = 100.0 * 365 * 24 * 3600;
    double v = a.number(0);
    if ((!mayBeNegative && v < 0) || std::fabs(v) > kCentury)
        throw ScriptError("'" + a.at(0) + "' seconds is out of range (" +
                          (mayBeNegative ? "-3153600000 to " : "0 to ") + "3153600000)");
    return v;
}

}  // namespace

QZ_HOST_COMMAND("run", "run SECONDS   advance real time frame by frame", 1, 1,
                [](CommandArgs& a) { En().RunFor(a.number(0)); });
QZ_HOST_COMMAND("frames", "frames N   run N frames", 1, 1,
                [](CommandArgs& a) { En().Frames(a.integer(0)); });
QZ_HOST_COMMAND("click", "click NAME   tap the active button NAME", 1, 1,
                [](CommandArgs& a) { eng::Click(a.at(0)); });
QZ_HOST_COMMAND("press", "press NAME   pointer down on the object NAME", 1, 1,
                [](CommandArgs& a) { eng::PointerDown(a.at(0)); });
QZ_HOST_COMMAND("release", "release NAME   pointer up on the object NAME", 1, 1,
                [](CommandArgs& a) { eng::PointerUp(a.at(0)); });
// A drag spread over `frames` frames, as a finger moves: per-frame readers (a camera) see it.
static void HoldDrag(const std::string& target, eng::Vec2 total, int frames) {
    if (frames < 1) throw ScriptError("a drag needs at least one frame");
    eng::Vec2 step = total / static_cast<float>(frames);
    eng::BeginDrag(target);
    for (int i = 0; i < frames; ++i) {
        eng::DragBy(target, step);
        En().Frame();
    }
    eng::EndDrag(target);
}

QZ_HOST_COMMAND(
    "drag", "drag DX DY [NAME]   drag across NAME (default DragArea) during one frame", 2, 3,
    [](CommandArgs& a) {
        std::string target = a.args.size() > 2 ? a.at(2) : "DragArea";
        HoldDrag(target, {static_cast<float>(a.number(0)), static_cast<float>(a.number(1))}, 1);
    });
QZ_HOST_COMMAND("drag-hold",
                "drag-hold DX DY FRAMES [NAME]   hold a drag on NAME (default DragArea) over "
                "FRAMES frames, moving DX DY pixels in all",
                3, 4, [](CommandArgs& a) {
                    std::string target = a.args.size() > 3 ? a.at(3) : "DragArea";
                    HoldDrag(target,
                             {static_cast<float>(a.number(0)), static_cast<float>(a.number(1))},
                             a.integer(2));
                });
QZ_HOST_COMMAND("net", "net none|carrier|lan   set internet reachability", 1, 1,
                [](CommandArgs& a) {
                    const std::string& v = a.at(0);
                    auto& r = En().device.internetReachability;
                    if (v == "none")
                        r = eng::Reachability::NotReachable;
                    else if (v == "carrier")
                        r = eng::Reachability::ViaCarrier;
                    else if (v == "lan")
                        r = eng::Reachability::ViaLocalArea;
                    else
                        throw ScriptError("net takes none, carrier or lan, not '" + v + "'");
                });
QZ_HOST_COMMAND("orientation", "orientation N   1, 2 portrait; 3, 4 landscape", 1, 1,
                [](CommandArgs& a) { En().device.SetOrientation(a.integer(0)); });
QZ_HOST_COMMAND("clock-shift", "clock-shift SECONDS   move the device's local clock", 1, 1,
                [](CommandArgs& a) { En().time.ShiftLocal(ClockSpan(a, true)); });
QZ_HOST_COMMAND("background", "background SECONDS   send the app to the background and back", 1, 1,
                [](CommandArgs& a) { En().Background(ClockSpan(a, false)); });
QZ_HOST_COMMAND("restart", "restart   end the app and start it again on the same data folder", 0, 0,
                [](CommandArgs& a) { a.host.Restart(); });
QZ_HOST_COMMAND("show", "show   print the active scene, time scale, panels and buttons", 0, 0,
                [](CommandArgs& a) {
                    std::ostringstream os;
                    os << "scene " << En().activeSceneName() << " | timescale "
                       << En().time.timeScale() << "\n  panels: " << Join(ActivePanels())
                       << "\n  buttons: " << Join(eng::VisibleButtons());
                    // Banner views on screen (BannerCommands.cpp).
                    os << "\n  ad views: " << Join(AdViewsOnScreen());
                    std::cout << os.str() << '\n';
                    (void)a;
                });

QZ_HOST_COMMAND("expect-scene", "expect-scene NAME", 1, 1, [](CommandArgs& a) {
    if (En().activeSceneName() != a.at(0))
        throw ScriptError("expected scene " + a.at(0) + ", active scene is " +
                          En().activeSceneName());
});
QZ_HOST_COMMAND("expect-log",
                "expect-log TEXT   a log line containing TEXT since the previous expect-log", 1, -1,
                [](CommandArgs& a) {
                    auto& entries = En().trace.entries();
                    for (size_t i = a.host.logCursor; i < entries.size(); ++i) {
                        auto k = entries[i].kind;
                        bool logLike = k == eng::TraceKind::Log || k == eng::TraceKind::Warning ||
                                       k == eng::TraceKind::Error;
                        if (logLike && entries[i].text.find(a.rest) != std::string::npos) {
                            a.host.logCursor = i + 1;
                            return;
                        }
                    }
                    throw ScriptError("no log line containing '" + a.rest + "'");
                });
QZ_HOST_COMMAND("expect-event", "expect-event NAME   an analytics event NAME was sent", 1, -1,
                [](CommandArgs& a) {
                    if (!En().trace.Contains(eng::TraceKind::Event, a.rest))
                        throw ScriptError("no event '" + a.rest + "'");
                });
QZ_HOST_COMMAND("expect-url", "expect-url TEXT   an opened URL contains TEXT", 1, -1,
                [](CommandArgs& a) {
                    if (!En().trace.Contains(eng::TraceKind::Url, a.rest))
                        throw ScriptError("no URL containing '" + a.rest + "'");
                });
QZ_HOST_COMMAND("expect-active", "expect-active NAME", 1, 1, [](CommandArgs& a) {
    auto o = AnyByName(a.at(0));
    if (!o) throw ScriptError("no object named " + a.at(0));
    if (!En().Find(a.at(0))) throw ScriptError(a.at(0) + " is inactive");
});
QZ_HOST_COMMAND("expect-inactive", "expect-inactive NAME", 1, 1, [](CommandArgs& a) {
    if (En().Find(a.at(0))) throw ScriptError(a.at(0) + " is active");
});
QZ_HOST_COMMAND("expect-pref", "expect-pref KEY VALUE", 2, 2, [](CommandArgs& a) {
    auto& p = En().prefs;
    std::string got = p.HasKey(a.at(0)) ? (p.GetString(a.at(0), "\x01") != "\x01"
                                               ? p.GetString(a.at(0))
                                               : std::to_string(p.GetInt(a.at(0))))
                                        : "(unset, reads 0)";
    std::string want = a.at(1);
    bool ok = got == want || (!p.HasKey(a.at(0)) && want == "0");
    if (!ok) throw ScriptError("expected " + a.at(0) + "=" + want + ", found " + got);
});
QZ_HOST_COMMAND("expect-timescale", "expect-timescale X", 1, 1, [](CommandArgs& a) {
    double want = a.number(0);
    double got = En().time.timeScale();
    if (std::abs(got - want) > 1e-4)
        throw ScriptError("expected time scale " + a.at(0) + ", found " + std::to_string(got));
});
QZ_HOST_COMMAND("expect-text", "expect-text NAME TEXT   the text element NAME shows TEXT", 2, -1,
                [](CommandArgs& a) {
                    auto o = AnyByName(a.at(0));
                    if (!o) throw ScriptError("no object named " + a.at(0));
                    auto t = o->GetComponent<eng::Text>();
                    if (!t) throw ScriptError(a.at(0) + " has no text");
                    std::string want = a.rest.substr(a.rest.find(a.at(0)) + a.at(0).size());
                    want = want.substr(want.find_first_not_of(' '));
                    if (t->text != want)
                        throw ScriptError("expected " + a.at(0) + " to show '" + want +
                                          "', it shows '" + t->text + "'");
                });
QZ_HOST_COMMAND("expect-no-errors", "expect-no-errors   no error line so far", 0, 0,
                [](CommandArgs&) {
                    for (auto& e : En().trace.entries())
                        if (e.kind == eng::TraceKind::Error)
                            throw ScriptError("error line: " + e.text);
                });

}  // namespace qzhost
