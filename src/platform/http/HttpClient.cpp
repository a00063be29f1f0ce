#include "platform/http/HttpClient.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace engine {

namespace {

void globalInitOnce() {
    static std::once_flag once;
    // Never cleaned up: other process-wide users of libcurl may outlive any one client.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long toMillis(double seconds) {
    // libcurl reads 0 as "no limit"; a request must never wait forever, so 1 ms is the floor.
    if (!(seconds > 0.001)) return 1;
    if (seconds > 86400.0) return 86400L * 1000L;
    return static_cast<long>(std::lround(seconds * 1000.0));
}

bool isSuccessStatus(long status) { return (status >= 200 && status <= 299) || status == 304; }

struct Transfer {
    uint64_t id = 0;
    bool isPost = false;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    HttpOptions options;
    std::shared_ptr<std::atomic<bool>> started;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string response;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.size() + n > t->options.maxResponseBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->response.append(data, n);
    return n;
}

// Adds the configured certificates to the ones libcurl already loaded, so a test or a
// private server can be trusted without dropping the system's authorities.
CURLcode onSslContext(CURL*, void* sslContext, void* user) {
    auto* t = static_cast<Transfer*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (!store || X509_STORE_load_file(store, t->options.caFile.c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// Fills the easy handle; false with a reason when libcurl refuses an option.
bool configure(Transfer& t, std::string& why) {
    t.easy = curl_easy_init();
    if (!t.easy) {
        why = "cannot make a transfer";
        return false;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    if (curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()) != CURLE_OK) {
        why = "bad address";
        return false;
    }
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Loopback is never sent through a proxy named in the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.options.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t);
        if (curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, onSslContext) != CURLE_OK) {
            // A TLS back end without context access: trust the file alone.
            curl_easy_setopt(e, CURLOPT_CAINFO, t.options.caFile.c_str());
        }
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(t.options.connectTimeoutS));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(t.options.totalTimeoutS));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    for (const auto& h : t.headers) {
        const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    if (t.isPost) {
        // The peers answer at once; waiting for "100 Continue" would only add a round trip.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return true;
}

HttpResult classify(Transfer& t, CURLcode code) {
    HttpResult r;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    const std::string detail = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    if (code == CURLE_OK) {
        r.body = std::move(t.response);
        if (isSuccessStatus(status)) {
            r.outcome = HttpOutcome::Success;
            r.stateText = fmt::format("Success {}", status);
        } else {
            r.outcome = HttpOutcome::HttpError;
            r.stateText = fmt::format("HttpError {}", status);
        }
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.outcome = HttpOutcome::Timeout;
        r.stateText = fmt::format("Timeout: {}", detail);
    } else if (t.tooLarge) {
        r.outcome = HttpOutcome::ConnectionError;
        r.stateText = fmt::format("ConnectionError: answer larger than {} bytes", t.options.maxResponseBytes);
    } else {
        r.outcome = HttpOutcome::ConnectionError;
        r.stateText = fmt::format("ConnectionError: {}", detail);
    }
    return r;
}

HttpResult aborted() {
    HttpResult r;
    r.outcome = HttpOutcome::Aborted;
    r.stateText = "Aborted";
    return r;
}

}  // namespace

struct HttpClient::Impl {
    struct Entry {
        HttpCallback callback;
        std::shared_ptr<std::atomic<bool>> started;
        bool done = false;
        HttpResult result;
    };

    // Main thread only.
    std::unordered_map<uint64_t, Entry> entries;
    uint64_t nextId = 1;

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> submissions;
    std::vector<uint64_t> aborts;
    std::vector<std::pair<uint64_t, HttpResult>> completions;
    bool stop = false;

    CURLM* multi = nullptr;
    std::thread worker;

    void wake() { curl_multi_wakeup(multi); }
    void run();
    void complete(uint64_t id, HttpResult r) {
        std::lock_guard lock(mutex);
        completions.emplace_back(id, std::move(r));
    }
};

void HttpClient::Impl::run() {
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> live;
    auto finish = [&](uint64_t id, HttpResult r) {
        auto it = live.find(id);
        if (it == live.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        live.erase(it);
        complete(id, std::move(r));
    };

    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        std::vector<uint64_t> ended;
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            added.swap(submissions);
            ended.swap(aborts);
        }
        for (auto& t : added) {
            std::string why;
            const uint64_t id = t->id;
            if (!configure(*t, why) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                HttpResult r;
                r.outcome = HttpOutcome::ConnectionError;
                r.stateText = fmt::format("ConnectionError: {}", why.empty() ? "cannot start the transfer" : why);
                complete(id, std::move(r));
                continue;
            }
            t->started->store(true);
            live.emplace(id, std::move(t));
        }
        for (uint64_t id : ended) finish(id, aborted());

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            finish(t->id, classify(*t, msg->data.result));
        }
        // Woken early by a new request, an abort or the stop.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : live) curl_multi_remove_handle(multi, t->easy);
    live.clear();
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    globalInitOnce();
    impl_->multi = curl_multi_init();
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->wake();
    impl_->worker.join();
    impl_->submissions.clear();
    curl_multi_cleanup(impl_->multi);
}

