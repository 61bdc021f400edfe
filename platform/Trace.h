#pragma once
// The run's timeline: log lines, errors, scene changes, analytics events, preference writes,
// saves, opened URLs, quit, ad calls. Captured in memory for tests; the host prints it.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class TraceKind { Log, Warning, Error, Scene, Event, Pref, Save, Url, Quit, Ad };
const char* TraceKindName(TraceKind k);

struct TraceEntry {
    double realTime = 0;
    TraceKind kind = TraceKind::Log;
    std::string text;
};

class Trace {
  public:
    void Add(TraceKind kind, std::string text);
    const std::vector<TraceEntry>& entries() const { return entries_; }
    // Texts of one kind, in order.
    std::vector<std::string> Texts(TraceKind kind) const;
    // True when an entry of this kind contains the text.
    bool Contains(TraceKind kind, const std::string& text) const;
    int Count(TraceKind kind, const std::string& text) const;
    void Clear() { entries_.clear(); }
    std::function<void(const TraceEntry&)> sink;  // called for every entry as it is added

  private:
    friend class Engine;
    std::vector<TraceEntry> entries_;
    std::function<double()> clock_;
};

// Logging into the running engine's trace.
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

}  // namespace eng
