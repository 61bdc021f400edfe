// The script language's basic commands: time, taps, device state and expectations.
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/Host.h"
#include "core/PrefKeys.h"
#include "frontend/LvlObj.h"
#include "gameplay/MovePlayerToGreen.h"
#include "platform/Canvas.h"
#include "platform/Ui.h"

namespace qzhost {
namespace {

eng::Engine& En() {
    return eng::E();
}

// The separator goes in front of each item once the result has text. An empty list gives "(none)",
// so a line of "show" does not end blank.
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v)
        s += (s.empty() ? "" : ", ") + x;
    return s.empty() ? "(none)" : s;
}

// Only direct children of a canvas count as panels, judged by their own flag. Objects nested
// deeper are left out even when they are on.
std::vector<std::string> ActivePanels() {
    std::vector<std::string> out;
    for (auto& c : En().FindObjectsOfType<eng::Canvas>(false))
        for (auto& ch : c->gameObject().children())
            if (ch->activeSelf()) out.push_back(ch->name);
    return out;
}

// Finds hidden objects too, where Find does not. The expectations use the two together to tell an
// inactive object from a name that does not exist.
eng::Ref<eng::Object> AnyByName(const std::string& name) {
    return En().FindIncludingInactive(name);
}

// A level button whose lock mark is on.
bool IsLockedLevel(const eng::Button& button) {
    // Compares the button's address and not its name, because names need not be unique. Both the
    // button and the lock mark are tested for null before use.
    for (auto& level : En().FindObjectsOfType<LvlObj>(true))
        if (level->btnLevel.get() == &button && level->lockobj && level->lockobj->activeSelf())
            return true;
    return false;
}

// Whether a UI element sits on a panel on view (its parent shown), and the mark for one a player
// cannot use: its own object hidden, or not interactable.
bool OnView(const eng::Component& c) {
    // Looks at the parent and not at the element, so a button switched off on an open panel is
    // still listed and Mark can flag it. An element without a parent counts as on view.
    const eng::Object* parent = c.gameObject().parentPtr();
    return !parent || parent->activeInHierarchy();
}

std::string Mark(const eng::Component& c, bool usable) {
    // Hidden is tested first and wins: a hidden button that is also not interactable reads only "
    // (hidden)".
    if (!c.gameObject().activeInHierarchy()) return " (hidden)";
    if (!usable || !c.enabled()) return " (not interactable)";
    return "";
}

// Buttons of the panels on view, each marked when a tap would not reach it and, for a level
// button, when its level is locked.
std::vector<std::string> ButtonsOnView() {
    std::vector<std::string> out;
    for (auto& b : eng::AllButtons()) {
        if (!OnView(*b)) continue;
        // The lock mark is added independently of the other one, so a level button can end in "
        // (not interactable) (locked)".
        out.push_back(b->objectName() + Mark(*b, b->interactable) +
                      (IsLockedLevel(*b) ? " (locked)" : ""));
    }
    return out;
}

// Sliders of the panels on view with their value and range ("musicSlider 0.5 (0 to 1)").
std::vector<std::string> SlidersOnView() {
    std::vector<std::string> out;
    // Sliders that are hidden themselves are fetched too, since OnView and Mark decide afterwards
    // what is listed and how.
    for (auto& s : En().FindObjectsOfType<eng::Slider>(true)) {
        if (!OnView(*s)) continue;
        std::ostringstream os;
        os << s->objectName() << " " << s->value() << " (" << s->minValue << " to " << s->maxValue
           << ")" << Mark(*s, true);
        out.push_back(os.str());
    }
    return out;
}

// The path of an object from its scene root ("Canvas/MainPanel/Play").
std::string PathOf(const eng::Object& o) {
    // Built from the object upwards, each parent put in front: "Play", then "MainPanel/Play", then
    // "Canvas/MainPanel/Play".
    std::string path = o.name;
    for (const eng::Object* p = o.parentPtr(); p; p = p->parentPtr())
        path = p->name + "/" + path;
    return path;
}