HttpRequestId HttpClient::submit(bool isPost, std::string url, std::vector<HttpHeader> headers, std::string body,
                                 HttpCallback callback, HttpOptions options) {
    const uint64_t id = impl_->nextId++;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->isPost = isPost;
    t->url = std::move(url);
    t->headers = std::move(headers);
    t->body = std::move(body);
    t->options = std::move(options);
    t->started = std::make_shared<std::atomic<bool>>(false);

    Impl::Entry entry;
    entry.callback = std::move(callback);
    entry.started = t->started;
    impl_->entries.emplace(id, std::move(entry));
    {
        std::lock_guard lock(impl_->mutex);
        impl_->submissions.push_back(std::move(t));
    }
    impl_->wake();
    return HttpRequestId{id};
}

HttpRequestId HttpClient::post(std::string url, std::vector<HttpHeader> headers, std::string body,
                               HttpCallback callback, HttpOptions options) {
    return submit(true, std::move(url), std::move(headers), std::move(body), std::move(callback), std::move(options));
}

HttpRequestId HttpClient::get(std::string url, std::vector<HttpHeader> headers, HttpCallback callback,
                              HttpOptions options) {
    return submit(false, std::move(url), std::move(headers), {}, std::move(callback), std::move(options));
}

void HttpClient::abort(HttpRequestId id) {
    auto it = impl_->entries.find(id.value);
    if (it == impl_->entries.end() || it->second.done) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->aborts.push_back(id.value);
    }
    impl_->wake();
}

void HttpClient::release(HttpRequestId id) {
    abort(id);
    impl_->entries.erase(id.value);
}

HttpState HttpClient::state(HttpRequestId id) const {
    auto it = impl_->entries.find(id.value);
    if (it == impl_->entries.end()) return HttpState::Unknown;
    if (it->second.done) return HttpState::Done;
    return it->second.started->load() ? HttpState::Running : HttpState::Waiting;
}

const HttpResult* HttpClient::result(HttpRequestId id) const {
    auto it = impl_->entries.find(id.value);
    if (it == impl_->entries.end() || !it->second.done) return nullptr;
    return &it->second.result;
}

size_t HttpClient::pump() {
    std::vector<std::pair<uint64_t, HttpResult>> finished;
    {
        std::lock_guard lock(impl_->mutex);
        finished.swap(impl_->completions);
    }
    size_t delivered = 0;
    for (auto& [id, result] : finished) {
        auto it = impl_->entries.find(id);
        if (it == impl_->entries.end()) continue;  // released while in flight
        ++delivered;
        if (!it->second.callback) {
            it->second.done = true;
            it->second.result = std::move(result);
            continue;
        }
        // Taken out first: the callback may issue or release requests.
        HttpCallback callback = std::move(it->second.callback);
        impl_->entries.erase(it);
        try {
            callback(result);
        } catch (...) {
            log().fault("HttpClient callback", describeCurrentException());
        }
    }
    return delivered;
}

size_t HttpClient::tracked() const { return impl_->entries.size(); }

namespace {
HttpClient* g_current = nullptr;
}  // namespace

HttpClient& installHttp(Engine& engine) {
    if (auto* existing = engine.findService<HttpClient>()) return *existing;
    HttpClient& client = engine.addService<HttpClient>();
    // Hooks are removed before services are freed, so the reference outlives the hook.
    engine.addFrameHook(FramePhase::FrameStart, [&client] { client.pump(); });
    return client;
}

HttpClient& httpClient() {
    if (g_current) return *g_current;
    if (Engine::hasCurrent()) return installHttp(Engine::current());
    static HttpClient fallback;
    return fallback;
}

void setCurrentHttpClient(HttpClient* c) { g_current = c; }

}  // namespace engine
