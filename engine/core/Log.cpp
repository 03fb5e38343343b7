/*
 * Passes each log line to stderr, if the console is on, and then to the registered sinks in the
 * order they were added. The sink list and console switch are shared by the whole process under
 * one mutex. A capture is a sink that registers itself for its own lifetime and keeps the lines it
 * receives, under a separate mutex, for later queries.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool console = true;
};
LogState& State() {
    // Built on first use, so logging from another file's static initialiser works too.
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    auto& s = State();
    std::vector<LogSink*> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that the sinks run without the lock; a sink that logs or changes the list from
        // its own Write would otherwise deadlock.
        sinks = s.sinks;
        console = s.console;
    }
    if (console) {
        // The precision bounds the read, since a string_view need not end in a null.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    }
    for (auto* sink : sinks)
        sink->Write(line);
}

void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Drops every entry for this sink, so one added twice goes completely; an unknown sink changes
    // nothing.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

LogCapture::LogCapture() {
    Log::AddSink(this);
}
LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

void LogCapture::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_)
        out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    // Count takes the lock itself, so none is held here.
    return Count(text) > 0;
}

bool LogCapture::ContainsPart(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace engine
