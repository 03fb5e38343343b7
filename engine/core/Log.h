#pragma once
// The engine's diagnostic log. Every line goes to every attached sink; tests attach a LogCapture.
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    template <class... A> static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, std::string_view text);
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Lines go to standard error unless turned off (tests and quiet runs).
    static void SetConsole(bool on);
};

// A value that came from outside (a server, a file, the command line) as a log line may show it:
// control characters (line breaks, ESC, C1 codes) and bytes that are not UTF-8 become \xNN, so
// the value can neither start a line of its own nor drive the terminal; cut after maxBytes with
// "... (N characters)".
std::string EscapeForLog(std::string_view text, std::size_t maxBytes = 512);

// Collects log lines while it lives; the tests read them back.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogLine& line) override;
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;     // a line equal to text
    bool ContainsPart(std::string_view text) const; // a line containing text
    int Count(std::string_view text) const;         // lines equal to text
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace engine
