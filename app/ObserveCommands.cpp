// Expectations over what the engine records: log lines, media and quality calls, objects and
// where they stand, opened addresses.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Host.h"
#include "platform/Engine.h"

namespace qzhost {
namespace {

eng::Engine& En() {
    return eng::E();
}

// Warnings and errors count as log lines here, so one of them can satisfy expect-log and can also
// make expect-no-log fail.
bool IsLogLike(eng::TraceKind k) {
    return k == eng::TraceKind::Log || k == eng::TraceKind::Warning || k == eng::TraceKind::Error;
}

// The last few of `texts` (from `from` on), quoted, so a failure shows what was there instead.
std::string Latest(const std::vector<std::string>& texts, size_t from) {
    constexpr size_t kShown = 5;
    // With nothing from `from` on, the failure text ends in this word instead of an empty list.
    if (from >= texts.size()) return "nothing";
    // The later of `from` and the fifth text from the end. With 12 texts and `from` 3 this is 7,
    // so the last five are shown after "... "; with `from` 9 it is 9 and nothing was left out. The
    // size test comes first because the unsigned subtraction would wrap round with fewer than five
    // texts.
    size_t start = std::max(from, texts.size() > kShown ? texts.size() - kShown : 0);
    std::string out = start > from ? "... " : "";
    for (size_t i = start; i < texts.size(); ++i)
        out += (i > start ? ", '" : "'") + texts[i] + "'";
    return out;
}

// The object a NAME expectation reads: the first active one so named, else an inactive one.
eng::Object& Named(const std::string& name) {
    // The order matters when names repeat: while an active object has the name, an inactive
    // namesake is not read by any expectation that comes through here.
    if (auto o = En().Find(name)) return *o;
    if (auto o = En().FindIncludingInactive(name)) return *o;
    throw ScriptError("no object named " + name);
}

// Reads the optional argument at index i and gives the command's default when the script stops
// short of it.
double Tolerance(CommandArgs& a, size_t i, double byDefault) {
    if (a.args.size() <= i) return byDefault;
    double t = a.number(i);
    // An absolute difference is never below zero, so a negative tolerance would make the
    // expectation fail even on an exact match.
    if (t < 0) throw ScriptError("a tolerance cannot be negative ('" + a.at(i) + "')");
    return t;
}

std::string Vec(eng::Vec3 v) {
    std::ostringstream os;
    os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return os.str();
}

// Compares the object's own flag, not its state in the hierarchy. Named falls back to inactive
// objects, so one hidden by a parent can still be found, and it passes expect-self-active if its
// own flag is on.
void ExpectSelf(CommandArgs& a, bool active) {
    eng::Object& o = Named(a.at(0));
    if (o.activeSelf() != active)
        throw ScriptError(a.at(0) + "'s own flag is " + (o.activeSelf() ? "on" : "off"));
}

}  // namespace

QZ_HOST_COMMAND("expect-log",
                "expect-log TEXT   a log line containing TEXT since the previous expect-log", 1, -1,
                [](CommandArgs& a) {
                    auto& entries = En().trace.entries();
                    // Only entries from the cursor on are searched, and a.rest is matched as one
                    // substring, spaces included.
                    for (size_t i = a.host.logCursor; i < entries.size(); ++i)
                        if (IsLogLike(entries[i].kind) &&
                            entries[i].text.find(a.rest) != std::string::npos) {
                            // Moves past the match, so successive expect-log commands must match
                            // in the order the lines were written and no line serves twice. With
                            // the cursor at 4 and a match at 6 it becomes 7, and entries 4 and 5
                            // are passed over too. A failed search leaves the cursor where it was.
                            a.host.logCursor = i + 1;
                            return;
                        }
                    throw ScriptError("no log line containing '" + a.rest + "'");
                });
QZ_HOST_COMMAND("expect-no-log",
                "expect-no-log TEXT   no log line containing TEXT during the latest command that "
                "is not an expectation",
                1, -1, [](CommandArgs& a) {
                    auto& entries = En().trace.entries();
                    // Starts at the mark of the latest action and moves nothing, so several of
                    // these can check the same stretch, whatever expect-log has already consumed.
                    for (size_t i = a.host.actionTraceMark; i < entries.size(); ++i)
                        if (IsLogLike(entries[i].kind) &&
                            entries[i].text.find(a.rest) != std::string::npos)
                            throw ScriptError("expected no log line containing '" + a.rest +
                                              "', found '" + entries[i].text + "'");
                });
QZ_HOST_COMMAND("expect-record",
                "expect-record TEXT   a recorded engine call (audio, animator, particles, render, "
                "quality, unload, collect) containing TEXT since the previous expect-record",
                1, -1, [](CommandArgs& a) {
                    auto& record = En().record;
                    // Recorded calls have a cursor of their own, so matching a log line does not
                    // use up a recorded call, nor the other way round.
                    for (size_t i = a.host.recordCursor; i < record.size(); ++i)
                        if (record[i].find(a.rest) != std::string::npos) {
                            a.host.recordCursor = i + 1;
                            return;
                        }
                    // The listing starts at the same cursor as the search, so it shows only calls
                    // that could have matched, at most the last five of them.
                    throw ScriptError("no recorded call containing '" + a.rest +
                                      "' since the previous expect-record; found " +
                                      Latest(record, a.host.recordCursor));
                });
QZ_HOST_COMMAND("expect-no-record",
                "expect-no-record TEXT   no recorded engine call containing TEXT during the latest "
                "command that is not an expectation",
                1, -1, [](CommandArgs& a) {
                    auto& record = En().record;
                    // Searches from the action's mark rather than from recordCursor, so a call
                    // that expect-record has already matched still counts as found here.
                    for (size_t i = a.host.actionRecordMark; i < record.size(); ++i)
                        if (record[i].find(a.rest) != std::string::npos)
                            throw ScriptError("expected no recorded call containing '" + a.rest +
                                              "', found '" + record[i] + "'");
                });
QZ_HOST_COMMAND("expect-count", "expect-count NAME N   N active objects are named NAME", 2, 2,
                [](CommandArgs& a) {
                    int want = a.integer(1);
                    int got = 0;
                    // Unlike the name lookup of the other expectations, this counts only objects
                    // active in the hierarchy. An N of 0 therefore passes when the objects exist
                    // but are switched off, by themselves or by a parent.
                    En().ForEachObject([&](eng::Object& o) {
                        if (o.name == a.at(0) && o.activeInHierarchy()) ++got;
                    });
                    if (got != want)
                        throw ScriptError("expected " + std::to_string(want) +
                                          " active objects named " + a.at(0) + ", found " +
                                          std::to_string(got));
                });
QZ_HOST_COMMAND(
    "expect-self-active",
    "expect-self-active NAME   the object's own active flag is on, whatever its parents", 1, 1,
    [](CommandArgs& a) { ExpectSelf(a, true); });
QZ_HOST_COMMAND("expect-self-inactive",
                "expect-self-inactive NAME   the object's own active flag is off", 1, 1,
                [](CommandArgs& a) { ExpectSelf(a, false); });
QZ_HOST_COMMAND("expect-position",
                "expect-position NAME X Y Z [TOLERANCE]   the object stands there in world space, "
                "each axis within TOLERANCE (default 0.05)",
                4, 5, [](CommandArgs& a) {
                    eng::Vec3 want{static_cast<float>(a.number(1)), static_cast<float>(a.number(2)),
                                   static_cast<float>(a.number(3))};
                    // Index 4 follows NAME, X, Y and Z.
                    double tolerance = Tolerance(a, 4, 0.05);
                    eng::Vec3 got = Named(a.at(0)).transform.position();
                    // Each axis is tested alone, so the accepted region is a box and not a sphere:
                    // 0.04 off on all three axes passes at 0.05, although the straight distance is
                    // about 0.07.
                    for (int i = 0; i < 3; ++i)
                        if (std::fabs(got[i] - want[i]) > tolerance) {
                            std::ostringstream os;
                            os << "expected " << a.at(0) << " at " << Vec(want) << " within "
                               << tolerance << ", it is at " << Vec(got);
                            throw ScriptError(os.str());
                        }
                });
QZ_HOST_COMMAND("expect-yaw",
                "expect-yaw NAME DEGREES [TOLERANCE]   the object's world yaw, within TOLERANCE "
                "degrees (default 0.5)",
                2, 3, [](CommandArgs& a) {
                    double want = a.number(1);
                    double tolerance = Tolerance(a, 2, 0.5);
                    double got = Named(a.at(0)).transform.eulerAngles().y;
                    // Angles a turn apart are the same heading.
                    double off = std::remainder(got - want, 360.0);
                    // The remainder lies between -180 and 180. Wanting 359.8 and getting 0.1 gives
                    // a difference of -359.7, which becomes 0.3 and passes at the default 0.5. A
                    // tolerance of 180 or more accepts every heading.
                    if (std::fabs(off) > tolerance) {
                        std::ostringstream os;
                        os << "expected " << a.at(0) << " to face yaw " << want << " within "
                           << tolerance << ", it faces " << got;
                        throw ScriptError(os.str());
                    }
                });
QZ_HOST_COMMAND("expect-url-exact", "expect-url-exact TEXT   an opened URL is exactly TEXT", 1, -1,
                [](CommandArgs& a) {
                    // Takes all the opened addresses the trace holds, with no cursor: order does
                    // not matter, and the same address can satisfy this expectation repeatedly.
                    auto urls = En().trace.Texts(eng::TraceKind::Url);
                    for (auto& u : urls)
                        if (u == a.rest) return;
                    throw ScriptError("no URL is exactly '" + a.rest + "'; opened " +
                                      Latest(urls, 0));
                });

}  // namespace qzhost
