// The HTTP client against a real HTTPS peer on loopback with a throw-away certificate.
#include "gameserver/SelfSignedCert.h"
#include "gameserver/TempDir.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/http/HttpClient.h"
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A loopback port that nothing listens on: bound, read back, then closed.
int unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the kernel to pick a free one; getsockname then reads back
    // its choice.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    // Still 0 if bind or getsockname failed.
    return port;
}

// Gives each test its own certificate, HTTPS server and listening thread. Tests start requests
// against url() and drive them with finish(); TearDown wakes any parked handler before it stops
// the server and joins the thread.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp early, but gtest still runs TearDown, which is why that one
        // checks server_ and joinable().
        ASSERT_TRUE(dir_.ok());
        std::string why;
        ASSERT_TRUE(duvuzev::MakeSelfSignedCert(dir_.path(), cert_, why)) << why;
        // The certificate files must exist by now, because the constructor loads them; is_valid()
        // tells whether that worked.
        server_ = std::make_unique<httplib::SSLServer>(cert_.certFile.c_str(), cert_.keyFile.c_str());
        ASSERT_TRUE(server_->is_valid());
        // One request per connection, so no server worker stays busy with an idle connection.
        server_->set_keep_alive_max_count(1);
        server_->Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Header and body come back in one string, so a single comparison checks that both
            // arrived.
            res.set_content(req.get_header_value("X-Test") + "|" + req.body, "text/plain");
        });
        server_->Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // HTTP allows no body with 204 and 304.
            if (res.status != 304 && res.status != 204) res.set_content("status body", "text/plain");
        });
        server_->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server_->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until TearDown sets stopping_, or for 5 s at most. The wait
            // gives up the mutex meanwhile, and the predicate covers spurious wake-ups and a stop
            // that came before the wait began.
            std::unique_lock lock(mutex_);
            stopped_.wait_for(lock, 5s, [&] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        // Binding here rather than on the thread makes the port known before any request address
        // is built.
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until stop(), so it needs its own thread. The thread holds a
        // raw pointer: server_ must stay alive until the join in TearDown.
        thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
        // Waits 5 s at most: 500 turns of 10 ms.
        for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(server_->is_running());

        // The self-signed certificate acts as its own authority, so verification can stay on and
        // still pass.
        options_.caFile = cert_.certFile;
        options_.connectTimeoutS = 2.0;
        options_.totalTimeoutS = 5.0;
    }

    void TearDown() override {
        {
            // The flag changes under the mutex so that a handler between testing it and going to
            // sleep cannot miss the notification.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        // Handlers are woken first, since the listening thread waits for its workers on the way
        // out; a parked one would hold up the join for the rest of its 5 s.
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

    // Pumps as the frame loop would, with a bound so a broken client cannot hang the test.
    const HttpResult* finish(HttpClient& client, HttpRequestId id) {
        // 2000 turns of 5 ms make at least 10 s, twice the total timeout set in SetUp, so a
        // request can time out by itself before this gives up. Callers check the pointer for null
        // and read it before they release the id.
        for (int i = 0; i < 2000 && client.state(id) != HttpState::Done; ++i) {
            client.pump();
            std::this_thread::sleep_for(5ms);
        }
        return client.result(id);
    }

    // Declared first, so destroyed last, after the server that uses the files made under it.
    duvuzev::TempDir dir_;
    duvuzev::CertFiles cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    HttpOptions options_;
    // Guards stopping_, which the test thread writes and the /slow handler reads.
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

TEST_F(HttpClientTest, GetDeliversOnlyThroughPump) {
    HttpClient client;
    const auto id = client.get(url("/ok"), {}, {}, options_);
    // Nothing has pumped yet, so even an answer the worker already holds must not show.
    EXPECT_NE(client.state(id), HttpState::Done);
    EXPECT_EQ(client.result(id), nullptr);
    const HttpResult* r = finish(client, id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, HttpOutcome::Success);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello");
    client.release(id);
    EXPECT_EQ(client.state(id), HttpState::Unknown);
    EXPECT_EQ(client.tracked(), 0u);
}

TEST_F(HttpClientTest, PostSendsHeadersAndRawBody) {
    HttpClient client;
    const std::string body(3000, 'b');  // large enough that a client would otherwise wait for "100 Continue"
    const auto id = client.post(url("/echo"), {{"X-Test", "seen"}, {"Content-Type", "application/json;charset=UTF-8"}},
                                body, {}, options_);
    const HttpResult* r = finish(client, id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, HttpOutcome::Success);
    EXPECT_EQ(r->body, "seen|" + body);
}

// Once warm, a request allocates nothing on the thread that makes it (the worker's own work is
// not counted): the address, headers and body go into a kept request slot.
TEST_F(HttpClientTest, AWarmRequestAllocatesNothingOnTheCallingThread) {
    HttpClient client;
    // Addresses, headers and body are built up front so that their own allocations stay out of the
    // count.
    const std::string echo = url("/echo"), ok = url("/ok");
    const std::vector<HttpHeader> headers{{"X-Test", "seen"}, {"Content-Type", "application/x-www-form-urlencoded"}};
    const std::string body(600, 'b');
    int answered = 0;
    struct Form {
        const char* what;
        std::function<void()> run;  // issues one request and waits for it as the frame loop would
    };
    const Form forms[] = {
        {"post with a callback",
         [&] {
             // Compared with a saved value because the counter runs on across calls: with 2
             // answered before, the loop waits for 3. A failed request adds nothing, so the loop
             // runs to its bound and the count check fails.
             const int before = answered;
             client.post(echo, headers, body, [&answered](const HttpResult& r) { answered += r.succeeded(); }, options_);
             for (int i = 0; i < 2000 && answered == before; ++i) {
                 client.pump();
                 std::this_thread::sleep_for(5ms);
             }
         }},
        {"get read through result() and released",
         [&] {
             const auto id = client.get(ok, {}, {}, options_);
             if (const HttpResult* r = finish(client, id); r && r->succeeded()) ++answered;
             client.release(id);
         }},
    };
    for (const Form& form : forms) {
        // Two uncounted runs let the client grow its buffers. The counter then restarts, so three
        // measured runs must give exactly 3, not 5.
        form.run();
        form.run();
        answered = 0;
        EXPECT_EQ(testing::allocationsDuring([&] {
                      for (int i = 0; i < 3; ++i) form.run();
                  }),
                  0u)
            << form.what;
        EXPECT_EQ(answered, 3) << form.what;
    }
    // The callback form never calls release, so zero here also shows that such a request is
    // dropped once delivered.
    EXPECT_EQ(client.tracked(), 0u);

    // A released request's slot serves the next one; the old id never reads as the new request.
    const auto old = client.get(ok, {}, {}, options_);
    ASSERT_NE(finish(client, old), nullptr);
    client.release(old);
    const auto next = client.get(ok, {}, {}, options_);
    EXPECT_FALSE(next == old);
    EXPECT_EQ(client.state(old), HttpState::Unknown);
    EXPECT_EQ(client.result(old), nullptr);
    const HttpResult* r = finish(client, next);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->body, "hello");
    // Asked again now that the newer request has its result: the old id must not reach it.
    EXPECT_EQ(client.state(old), HttpState::Unknown);
}

TEST_F(HttpClientTest, StatusDecidesSuccessOrHttpError) {
    HttpClient client;
    const std::pair<int, HttpOutcome> cases[] = {
        {200, HttpOutcome::Success},   {204, HttpOutcome::Success},   {304, HttpOutcome::Success},
        {404, HttpOutcome::HttpError}, {500, HttpOutcome::HttpError},
    };
    for (const auto& [status, outcome] : cases) {
        const auto id = client.get(url("/status/" + std::to_string(status)), {}, {}, options_);
        const HttpResult* r = finish(client, id);
        ASSERT_NE(r, nullptr) << status;
        EXPECT_EQ(r->outcome, outcome) << status;
        EXPECT_EQ(r->status, status);
        // Only error statuses have their text checked, for example "HttpError 404".
        if (outcome == HttpOutcome::HttpError) {
            EXPECT_EQ(r->stateText, "HttpError " + std::to_string(status));
        }
        client.release(id);
    }
}

TEST_F(HttpClientTest, ConnectionFailuresAreConnectionErrors) {
    HttpClient client;
    // Not trusted: verification stays on without the extra CA file.
    HttpOptions untrusted = options_;
    // Without it nothing vouches for the self-signed certificate, so the handshake has to fail.
    untrusted.caFile.clear();
    // A port that was free a moment ago: nothing listens there.
    const int closedPort = unusedPort();
    HttpOptions small = options_;
    // Below the 4096 bytes that /big sends.
    small.maxResponseBytes = 1024;
    struct Case {
        const char* what;
        std::string address;
        HttpOptions options;
    };
    const Case cases[] = {
        {"untrusted certificate", url("/ok"), untrusted},
        {"nothing listening", "https://127.0.0.1:" + std::to_string(closedPort) + "/ok", options_},
        {"not http", "ftp://127.0.0.1:" + std::to_string(port_) + "/ok", options_},
        {"answer too large", url("/big"), small},
    };
    for (const auto& c : cases) {
        const auto id = client.get(c.address, {}, {}, c.options);
        const HttpResult* r = finish(client, id);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(r->outcome, HttpOutcome::ConnectionError) << c.what << ": " << r->stateText;
        // rfind from position 0 can match only at the start, so this is a prefix check; the detail
        // after it is left open.
        EXPECT_EQ(r->stateText.rfind("ConnectionError", 0), 0u) << r->stateText;
    }
}

TEST_F(HttpClientTest, TotalTimeOutEndsARequest) {
    HttpClient client;
    HttpOptions quick = options_;
    // Far below the 5 s that /slow may hold its answer, so the client's limit comes first.
    quick.totalTimeoutS = 0.3;
    const auto id = client.get(url("/slow"), {}, {}, quick);
    const HttpResult* r = finish(client, id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, HttpOutcome::Timeout);
    EXPECT_EQ(r->stateText.rfind("Timeout", 0), 0u) << r->stateText;
}

TEST_F(HttpClientTest, AbortAndRelease) {
    HttpClient client;
    const auto aborted = client.get(url("/slow"), {}, {}, options_);
    // An aborted request still finishes through pump and keeps a readable result, whereas a
    // released one is forgotten and its callback dropped.
    client.abort(aborted);
    const HttpResult* r = finish(client, aborted);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, HttpOutcome::Aborted);

    bool called = false;
    const auto released = client.get(url("/slow"), {}, [&](const HttpResult&) { called = true; }, options_);
    client.release(released);
    // Running a whole request afterwards gives the client many pumps in which a wrongly kept
    // callback could fire.
    const auto after = client.get(url("/ok"), {}, {}, options_);
    ASSERT_NE(finish(client, after), nullptr);
    client.pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(client.state(released), HttpState::Unknown);
}

