#pragma once
// Value types of the HTTP client layer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Final kind of a finished request. Success is a 2xx or 304 status; HttpError any other
// status; ConnectionError covers name look-up, connect, TLS and transfer failures.
enum class HttpOutcome { Success, HttpError, ConnectionError, Timeout, Aborted };

// Waiting: handed to the worker, not started yet. Running: on the wire. Done: its result is
// on the main thread. Unknown: never issued, or released.
enum class HttpState { Waiting, Running, Done, Unknown };

// Ids are never reused within one client, so a stale id reads as Unknown, never as another
// request.
struct HttpRequestId {
    uint64_t value = 0;
    bool valid() const { return value != 0; }
    friend bool operator==(HttpRequestId, HttpRequestId) = default;
};

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Aborted;
    long status = 0;        // the HTTP status when one was received, else 0
    std::string body;       // the response body (also for an HttpError)
    std::string stateText;  // the final state in words, for error lines: "HttpError 500", "Timeout: ..."
    bool succeeded() const { return outcome == HttpOutcome::Success; }
};

struct HttpOptions {
    double connectTimeoutS = 10.0;
    double totalTimeoutS = 30.0;
    std::string caFile;                       // extra trusted certificates (PEM); empty: system only
    size_t maxResponseBytes = 16u << 20;      // a larger answer ends as ConnectionError

    // From "net.connect_timeout_s", "net.total_timeout_s" and "net.ca_file".
    static HttpOptions fromSettings();
    // The same settings read into this object; a kept object's file name keeps its room, so a
    // sender that reads them before each request allocates nothing for it.
    void readSettings();
};

// Runs on the main thread, inside HttpClient::pump().
using HttpCallback = std::function<void(const HttpResult&)>;

const char* toText(HttpOutcome outcome);

}  // namespace engine
