#pragma once
// HTTP(S) client on one worker thread (libcurl multi interface). The game calls it from the
// main thread only: requests are handed to the worker, and finished transfers come back
// through a queue that pump() drains on the main thread. Nothing of a request's result is
// visible before the pump that delivers it, so game code never sees a result change between
// two reads in one frame.
//
// TLS verification is always on; HttpOptions::caFile adds certificates to the trusted set.
// Redirects are not followed and only http/https addresses are accepted.
//
// Lifetime: one client per engine (see installHttp()); its destructor aborts what is still
// in flight, without callbacks, and joins the worker.
//
// Cost: a request's address, headers and body are copied into a kept request slot (its texts
// keep their room from one request to the next), and slots travel to the worker and back in
// kept lists, so once the client has warmed up a request allocates nothing on the main thread
// (a callback that fits std::function's own room included).

#include "platform/http/HttpTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // With a callback the request is released right after the callback ran; without one its
    // result stays readable through result() until release().
    // The address, headers, body and options are copied: nothing of the caller's is kept.
    HttpRequestId post(std::string_view url, const std::vector<HttpHeader>& headers, std::string_view body,
                       HttpCallback callback = {}, const HttpOptions& options = HttpOptions::fromSettings());
    HttpRequestId get(std::string_view url, const std::vector<HttpHeader>& headers = {}, HttpCallback callback = {},
                      const HttpOptions& options = HttpOptions::fromSettings());

    // Ends a request that has not finished yet; it then finishes as Aborted.
    void abort(HttpRequestId id);
    // Forgets a request; one still in flight is aborted first and delivers nothing.
    void release(HttpRequestId id);

    HttpState state(HttpRequestId id) const;
    // The result of a Done request, else nullptr. Valid until release() or the next pump().
    const HttpResult* result(HttpRequestId id) const;

    // Main thread, once per frame: takes the finished transfers, marks them Done and runs
    // their callbacks. Returns how many were delivered.
    size_t pump();

    // Requests issued and not yet released.
    size_t tracked() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;

    HttpRequestId submit(bool isPost, std::string_view url, const std::vector<HttpHeader>& headers,
                         std::string_view body, HttpCallback callback, const HttpOptions& options);
};

class Engine;

// Makes the engine's client (an engine service, freed with the engine) and the FrameStart
// hook that pumps it each frame; returns the existing one when already installed.
HttpClient& installHttp(Engine& engine);

// The client installed by setCurrentHttpClient, else the current engine's (installed on
// first use), else a process-wide one that nothing pumps but its caller.
HttpClient& httpClient();
// Installs `c` for code that runs without an engine; nullptr goes back to the default.
void setCurrentHttpClient(HttpClient* c);

}  // namespace engine