// Every named object of the loaded scenes whose name contains `text`, with its own and its
// hierarchy flag, its tag, and what a script can steer on it (a slider, an auto-mover).
void WriteObjects(std::ostream& os, const std::string& text) {
    os << "objects" << (text.empty() ? "" : " named *" + text + "*")
       << " (own flag, in hierarchy):\n";
    int count = 0;
    En().ForEachObject([&](eng::Object& o) {
        // An empty text is found at position 0 of every name, so "show objects" without TEXT lists
        // all named objects. Upper and lower case must match.
        if (o.name.empty() || o.name.find(text) == std::string::npos) return;
        ++count;
        // Both flags are printed because they can differ: own on with hierarchy off means that
        // some object above this one is switched off.
        os << "  " << PathOf(o) << "  own " << (o.activeSelf() ? "on" : "off") << ", hierarchy "
           << (o.activeInHierarchy() ? "on" : "off");
        if (o.tag != "Untagged") os << ", tag " << o.tag;
        if (auto s = o.GetComponent<eng::Slider>())
            os << ", slider " << s->value() << " (" << s->minValue << " to " << s->maxValue << ")";
        if (o.GetComponent<MovePlayerToGreen>()) os << ", auto-mover";
        os << '\n';
    });
    if (count == 0) os << "  (none)\n";
}

}  // namespace

QZ_HOST_COMMAND("run",
                "run SECONDS   advance real time frame by frame (at most 3600 s, and at most "
                "216000 frames at the frame length)",
                1, 1, [](CommandArgs& a) {
                    double seconds = a.seconds(0, kMaxRunSeconds);
                    // The span is checked before time moves, so a refused run leaves the game
                    // where it was. With frame-ms 1, "run 300" would need 300000 frames and is
                    // refused, though 300 seconds is under the limit for seconds.
                    a.host.CheckFrameSpan(seconds);
                    En().RunFor(seconds);
                });
QZ_HOST_COMMAND("frames", "frames N   run N frames (at most 216000)", 1, 1, [](CommandArgs& a) {
    int n = a.integer(0);
    // Both ends are allowed, so "frames 0" is accepted and runs nothing.
    if (n < 0 || n > kMaxFrames)
        throw ScriptError("'" + a.at(0) + "' frames is out of range (0 to " +
                          std::to_string(kMaxFrames) + ")");
    // The frame count is turned into seconds for the host's limit on real time: 500 frames of 20
    // ms are 10 seconds. This comes before the first frame runs.
    a.host.CheckRealAdvance(n * eng::TicksToSeconds(En().config.frameTicks));
    En().Frames(n);
});
QZ_HOST_COMMAND("frame-ms",
                "frame-ms N   frames from here on last N ms (above 0, up to 60000); a run, drive, "
                "walk or wait that would pass 216000 frames is refused",
                1, 1, [](CommandArgs& a) {
                    // The word itself is passed on, not a parsed number. An empty result covers
                    // text that is no number as well as a value out of range.
                    auto ticks = FrameMsToTicks(a.at(0));
                    if (!ticks)
                        throw ScriptError(
                            "frame-ms takes milliseconds above 0 and up to 60000, "
                            "not '" +
                            a.at(0) + "'");
                    a.host.SetFrameTicks(*ticks);
                });
QZ_HOST_COMMAND("click",
                "click NAME   tap the active button NAME (a warning when the tap calls nothing)", 1,
                1, [](CommandArgs& a) {
                    eng::Ref<eng::Button> target = eng::ClickTarget(a.at(0));
                    // Read before the tap, which may leave the button destroyed.
                    std::string warning;
                    // A missing handler gives only a warning and the tap still goes ahead. When no
                    // target is found nothing is noted here, and eng::Click deals with the name.
                    if (target && !target->onClick.HasLiveHandler())
                        warning = "click " + a.at(0) +
                                  ": the tap did nothing (the button has no click handler" +
                                  (IsLockedLevel(*target) ? "; its level is locked)" : ")");
                    eng::Click(a.at(0));
                    // Logged after the tap, so a tap that throws leaves no warning behind.
                    if (!warning.empty()) eng::LogWarning(warning);
                });
