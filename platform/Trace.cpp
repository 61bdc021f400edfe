/*
 * Keeps a run's timeline as stamped entries in memory and answers text queries over it. The free
 * log functions all pass through Emit, which picks the running engine's trace or, when no engine
 * runs, standard error.
 */
#include "platform/Trace.h"

#include <cstdio>

#include "platform/Engine.h"

namespace eng {

const char* TraceKindName(TraceKind k) {
    switch (k) {
        case TraceKind::Log:
            return "log";
        case TraceKind::Warning:
            return "warning";
        case TraceKind::Error:
            return "error";
        case TraceKind::Scene:
            return "scene";
        case TraceKind::Event:
            return "event";
        case TraceKind::Pref:
            return "pref";
        case TraceKind::Save:
            return "save";
        case TraceKind::Url:
            return "url";
        case TraceKind::Quit:
            return "quit";
        case TraceKind::Ad:
            return "ad";
    }
    return "?";
}

void Trace::Add(TraceKind kind, std::string text) {
    // Without a clock the entry is stamped 0.
    entries_.push_back({clock_ ? clock_() : 0.0, kind, std::move(text)});
    // The sink gets a reference into entries_, good only until the next Add or Clear, so a sink
    // that keeps an entry must copy it.
    if (sink) sink(entries_.back());
}

std::vector<std::string> Trace::Texts(TraceKind kind) const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.kind == kind) out.push_back(e.text);
    return out;
}

bool Trace::Contains(TraceKind kind, const std::string& text) const {
    return Count(kind, text) > 0;
}

int Trace::Count(TraceKind kind, const std::string& text) const {
    int n = 0;
    // An entry counts once however often the text occurs in it, and an empty text matches every
    // entry of the kind.
    for (auto& e : entries_)
        if (e.kind == kind && e.text.find(text) != std::string::npos) ++n;
    return n;
}

static void Emit(TraceKind k, const std::string& text) {
    if (Engine::Running())
        E().trace.Add(k, text);
    else
        std::fprintf(stderr, "[%s] %s\n", TraceKindName(k), text.c_str());
}

void Log(const std::string& text) {
    Emit(TraceKind::Log, text);
}
void LogWarning(const std::string& text) {
    Emit(TraceKind::Warning, text);
}
void LogError(const std::string& text) {
    Emit(TraceKind::Error, text);
}

}  // namespace eng
