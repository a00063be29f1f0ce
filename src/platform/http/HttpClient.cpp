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
#include <stdexcept>
#include <thread>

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

// One request slot. The main thread fills the request half and hands the slot to the worker;
// the worker owns the transfer half until it hands the slot back with its completion. A slot
// is used again only after that, so its texts keep their room and a warm request allocates
// nothing on the main thread.
struct Transfer {
    // The request (written by the main thread before the hand-off, read by the worker).
    uint64_t id = 0;
    bool isPost = false;
    std::string url;
    std::vector<HttpHeader> headers;  // the first headerCount are this request's
    size_t headerCount = 0;
    std::string body;
    HttpOptions options;
    std::atomic<bool> started{false};

    // The transfer (worker only, between the hand-off and the completion).
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string response;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The request's life on the main thread.
    bool inUse = false;     // issued, its completion not yet taken back
    bool tracked = false;   // issued and not released (what tracked() counts)
    bool done = false;      // its result is here (requests without a callback)
    HttpCallback callback;
    HttpResult result;

    // What the worker made for the last transfer, freed before the slot goes back.
    void endTransfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
        easy = nullptr;
        headerList = nullptr;
    }
    ~Transfer() { endTransfer(); }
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
    for (size_t i = 0; i < t.headerCount; ++i) {
        const HttpHeader& h = t.headers[i];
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
    // An id names its slot in its low bits and carries a serial above them, so ids are never
    // reused while slots are.
    static constexpr int kSlotBits = 24;
    static constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;
    // Room every list that changes hands between the threads takes at the start, so the first
    // requests in flight at once allocate no list.
    static constexpr size_t kListRoom = 16;

    // Main thread only. Slots are never freed before the client: the worker holds them by address.
    std::vector<std::unique_ptr<Transfer>> slots;
    std::vector<uint32_t> freeSlots;
    uint64_t nextSerial = 1;
    size_t trackedCount = 0;
    std::vector<std::pair<uint64_t, HttpResult>> spareCompletions;  // a kept list for pump()

    // Shared with the worker, under `mutex`. The lists change hands by swapping with kept lists
    // of the other side, so neither side grows one again once both have room.
    std::mutex mutex;
    std::vector<Transfer*> submissions;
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

    // The slot of a request issued and not yet handed back, else nullptr.
    Transfer* find(uint64_t id) const {
        const uint64_t index = id & kSlotMask;
        if (index >= slots.size()) return nullptr;
        Transfer* t = slots[index].get();
        return t->inUse && t->id == id ? t : nullptr;
    }
    Transfer& acquire() {
        if (freeSlots.empty()) {
            if (slots.size() > kSlotMask) throw std::length_error("HttpClient: too many requests at once");
            freeSlots.push_back(static_cast<uint32_t>(slots.size()));
            slots.push_back(std::make_unique<Transfer>());
        }
        Transfer& t = *slots[freeSlots.back()];
        t.id = (nextSerial++ << kSlotBits) | freeSlots.back();
        freeSlots.pop_back();
        return t;
    }
    // Back to the free list: the worker is done with it (its completion came back).
    void recycle(Transfer& t) {
        t.inUse = false;
        t.done = false;
        t.callback = nullptr;
        t.result = HttpResult{};
        freeSlots.push_back(static_cast<uint32_t>(t.id & kSlotMask));
    }
    void untrack(Transfer& t) {
        if (!t.tracked) return;
        t.tracked = false;
        --trackedCount;
    }
};

void HttpClient::Impl::run() {
    std::vector<Transfer*> live;
    std::vector<Transfer*> added;
    std::vector<uint64_t> ended;
    live.reserve(kListRoom);
    added.reserve(kListRoom);
    ended.reserve(kListRoom);
    auto finish = [&](uint64_t id, HttpResult r) {
        auto it = std::find_if(live.begin(), live.end(), [id](const Transfer* t) { return t->id == id; });
        if (it == live.end()) return;
        Transfer* t = *it;
        live.erase(it);
        curl_multi_remove_handle(multi, t->easy);
        t->endTransfer();
        complete(id, std::move(r));
    };

    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stop) break;
            // Only a list that holds something changes hands: swapping empty lists each turn
            // would hand the client whichever one had never been grown, at a moment set by the
            // worker's timing.
            if (!submissions.empty()) added.swap(submissions);
            if (!aborts.empty()) ended.swap(aborts);
        }
        for (Transfer* t : added) {
            std::string why;
            const uint64_t id = t->id;
            t->response.clear();
            t->tooLarge = false;
            t->errorBuffer[0] = '\0';
            if (!configure(*t, why) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                t->endTransfer();
                HttpResult r;
                r.outcome = HttpOutcome::ConnectionError;
                r.stateText = fmt::format("ConnectionError: {}", why.empty() ? "cannot start the transfer" : why);
                complete(id, std::move(r));
                continue;
            }
            t->started.store(true);
            live.push_back(t);
        }
        added.clear();
        for (uint64_t id : ended) finish(id, aborted());
        ended.clear();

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
    for (Transfer* t : live) curl_multi_remove_handle(multi, t->easy);
    live.clear();
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    impl_->submissions.reserve(Impl::kListRoom);
    impl_->aborts.reserve(Impl::kListRoom);
    impl_->completions.reserve(Impl::kListRoom);
    impl_->spareCompletions.reserve(Impl::kListRoom);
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
    impl_->slots.clear();  // their transfers are out of the multi handle: the worker took them out
    curl_multi_cleanup(impl_->multi);
}