TEST_F(HttpClientTest, CallbacksRunInPumpAndAThrowDoesNotStopOthers) {
    Log log;
    auto sink = std::make_shared<CapturingSink>();
    log.addSink(sink);
    setCurrentLog(&log);
    HttpClient client;
    int delivered = 0;
    const auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    // Neither id is kept; the loop below watches tracked() fall to zero, which the throwing
    // request must reach too.
    client.get(url("/ok"), {}, [&](const HttpResult&) { throw std::runtime_error("callback broke"); }, options_);
    client.get(url("/ok"), {}, [&](const HttpResult& r) {
        ranOn = std::this_thread::get_id();
        delivered += r.succeeded() ? 1 : 0;
    }, options_);
    for (int i = 0; i < 2000 && client.tracked() > 0; ++i) {
        client.pump();
        std::this_thread::sleep_for(5ms);
    }
    // The log is a local, so the global pointer is cleared before it goes out of scope.
    setCurrentLog(nullptr);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(ranOn, caller);
    EXPECT_TRUE(sink->contains(LogChannel::Fault, "callback broke"));
}

TEST_F(HttpClientTest, OptionsComeFromSettings) {
    Settings s;
    s.set("net.ca_file", cert_.certFile);
    // Both timeouts differ from the fixture's 2.0 and 5.0, so a match can only come from the
    // settings.
    s.set("net.connect_timeout_s", 1.5);
    s.set("net.total_timeout_s", 2.5);
    setCurrentSettings(&s);
    const auto o = HttpOptions::fromSettings();
    HttpClient client;
    const auto id = client.get(url("/ok"));  // default options read the settings
    const HttpResult* r = finish(client, id);
    // Cleared ahead of the ASSERT below, which could return early and leave the global pointing at
    // a dead local.
    setCurrentSettings(nullptr);
    EXPECT_EQ(o.caFile, cert_.certFile);
    EXPECT_DOUBLE_EQ(o.connectTimeoutS, 1.5);
    EXPECT_DOUBLE_EQ(o.totalTimeoutS, 2.5);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, HttpOutcome::Success);
}

}  // namespace
}  // namespace engine
