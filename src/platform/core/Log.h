#pragma once
// Process logs. Three channels:
//   debug  - developer lines
//   error  - error lines: the developer log's and the engine's own (a missing template ...)
//   fault  - the always-on error sink: escaped exceptions, failed steps, broken files.
// The developer log is the game's one switchable log: every subsystem writes its developer lines
// through developer() and developerError(), which reach the sinks only while the switch
// Log::developerLogOn is on. The game's own switch (StaticSet::IsLog) is that flag, so no
// subsystem keeps a switch or a route of its own.
// Sinks are attached to the current Log; tests attach a CapturingSink.
// Lifetime: the Log outlives every sink it holds (shared ownership).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogChannel { Debug, Error, Fault };

struct LogRecord {
    LogChannel channel;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

// Writes debug lines to stdout and error/fault lines to stderr.
class ConsoleSink final : public LogSink {
public:
    void write(const LogRecord& record) override;
};

// Appends every line to a UTF-8 text file.
class FileSink final : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    void write(const LogRecord& record) override;
    bool ok() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Keeps every record; tests read them back.
class CapturingSink final : public LogSink {
public:
    void write(const LogRecord& record) override;
    const std::vector<LogRecord>& records() const { return records_; }
    std::vector<std::string> lines(LogChannel channel) const;
    bool contains(LogChannel channel, std::string_view fragment) const;
    size_t count(LogChannel channel, std::string_view fragment = {}) const;
    void clear() { records_.clear(); }

private:
    std::vector<LogRecord> records_;
};

class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // The developer log's switch: off at start and with every statics reset; read at every line.
    // Main thread only, like every writer of developer lines.
    static inline bool developerLogOn = false;
    void developer(std::string_view text) {
        if (developerLogOn) write(LogChannel::Debug, text);
    }
    void developerError(std::string_view text) {
        if (developerLogOn) write(LogChannel::Error, text);
    }

    // Unswitched lines: the engine's own errors, and answers the user asked for (the console).
    void debug(std::string_view text) { write(LogChannel::Debug, text); }
    void error(std::string_view text) { write(LogChannel::Error, text); }
    // Always-on: `origin` names where the failure happened ("Update of StartLoader").
    void fault(std::string_view origin, std::string_view what);

    void write(LogChannel channel, std::string_view text);

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);
    void clearSinks();

private:
    // Sinks may be written from the HTTP worker's completion path only via the
    // main thread, but a mutex keeps a stray background write from tearing lines.
    std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// The text of the exception being handled (call inside a catch block): what() of a
// std::exception, else "unknown exception".
std::string describeCurrentException();

// The log of the running engine (a console log before any engine exists).
Log& log();
// Installs `l` as the current log; nullptr restores the process default.
void setCurrentLog(Log* l);

}  // namespace engine