HttpRequestId HttpClient::submit(bool isPost, std::string_view url, const std::vector<HttpHeader>& headers,
                                 std::string_view body, HttpCallback callback, const HttpOptions& options) {
    Transfer& t = impl_->acquire();
    t.isPost = isPost;
    t.url.assign(url);
    // Never shrunk, so the kept headers keep their texts' room.
    if (t.headers.size() < headers.size()) t.headers.resize(headers.size());
    for (size_t i = 0; i < headers.size(); ++i) {
        t.headers[i].name.assign(headers[i].name);
        t.headers[i].value.assign(headers[i].value);
    }
    t.headerCount = headers.size();
    t.body.assign(body);
    t.options = options;
    t.started.store(false);
    t.inUse = true;
    t.tracked = true;
    t.done = false;
    t.callback = std::move(callback);
    ++impl_->trackedCount;
    const uint64_t id = t.id;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->submissions.push_back(&t);
    }
    impl_->wake();
    return HttpRequestId{id};
}

HttpRequestId HttpClient::post(std::string_view url, const std::vector<HttpHeader>& headers, std::string_view body,
                               HttpCallback callback, const HttpOptions& options) {
    return submit(true, url, headers, body, std::move(callback), options);
}

HttpRequestId HttpClient::get(std::string_view url, const std::vector<HttpHeader>& headers, HttpCallback callback,
                              const HttpOptions& options) {
    return submit(false, url, headers, {}, std::move(callback), options);
}

void HttpClient::abort(HttpRequestId id) {
    Transfer* t = impl_->find(id.value);
    if (!t || !t->tracked || t->done) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->aborts.push_back(id.value);
    }
    impl_->wake();
}

void HttpClient::release(HttpRequestId id) {
    Transfer* t = impl_->find(id.value);
    if (!t || !t->tracked) return;
    abort(id);
    impl_->untrack(*t);
    t->callback = nullptr;
    // A finished request's slot is free at once; one in flight waits for its completion.
    if (t->done) impl_->recycle(*t);
}

HttpState HttpClient::state(HttpRequestId id) const {
    const Transfer* t = impl_->find(id.value);
    if (!t || !t->tracked) return HttpState::Unknown;
    if (t->done) return HttpState::Done;
    return t->started.load() ? HttpState::Running : HttpState::Waiting;
}

const HttpResult* HttpClient::result(HttpRequestId id) const {
    const Transfer* t = impl_->find(id.value);
    if (!t || !t->tracked || !t->done) return nullptr;
    return &t->result;
}

size_t HttpClient::pump() {
    // The kept list goes to the worker's side and the finished ones come back in it; taken out
    // of the client while it runs, so a callback that pumps again is safe.
    std::vector<std::pair<uint64_t, HttpResult>> finished;
    finished.swap(impl_->spareCompletions);
    {
        std::lock_guard lock(impl_->mutex);
        finished.swap(impl_->completions);
    }
    size_t delivered = 0;
    for (auto& [id, result] : finished) {
        Transfer* t = impl_->find(id);
        if (!t) continue;
        if (!t->tracked) {  // released while in flight: only its slot is left to free
            impl_->recycle(*t);
            continue;
        }
        ++delivered;
        if (!t->callback) {
            t->done = true;
            t->result = std::move(result);
            continue;
        }
        // Taken out first: the callback may issue or release requests, and may get this slot.
        HttpCallback callback = std::move(t->callback);
        impl_->untrack(*t);
        impl_->recycle(*t);
        try {
            callback(result);
        } catch (...) {
            log().fault("HttpClient callback", describeCurrentException());
        }
    }
    finished.clear();
    if (finished.capacity() > impl_->spareCompletions.capacity()) finished.swap(impl_->spareCompletions);
    return delivered;
}

size_t HttpClient::tracked() const { return impl_->trackedCount; }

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