QZ_HOST_COMMAND("press", "press NAME   pointer down on the object NAME", 1, 1,
                [](CommandArgs& a) { eng::PointerDown(a.at(0)); });
QZ_HOST_COMMAND("release", "release NAME   pointer up on the object NAME", 1, 1,
                [](CommandArgs& a) { eng::PointerUp(a.at(0)); });
// A drag spread over `frames` frames, as a finger moves: per-frame readers (a camera) see it.
static void HoldDrag(Host& host, const std::string& target, eng::Vec2 total, int frames) {
    // Must come first, because the frame count is the divisor of the step below.
    if (frames < 1 || frames > kMaxFrames)
        throw ScriptError("a drag lasts 1 to " + std::to_string(kMaxFrames) + " frames");
    host.CheckRealAdvance(frames * eng::TicksToSeconds(En().config.frameTicks));
    // An equal share per frame: 300 pixels over 60 frames move 5 pixels in each.
    eng::Vec2 step = total / static_cast<float>(frames);
    eng::BeginDrag(target);
    for (int i = 0; i < frames; ++i) {
        // The move comes before its frame, so whatever reads the drag during that frame sees this
        // step. The other order would leave the last step without a frame inside the drag.
        eng::DragBy(target, step);
        En().Frame();
    }
    eng::EndDrag(target);
}

QZ_HOST_COMMAND("drag", "drag DX DY [NAME]   drag across NAME (default DragArea) during one frame",
                2, 3, [](CommandArgs& a) {
                    // The name is the third word here but the fourth in drag-hold, where FRAMES
                    // stands before it.
                    std::string target = a.args.size() > 2 ? a.at(2) : "DragArea";
                    HoldDrag(a.host, target,
                             {static_cast<float>(a.number(0)), static_cast<float>(a.number(1))}, 1);
                });
QZ_HOST_COMMAND("drag-hold",
                "drag-hold DX DY FRAMES [NAME]   hold a drag on NAME (default DragArea) over "
                "FRAMES frames, moving DX DY pixels in all",
                3, 4, [](CommandArgs& a) {
                    std::string target = a.args.size() > 3 ? a.at(3) : "DragArea";
                    HoldDrag(a.host, target,
                             {static_cast<float>(a.number(0)), static_cast<float>(a.number(1))},
                             a.integer(2));
                });
