/*
 * Passes each log line to the sinks attached to a Log, and picks which Log is current. Every line,
 * fault() included, goes through Log::write, which hands one record to the sinks in the order they
 * were added. log() falls back to a console log made on first use, so logging works before
 * setCurrentLog is called.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Statics.h"

namespace engine {

void ConsoleSink::write(const LogRecord& record) {
    switch (record.channel) {
    case LogChannel::Debug:
        std::fprintf(stdout, "%s\n", record.text.c_str());
        break;
    case LogChannel::Error:
        std::fprintf(stderr, "[error] %s\n", record.text.c_str());
        break;
    case LogChannel::Fault:
        std::fprintf(stderr, "[fault] %s\n", record.text.c_str());
        break;
    }
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(const LogRecord& record) {
    // A failed fopen leaves the handle null: lines are then dropped here and ok() reports it.
    if (!file_) return;
    const char* tag = record.channel == LogChannel::Debug ? "debug" : record.channel == LogChannel::Error ? "error" : "fault";
    std::fprintf(file_, "[%s] %s\n", tag, record.text.c_str());
    // Flushed per line, so that lines already written are not lost in the stdio buffer if the
    // process dies.
    std::fflush(file_);
}

void CapturingSink::write(const LogRecord& record) { records_.push_back(record); }

std::vector<std::string> CapturingSink::lines(LogChannel channel) const {
    std::vector<std::string> out;
    for (const auto& r : records_)
        if (r.channel == channel) out.push_back(r.text);
    return out;
}

bool CapturingSink::contains(LogChannel channel, std::string_view fragment) const {
    return count(channel, fragment) > 0;
}

size_t CapturingSink::count(LogChannel channel, std::string_view fragment) const {
    size_t n = 0;
    // The default empty fragment is found in any text, so count(channel) counts the whole channel.
    for (const auto& r : records_)
        if (r.channel == channel && r.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::fault(std::string_view origin, std::string_view what) {
    std::string line;
    line.reserve(origin.size() + what.size() + 2);
    line.append(origin).append(": ").append(what);
    write(LogChannel::Fault, line);
}

void Log::write(LogChannel channel, std::string_view text) {
    // The list is copied under the lock and written with it released, so a sink may add or remove
    // sinks without deadlocking on the mutex. The shared pointers keep a sink alive through this
    // write even if it is removed meanwhile.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(mutex_);
        sinks = sinks_;
    }
    LogRecord record{channel, std::string(text)};
    for (auto& s : sinks) s->write(record);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::clearSinks() {
    std::lock_guard lock(mutex_);
    sinks_.clear();
}

std::string describeCurrentException() {
    try {
        // Rethrows the exception in flight to learn its type; with none being handled, a bare
        // throw ends the process through std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

namespace {
Log& defaultLog() {
    static Log* l = [] {
        auto* made = new Log();  // never freed: outlives static destructors that may log
        made->addSink(std::make_shared<ConsoleSink>());
        return made;
    }();
    return *l;
}
// Not owned: whoever installs a Log must reset this before destroying it.
Log* g_current = nullptr;
[[maybe_unused]] const bool kResetRegistered = [] {
    Statics::registerReset([] { Log::developerLogOn = false; });
    return true;
}();
}  // namespace

Log& log() { return g_current ? *g_current : defaultLog(); }
void setCurrentLog(Log* l) { g_current = l; }

}  // namespace engine
