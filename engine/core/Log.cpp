/*
 * Sends log lines to standard error, when that is on, and to every attached sink, through one
 * process-wide state guarded by a mutex. Write copies that state under the lock and delivers after
 * releasing it, so a capture guards its own lines with a second mutex. Write prints text as given;
 * a value from outside has to go through EscapeForLog first.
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
// Built on first use, so logging also works from static initializers elsewhere.
LogState& State() {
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
        // The mutex is not recursive, so calling sinks while holding it would deadlock a sink that
        // logs or attaches another. The copy also keeps the loop below valid when the list changes
        // meanwhile.
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        console = s.console;
    }
    if (console) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    }
    for (auto* sink : sinks)
        sink->Write(line);
}

namespace {
// The length of the UTF-8 sequence at the start of `s` when it encodes a printable code point
// (not a C1 control), else 0.
std::size_t PrintableSequence(std::string_view s) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || s.size() < length) return 0;
    // Keeps the lead byte's payload bits: the mask is 0x1f, 0x0f or 0x07 for length 2, 3 or 4. For
    // e2 82 ac the code goes from 2 to 0x82 to 0x20ac, and the result is 3.
    char32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    bool shortest = length == 2 || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    bool valid = code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
    return shortest && valid && code >= 0xa0 ? length : 0;
}
} // namespace

std::string EscapeForLog(std::string_view text, std::size_t maxBytes) {
    // The limit counts input bytes; an escaped byte takes four characters of output. A cut inside
    // a sequence leaves its first bytes to be escaped: "a" plus e2 82 ac, cut at 2, gives a\xe2...
    // (4 characters).
    std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size();) {
        auto u = static_cast<unsigned char>(shown[i]);
        if (u >= 0x20 && u < 0x7f) {
            out += shown[i++];
        } else if (std::size_t n = u >= 0x80 ? PrintableSequence(shown.substr(i)) : 0) {
            out.append(shown.substr(i, n));
            i += n;
        } else {
            out += fmt::format("\\x{:02x}", u);
            ++i;
        }
    }
    if (text.size() > maxBytes) out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Removes every entry for this sink, so one call undoes repeated AddSink calls; an unknown
    // sink changes nothing.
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
    // Takes no lock here, because Count locks the same mutex.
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