QZ_HOST_COMMAND("net", "net none|carrier|lan   set internet reachability", 1, 1,
                [](CommandArgs& a) {
                    const std::string& v = a.at(0);
                    // A reference to the device's own field, so the assignments below take effect
                    // at once. An unknown word throws and leaves the reachability as it was.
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
QZ_HOST_COMMAND("clock-shift",
                "clock-shift SECONDS   move the device's local clock (in all at most a century "
                "either way)",
                1, 1, [](CommandArgs& a) { a.host.ShiftLocalClock(a.number(0)); });
QZ_HOST_COMMAND("background",
                "background SECONDS   send the app to the background and back (real time and "
                "the clocks move on)",
                1, 1, [](CommandArgs& a) {
                    double seconds = a.seconds(0, kMaxClockSeconds);
                    // Two limits apply: the word has its own maximum, and the advance is also
                    // checked by the host. Both come before the app goes to the background.
                    a.host.CheckRealAdvance(seconds);
                    En().Background(seconds);
                });
QZ_HOST_COMMAND("restart", "restart   end the app and start it again on the same data folder", 0, 0,
                [](CommandArgs& a) { a.host.Restart(); });
QZ_HOST_COMMAND("show",
                "show [objects [TEXT]]   print the active scene, time scale, panels, the buttons "
                "on view, marked (hidden), (not interactable) or (locked), and the sliders; "
                "'objects': every named object (whose name contains TEXT) with its flags",
                0, 2, [](CommandArgs& a) {
                    std::ostringstream os;
                    if (!a.args.empty()) {
                        if (a.at(0) != "objects")
                            throw ScriptError("show takes nothing or objects [TEXT], not '" +
                                              a.at(0) + "'");
                        // The object list replaces the normal summary and does not add to it,
                        // hence the return below.
                        WriteObjects(os, a.args.size() > 1 ? a.at(1) : "");
                        std::cout << os.str();
                        return;
                    }
                    os << "scene " << En().activeSceneName() << " | timescale "
                       << En().time.timeScale() << "\n  panels: " << Join(ActivePanels())
                       << "\n  buttons: " << Join(ButtonsOnView())
                       << "\n  sliders: " << Join(SlidersOnView()) << '\n';
                    // Lines registered by other command files, such as the ad views, follow the
                    // basic ones. Everything is gathered in one stream and printed together.
                    ShowSections::Get().WriteAll(os);
                    std::cout << os.str();
                });

// A value of the key's type: a key holding a string (or, unset, one of the game's string keys)
// takes the text, any other key a whole number.
QZ_HOST_COMMAND("pref-set",
                "pref-set KEY VALUE   store VALUE under KEY, as the key's type (whole number, or "
                "text for string keys; \"\" for an empty text)",
                2, -1, [](CommandArgs& a) {
                    auto& p = En().prefs;
                    const std::string& key = a.at(0);
                    // GetString returns the given default when the key holds no string, so any
                    // result other than "\x01" means text is stored. An unset key counts as text
                    // only if it starts with the tROAS prefix, as rfind from position 0 can match
                    // only there. A key already holding a number stays a number even with that
                    // prefix.
                    bool text = p.GetString(key, "\x01") != "\x01" ||
                                (!p.HasKey(key) && key.rfind(QZ::PrefKeys::tROASPrefix, 0) == 0);
                    // Text is taken from the second word to the end of the line, so it may contain
                    // spaces.
                    if (text) return p.SetString(key, a.textAfter(1));
                    // The command accepts any number of words for the sake of text values, so
                    // extra words after a whole number have to be refused here.
                    if (a.args.size() != 2)
                        throw ScriptError(key + " holds a whole number, not '" + a.textAfter(1) +
                                          "'");
                    p.SetInt(key, a.integer(1));
                });
QZ_HOST_COMMAND("slider",
                "slider NAME VALUE   move the slider NAME to VALUE as a player would (its change "
                "event fires)",
                2, 2, [](CommandArgs& a) {
                    const std::string& name = a.at(0);
                    eng::Ref<eng::Slider> slider;
                    // Hidden sliders are searched too, so they get their own message below. The
                    // first match is kept until an active one of the same name replaces it; among
                    // several active ones the last wins.
                    for (auto& s : En().FindObjectsOfType<eng::Slider>(true))
                        if (s->objectName() == name &&
                            (!slider || s->gameObject().activeInHierarchy()))
                            slider = s;
                    if (!slider) throw ScriptError("no slider named " + name);
                    if (!slider->gameObject().activeInHierarchy() || !slider->enabled())
                        throw ScriptError("slider " + name + " is hidden or disabled");
                    double v = a.number(1);
                    // Both ends of the range are allowed. A value outside is refused instead of
                    // being moved to the nearest end, so a script learns that its number was not
                    // used.
                    if (v < slider->minValue || v > slider->maxValue) {
                        std::ostringstream os;
                        os << "slider " << name << " goes from " << slider->minValue << " to "
                           << slider->maxValue << ", not " << a.at(1);
                        throw ScriptError(os.str());
                    }
                    En().Op([&] { slider->SetValue(static_cast<float>(v)); });
                });

QZ_HOST_COMMAND("expect-scene", "expect-scene NAME", 1, 1, [](CommandArgs& a) {
    // The whole name must match, including upper and lower case.
    if (En().activeSceneName() != a.at(0))
        throw ScriptError("expected scene " + a.at(0) + ", active scene is " +
                          En().activeSceneName());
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
    // A missing object and an inactive one give different errors, so a misspelt name is not
    // mistaken for a hidden object.
    if (!o) throw ScriptError("no object named " + a.at(0));
    if (!En().Find(a.at(0))) throw ScriptError(a.at(0) + " is inactive");
});
QZ_HOST_COMMAND("expect-inactive", "expect-inactive NAME", 1, 1, [](CommandArgs& a) {
    // A misspelt name must not pass: absence is expect-count NAME 0.
    if (!AnyByName(a.at(0))) throw ScriptError("no object named " + a.at(0));
    if (En().Find(a.at(0))) throw ScriptError(a.at(0) + " is active");
});
QZ_HOST_COMMAND("expect-pref", "expect-pref KEY VALUE", 2, 2, [](CommandArgs& a) {
    auto& p = En().prefs;
    // The same "\x01" test as in pref-set decides between text and number. A number is turned into
    // decimal text and compared as text, so a stored 5 matches "5" but not "05".
    std::string got = p.HasKey(a.at(0)) ? (p.GetString(a.at(0), "\x01") != "\x01"
                                               ? p.GetString(a.at(0))
                                               : std::to_string(p.GetInt(a.at(0))))
                                        : "(unset, reads 0)";
    std::string want = a.at(1);
    // An unset key satisfies an expected 0, because the game reads 0 for it. With any other
    // expected value the message shows that the key was unset.
    bool ok = got == want || (!p.HasKey(a.at(0)) && want == "0");
    if (!ok) throw ScriptError("expected " + a.at(0) + "=" + want + ", found " + got);
});
QZ_HOST_COMMAND("expect-timescale", "expect-timescale X", 1, 1, [](CommandArgs& a) {
    double want = a.number(0);
    double got = En().time.timeScale();
    // Compared within 0.0001 and not exactly, since the decimal in the script and the engine's
    // value may be rounded differently: 0.3 as a float and as a double differ by about 0.00000001.
    if (std::abs(got - want) > 1e-4)
        throw ScriptError("expected time scale " + a.at(0) + ", found " + std::to_string(got));
});
QZ_HOST_COMMAND("expect-text",
                "expect-text NAME TEXT   the text element NAME shows TEXT (\"\" for an empty text)",
                2, -1, [](CommandArgs& a) {
                    // Hidden text elements can be checked as well, since the search includes
                    // inactive objects. A missing object and an object without text are reported
                    // apart from a wrong text.
                    auto o = AnyByName(a.at(0));
                    if (!o) throw ScriptError("no object named " + a.at(0));
                    auto t = o->GetComponent<eng::Text>();
                    if (!t) throw ScriptError(a.at(0) + " has no text");
                    std::string want = a.textAfter(1);
                    // The whole text must be equal, not just contain TEXT.
                    if (t->text != want)
                        throw ScriptError("expected " + a.at(0) + " to show '" + want +
                                          "', it shows '" + t->text + "'");
                });
QZ_HOST_COMMAND("expect-no-errors", "expect-no-errors   no error line so far", 0, 0,
                [](CommandArgs&) {
                    // Goes through the trace from its first entry, so an error from long before
                    // this command still fails the script. The first one found is quoted and ends
                    // the search.
                    for (auto& e : En().trace.entries())
                        if (e.kind == eng::TraceKind::Error)
                            throw ScriptError("error line: " + e.text);
                });

}  // namespace qzhost
