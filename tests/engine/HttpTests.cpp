/*
 * Tests the HTTP layer from three sides: the curl transport against a real local server, a fake
 * transport driven by frames, and the date parser. Requests go through Http::Get to the transport
 * installed with SetTransport, or straight to the transport in the shutdown tests. Http::Get hands
 * its answer over as work on the main thread, so a test starts a request into a Result, pumps
 * posted work or advances frames, and then checks it. Server handlers that must hold their answer
 * wait on a Gate, which keeps a request in flight for as long as the test needs.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "tests/support/SilentServer.h"

using namespace engine;
using namespace std::chrono;

namespace {
constexpr const char* kDate = "Sat, 26 Dec 2026 07:57:43 GMT";

// Builds a UTC time from calendar parts, so expected values need no hand-counted seconds.
sys_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

// Lets a handler hold its answer until the test lets it go (or a few seconds pass, so the server
// can always shut down).
struct Gate {
    std::mutex mu;
    std::condition_variable cv;
    bool open = false;
    void Wait() {
        std::unique_lock lock(mu);
        // The predicate covers an Open that came before the Wait as well as spurious wake-ups. The
        // gate never closes again, so later waits return at once.
        cv.wait_for(lock, seconds(5), [this] { return open; });
    }
    void Open() {
        { std::lock_guard lock(mu); open = true; }
        // Wakes all waiters, since more than one handler can be held at the same gate.
        cv.notify_all();
    }
};

// A real HTTP server on 127.0.0.1 and a port of its own.
class LocalServer {
public:
    LocalServer() {
        svr_.Get("/date", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            // The header is sent twice on purpose; the client is expected to join the two values
            // into "a, b".
            res.set_header("X-Twice", "a");
            res.set_header("X-Twice", "b");
            res.set_content("hello", "text/plain");
        });
        svr_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_header("Date", kDate);
            res.set_content("nothing here", "text/plain");
        });
        svr_.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Hop", "1");
            res.set_redirect("/date");
        });
        svr_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so held == 1 tells a test that the request is now stuck in
            // the handler.
            ++held;
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        // Headers and a first chunk at once, then the body stalls.
        svr_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                // The first call has offset 0 and sends four bytes. The next call has offset 4 and
                // blocks, so the client has a status and headers but an unfinished body.
                if (offset == 0) return sink.write("part", 4);
                gate.Wait();
                sink.done();
                return true;
            });
        });
        // The port is picked before the thread starts, so Url is usable as soon as the constructor
        // returns.
        port_ = svr_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { svr_.listen_after_bind(); });
        // stop() is ignored until the accept loop has started, so wait for it.
        while (!svr_.is_running()) std::this_thread::sleep_for(milliseconds(1));
    }
    ~LocalServer() {
        // The gate opens first: a handler still waiting in it would hold up the join until its
        // five seconds ran out.
        gate.Open();
        svr_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    Gate gate;
    std::atomic<int> held{0};  // requests to /slow that reached the handler

private:
    httplib::Server svr_;
    int port_ = 0;
    std::thread thread_;
};

// A port nobody listens on: bound once by us, then released.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the kernel for a free one; getsockname then reads back which
    // one it gave.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    // The socket API keeps the port in network byte order, so it is converted before it goes into
    // a URL.
    return ntohs(a.sin_port);
}

// Runs posted work until `done` holds. The bound only keeps a broken build from hanging.
template <class Pred> bool PumpUntil(Pred done) {
    // Uses real time, not engine time, because the servers and workers run on threads that frames
    // do not drive.
    auto giveUp = steady_clock::now() + seconds(20);
    // The condition is tested before the first pump, so when it already holds no posted work is
    // run. A test that needs posted work to run must then call RunPosted itself.
    while (!done()) {
        if (steady_clock::now() > giveUp) return false;
        MainThread::RunPosted();
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

struct Result {
    // Empty until the callback runs, which is how tests tell "no answer yet" from a failed answer.
    std::optional<HttpResponse> response;
    bool onMainThread = false;
};

// The callback writes through a reference, so the Result must outlive the request or the request
// must be dropped first.
void GetInto(Result& out, const std::string& url, double timeout) {
    Http::Get(url, timeout, [&out](const HttpResponse& r) {
        out.response = r;
        out.onMainThread = MainThread::IsMainThread();
    });
}

class HttpCurl : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::SetEcho(false);
        // Makes the test's thread the main one, which IsMainThread is compared against in GetInto.
        MainThread::CaptureCurrentThread();
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);  // a proxy in the environment must not see these
        // The fixture keeps its own pointer to the transport so that tests can ask how many
        // requests are in flight.
        transport = std::make_shared<CurlHttpTransport>();
        Http::SetTransport(transport);
    }
    void TearDown() override {
        // The transport is global state and has to be taken out before the next test installs its
        // own.
        Http::SetTransport(nullptr);
        Runtime::Reset();
        Log::SetEcho(true);
    }
    // The default time-out of 10 seconds is below the 20 of PumpUntil, so a request that hangs
    // comes back as a timed-out response and not as an empty Result.
    Result Fetch(const std::string& url, double timeout = 10) {
        Result r;
        GetInto(r, url, timeout);
        EXPECT_TRUE(PumpUntil([&] { return r.response.has_value(); })) << url;
        return r;
    }

    std::shared_ptr<CurlHttpTransport> transport;
    LocalServer server;
};
}  // namespace

TEST_F(HttpCurl, AnswerArrivesOnTheMainThreadWithItsHeaders) {
    Result r = Fetch(server.Url("/date"));
    ASSERT_TRUE(r.response);
    const HttpResponse& res = *r.response;
    EXPECT_TRUE(r.onMainThread);
    EXPECT_TRUE(res.ok);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.error, "");
    EXPECT_EQ(res.body, "hello");
    // Any spelling of the name finds the header.
    for (const char* name : {"Date", "DATE", "date"}) {
        auto it = res.headers.find(name);
        ASSERT_NE(it, res.headers.end()) << name;
        EXPECT_EQ(it->second, kDate);
    }
    EXPECT_EQ(res.headers.at("x-twice"), "a, b");
    auto when = Http::ParseDate(res.headers.at("date"));
    ASSERT_TRUE(when);
    // The parsed time may have finer ticks than a second, so it is cut to seconds before
    // comparing.
    EXPECT_EQ(time_point_cast<seconds>(*when), At(2026, 12, 26, 7, 57, 43));
}

TEST_F(HttpCurl, CallbackNeverRunsInsideGet) {
    Result r;
    GetInto(r, server.Url("/date"), 10);
    // Nothing has been pumped since Get, so the response must be empty even if the server has
    // already answered.
    EXPECT_FALSE(r.response);
    ASSERT_TRUE(PumpUntil([&] { return r.response.has_value(); }));
}

TEST_F(HttpCurl, NotFoundIsAFailureThatStillCarriesHeadersAndBody) {
    Result r = Fetch(server.Url("/missing"));
    ASSERT_TRUE(r.response);
    const HttpResponse& res = *r.response;
    // A 404 is a complete exchange: ok is false, but the status, headers and body are still filled
    // in. Compare the time-out test, where they are not.
    EXPECT_FALSE(res.ok);
    EXPECT_FALSE(res.timedOut);
    EXPECT_EQ(res.status, 404);
    EXPECT_NE(res.error.find("404"), std::string::npos) << res.error;
    EXPECT_EQ(res.headers.at("DATE"), kDate);
    EXPECT_EQ(res.body, "nothing here");
}

TEST_F(HttpCurl, RedirectIsFollowedAndOnlyTheLastAnswersHeadersKept) {
    Result r = Fetch(server.Url("/hop"));
    ASSERT_TRUE(r.response);
    EXPECT_TRUE(r.response->ok);
    EXPECT_EQ(r.response->status, 200);
    // X-Hop is sent only with the redirect, so finding it here would mean the headers of both
    // answers were merged.
    EXPECT_EQ(r.response->headers.count("X-Hop"), 0u);
    EXPECT_EQ(r.response->headers.at("Date"), kDate);
}

TEST_F(HttpCurl, TimeOutCoversTheWaitForAnAnswerAndAStalledBody) {
    for (const char* path : {"/slow", "/stall"}) {
        // The gate holds a handler for up to five seconds, so the 0.3 second limit is reached
        // first on both paths.
        Result r = Fetch(server.Url(path), 0.3);
        ASSERT_TRUE(r.response) << path;
        EXPECT_FALSE(r.response->ok) << path;
        EXPECT_TRUE(r.response->timedOut) << path;
        // On /stall a 200 and its headers had already arrived. A timed-out request drops such a
        // partial answer and reports status 0 with no headers.
        EXPECT_EQ(r.response->status, 0) << path;
        EXPECT_EQ(r.response->error, Http::kTimeoutError) << path;
        EXPECT_TRUE(r.response->headers.empty()) << path;
    }
}

TEST_F(HttpCurl, RefusedConnectionFailsWithTheReason) {
    Result r = Fetch("http://127.0.0.1:" + std::to_string(FreePort()) + "/", 5);
    ASSERT_TRUE(r.response);
    EXPECT_FALSE(r.response->ok);
    EXPECT_FALSE(r.response->timedOut);
    // Status 0 means that no HTTP answer came; the reason is in the error text.
    EXPECT_EQ(r.response->status, 0);
    EXPECT_FALSE(r.response->error.empty());
    EXPECT_TRUE(r.response->headers.empty());
}

TEST_F(HttpCurl, OnlyHttpAndHttpsAreFetched) {
    // curl itself can read file URLs, so the transport has to refuse the scheme; the empty body
    // shows that no file content got through.
    Result r = Fetch("file:///etc/hostname");
    ASSERT_TRUE(r.response);
    EXPECT_FALSE(r.response->ok);
    EXPECT_TRUE(r.response->body.empty());
}

TEST_F(HttpCurl, ResetDropsTheAnswerOfARequestInFlight) {
    Result r;
    GetInto(r, server.Url("/slow"), 0);
    // Waits until the request is really under way, so that the reset below has something to
    // cancel.
    ASSERT_TRUE(PumpUntil([&] { return transport->InFlight() == 1; }));
    Runtime::Reset();
    // The server answers only after the reset, so a real answer exists that must go unheard.
    server.gate.Open();
    ASSERT_TRUE(PumpUntil([&] { return transport->InFlight() == 0; }));
    // PumpUntil may have returned without running posted work, so this gives an answer that was
    // already posted its chance to show up.
    MainThread::RunPosted();
    EXPECT_FALSE(r.response);
}

// The server holds the request, as one that never answers would: shutting the transport down
// (destroyed, or CancelAll as Runtime::Reset does) returns while its worker still waits, and
// when the answer comes after all, nobody hears it.
TEST(HttpCurlShutdown, ReturnsAtOnceAndTheAbandonedWorkerNeverAnswers) {
    Log::SetEcho(false);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "CancelAll");
        LocalServer server;
        // Atomic because the callback may run on a worker's thread, and declared before the
        // transport so that it outlives it.
        std::atomic<bool> answered{false};
        auto transport = std::make_unique<CurlHttpTransport>();
        // Sent without Http in between, so it is the transport itself that has to drop the late
        // answer.
        transport->Send({server.Url("/slow"), 0}, [&answered](HttpResponse) { answered = true; });
        // InFlight would not be enough here: the request must have reached the handler, so that
        // the worker is truly waiting when the transport goes.
        ASSERT_TRUE(PumpUntil([&] { return server.held == 1; }));
        if (destroy) {
            transport.reset();
        } else {
            transport->CancelAll();
            EXPECT_EQ(transport->InFlight(), 0u);
        }
        EXPECT_GE(CurlHttpTransport::Workers(), 1u);  // left running, not waited for
        server.gate.Open();
        // Once no workers are left, none can call back any more, so the check below is final. It
        // also keeps this round's worker out of the next round's count.
        ASSERT_TRUE(PumpUntil([] { return CurlHttpTransport::Workers() == 0; }));
        EXPECT_FALSE(answered);
    }
    Log::SetEcho(true);
}

// A host that does not resolve and an address nothing routes to: the lookup or the connect may
// take as long as the system likes, and the transport does not wait for either.
TEST(HttpCurlShutdown, AnUnreachableHostDoesNotHoldTheShutdown) {
    Log::SetEcho(false);
    // Both flags sit outside the block because a worker may still be running after the transport
    // is destroyed.
    std::atomic<bool> gone{false};
    std::atomic<int> late{0};  // answers after the transport went
    {
        CurlHttpTransport transport;
        for (const char* url : {"http://catcast-nowhere.invalid/", "http://10.255.255.1/"})
            transport.Send({url, 0}, [&](HttpResponse) { late += gone ? 1 : 0; });
    }
    // Set once the destructor has returned. An answer before that point is allowed and adds 0; one
    // after it adds 1 and fails the test.
    gone = true;
    // Where the system fails these at once, the workers end soon; where it does not, they are
    // left to it.
    PumpUntil([] { return CurlHttpTransport::Workers() == 0; });
    EXPECT_EQ(late.load(), 0);
    Log::SetEcho(true);
}

TEST(HttpExit, LeavingTheProcessWithARequestInFlightIsClean) {
    // The threadsafe style starts the test binary afresh for the child process, so threads left
    // over from earlier tests do not get in the way of the fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child starts a request to a server that stays silent, gives it 50 ms to get going and
    // then exits. std::exit runs the static destructors while the request is still open, so a
    // crash there would change the exit code from 0.
    EXPECT_EXIT(
        {
            catcast::testsupport::SilentServer silent;
            ::setenv("NO_PROXY", "127.0.0.1", 1);
            Http::SetTransport(nullptr);
            Http::Get("http://127.0.0.1:" + std::to_string(silent.port) + "/", 0, [](const HttpResponse&) {});
            std::this_thread::sleep_for(milliseconds(50));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------- fake transport

namespace {
// No sockets or worker threads are needed here: time passes only when a test runs frames, so
// time-outs can be checked to a fraction of a second without waiting.
class HttpFake : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::SetEcho(false);
        MainThread::CaptureCurrentThread();
        fake = std::make_shared<FakeHttpTransport>();
        Http::SetTransport(fake);
    }
    void TearDown() override {
        Http::SetTransport(nullptr);
        Runtime::Reset();
        Log::SetEcho(true);
    }
    std::shared_ptr<FakeHttpTransport> fake;
    headless::HeadlessDriver frames;  // 60 frames a second
};
}  // namespace

TEST_F(HttpFake, AnswersByUrlOnTheNextFrame) {
    // The second URL starts with the first one and still gets its own 404, so a rule for a URL
    // does not cover the paths below it.
    fake->Answer("https://time.example/", 200, {{"Date", kDate}}, "body")
        .Answer("https://time.example/gone", 404, {{"Date", kDate}})
        .Fail("https://down.example/", "Couldn't connect to server");

    Result ok, gone, down, unknown;
    GetInto(ok, "https://time.example/", 10);
    GetInto(gone, "https://time.example/gone", 10);
    GetInto(down, "https://down.example/", 10);
    // No rule names this URL. It must fail with an error text and not stay pending.
    GetInto(unknown, "https://nowhere.example/", 10);
    // Even an answer without delay waits for a frame, as with the real transport, where the
    // callback never runs inside Get.
    EXPECT_FALSE(ok.response);
    frames.Run(1);

    ASSERT_TRUE(ok.response && gone.response && down.response && unknown.response);
    EXPECT_TRUE(ok.response->ok);
    EXPECT_EQ(ok.response->headers.at("DATE"), kDate);
    EXPECT_EQ(ok.response->body, "body");
    EXPECT_FALSE(gone.response->ok);
    EXPECT_EQ(gone.response->status, 404);
    EXPECT_EQ(gone.response->headers.at("date"), kDate);
    EXPECT_FALSE(down.response->ok);
    EXPECT_EQ(down.response->error, "Couldn't connect to server");
    EXPECT_FALSE(unknown.response->ok);
    EXPECT_FALSE(unknown.response->error.empty());
    // Requests are recorded in the order they were made, including the one that no rule matched.
    ASSERT_EQ(fake->requests().size(), 4u);
    EXPECT_EQ(fake->requests()[0].url, "https://time.example/");
    EXPECT_EQ(fake->requests()[0].timeoutSeconds, 10);
}

TEST_F(HttpFake, StarRuleAnswersEveryOtherUrl) {
    // The star rule is added first and the exact one still wins for its URL, so a star fills in
    // for URLs without a rule of their own.
    fake->Fail("*", "offline").Answer("https://a.example/", 200);
    Result a, b;
    GetInto(a, "https://a.example/", 1);
    GetInto(b, "https://b.example/", 1);
    frames.Run(1);
    ASSERT_TRUE(a.response && b.response);
    EXPECT_TRUE(a.response->ok);
    EXPECT_EQ(b.response->error, "offline");
}

TEST_F(HttpFake, NeverAnsweringRequestTimesOutInUnscaledFrameTime) {
    fake->Hang("https://time.example/");
    Time::timeScale = 0;  // a frozen game must not freeze the time-out
    Result r;
    GetInto(r, "https://time.example/", 10);
    // At 60 frames a second, 9.9 seconds are 594 frames; the 0.1 below adds 6 more and brings the
    // wait to the full 10 seconds.
    frames.Advance(9.9);
    EXPECT_FALSE(r.response);
    EXPECT_EQ(fake->PendingCount(), 1u);
    frames.Advance(0.1);
    ASSERT_TRUE(r.response);
    EXPECT_TRUE(r.response->timedOut);
    EXPECT_FALSE(r.response->ok);
    EXPECT_EQ(r.response->error, Http::kTimeoutError);
    EXPECT_EQ(fake->PendingCount(), 0u);
}

TEST_F(HttpFake, ExpireTimesOutHeldRequestsEvenWithoutATimeOut) {
    fake->Hang("*");
    Result r;
    // A time-out of 0 means no limit, which is why 120 seconds of frames below do not end the
    // request.
    GetInto(r, "https://time.example/", 0);
    frames.Advance(120);
    EXPECT_FALSE(r.response);
    fake->Expire();
    // Expire does not call back directly; the answer is posted and needs this pump, since no frame
    // runs here.
    MainThread::RunPosted();
    ASSERT_TRUE(r.response);
    EXPECT_TRUE(r.response->timedOut);
}

TEST_F(HttpFake, LateAnswerRacesTheTimeOut) {
    struct Case { double answerAfter; double timeout; bool timedOut; double endsBy; };
    // In order: an answer at 3 beats a limit of 10; an answer at 12 loses to it and ends at 10; at
    // exactly 10 the answer wins the tie; and with no limit the answer at 5 arrives.
    for (const Case c : {Case{3, 10, false, 3}, Case{12, 10, true, 10}, Case{10, 10, false, 10}, Case{5, 0, false, 5}}) {
        Runtime::Reset();
        // Every round uses the same URL, so the rule with the previous delay has to go first.
        fake->ClearRules();
        fake->Answer("https://time.example/", 200, {{"Date", kDate}}, {}, c.answerAfter);
        Result r;
        GetInto(r, "https://time.example/", c.timeout);
        // Stops 0.05 seconds short, which is 3 frames. For the case of 12 against 10 that is 9.95
        // seconds with no answer, and the last 3 frames bring the time-out.
        frames.Advance(c.endsBy - 0.05);
        EXPECT_FALSE(r.response) << c.answerAfter << " vs " << c.timeout;
        frames.Advance(0.05);
        ASSERT_TRUE(r.response) << c.answerAfter << " vs " << c.timeout;
        EXPECT_EQ(r.response->timedOut, c.timedOut) << c.answerAfter << " vs " << c.timeout;
        EXPECT_EQ(r.response->ok, !c.timedOut);
    }
}

TEST_F(HttpFake, ResetForgetsHeldRequestsAndTheirCallbacks) {
    fake->Hang("*");
    Result r;
    GetInto(r, "https://time.example/", 10);
    Runtime::Reset();
    EXPECT_EQ(fake->PendingCount(), 0u);
    // Neither a forced expiry nor the passing of the 10 second limit may reach the callback, since
    // the reset has dropped the request itself.
    fake->Expire();
    frames.Advance(20);
    EXPECT_FALSE(r.response);
}

namespace {
// Keeps every `done` and answers only when told, like a transport that ignores cancelling.
struct ManualTransport : HttpTransport {
    std::vector<Done> waiting;
    void Send(const HttpRequest&, Done done) override { waiting.push_back(std::move(done)); }
};
}  // namespace

TEST_F(HttpFake, ALateAnswerFromBeforeResetIsDroppedAndADoubleAnswerCountsOnce) {
    // This transport does not cancel anything, so dropping stale and repeated answers is left
    // entirely to Http.
    auto manual = std::make_shared<ManualTransport>();
    Http::SetTransport(manual);
    int before = 0, after = 0;
    Http::Get("https://a.example/", 10, [&](const HttpResponse&) { ++before; });
    Runtime::Reset();
    Http::Get("https://a.example/", 10, [&](const HttpResponse&) { ++after; });
    ASSERT_EQ(manual->waiting.size(), 2u);
    // The first entry is from before the reset and the second from after it. Each is answered
    // twice, and of these four calls just one may be heard.
    for (auto& done : manual->waiting) {
        done(HttpResponse{});
        done(HttpResponse{});
    }
    frames.Run(1);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
}

// ---------------------------------------------------------------- HTTP dates

TEST(HttpDate, ParsesTheThreeFormsAndRejectsTheRest) {
    // A two-digit year is read relative to the current one, so the clock is fixed in 2026: 76 is
    // 50 years ahead and becomes 2076, while 77 would be 51 ahead and becomes 1977.
    Clock::Set(sys_days(year(2026) / 6 / 1));
    struct Case { const char* text; std::optional<sys_seconds> want; };
    // The day name must be a real one ("Xyz" fails) but is not checked against the date: 1 January
    // 2076 is a Wednesday and is accepted as "Friday". A second of 60 rolls over, so 23:59:60 on
    // 31 December is midnight of 1 January. The form without a comma pads a one-digit day with a
    // space, so "Nov  6" passes and "Nov 6" does not.
    const Case cases[] = {
        {"Sat, 26 Dec 2026 07:57:43 GMT", At(2026, 12, 26, 7, 57, 43)},
        {"  Sat, 26 Dec 2026 07:57:43 GMT\r\n", At(2026, 12, 26, 7, 57, 43)},
        {"Sun, 06 Nov 1994 08:49:37 GMT", At(1994, 11, 6, 8, 49, 37)},
        {"Sunday, 06-Nov-94 08:49:37 GMT", At(1994, 11, 6, 8, 49, 37)},
        {"Saturday, 26-Dec-26 07:57:43 GMT", At(2026, 12, 26, 7, 57, 43)},
        {"Friday, 01-Jan-76 00:00:00 GMT", At(2076, 1, 1, 0, 0, 0)},   // 50 years ahead is still ahead
        {"Friday, 01-Jan-77 00:00:00 GMT", At(1977, 1, 1, 0, 0, 0)},   // more is the past
        {"Sun Nov  6 08:49:37 1994", At(1994, 11, 6, 8, 49, 37)},
        {"Sat Dec 26 07:57:43 2026", At(2026, 12, 26, 7, 57, 43)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", At(2024, 2, 29, 23, 59, 59)},
        {"Wed, 31 Dec 2025 23:59:60 GMT", At(2026, 1, 1, 0, 0, 0)},    // leap second
        {"", std::nullopt},
        {"GMT", std::nullopt},
        {"Sat, 26 Dec 2026 07:57:43 +0000", std::nullopt},
        {"Sat, 26 Dec 2026 07:57:43 gmt", std::nullopt},
        {"Sat, 26 Dec 2026 07:57:43 GMT junk", std::nullopt},
        {"Sat, 26 Dec 2026 07:57 GMT", std::nullopt},
        {"Sat, 6 Dec 2026 07:57:43 GMT", std::nullopt},
        {"Sat, 32 Dec 2026 07:57:43 GMT", std::nullopt},
        {"Sat, 29 Feb 2027 07:57:43 GMT", std::nullopt},
        {"Sat, 26 Foo 2026 07:57:43 GMT", std::nullopt},
        {"Xyz, 26 Dec 2026 07:57:43 GMT", std::nullopt},
        {"Sat, 26 Dec 2026 24:00:00 GMT", std::nullopt},
        {"Sat, 26 Dec 2026 07:60:00 GMT", std::nullopt},
        {"Sat, 26 Dec 2026 07:57:61 GMT", std::nullopt},
        {"Sat, 26 Dec 20x6 07:57:43 GMT", std::nullopt},
        {"Mon, 01 Jan 0001 00:00:00 GMT", std::nullopt},  // outside what the clock can hold
        {"Fri, 31 Dec 9999 23:59:59 GMT", std::nullopt},
        {"Sunday, 06-Nov-1994 08:49:37 GMT", std::nullopt},
        {"Sun Nov 6 08:49:37 1994", std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = Http::ParseDate(c.text);
        if (!c.want) {
            EXPECT_FALSE(got) << '"' << c.text << '"';
            continue;
        }
        ASSERT_TRUE(got) << '"' << c.text << '"';
        EXPECT_EQ(time_point_cast<seconds>(*got), *c.want) << '"' << c.text << '"';
    }
    // The clock is shared by the whole process, so the fixed date must not leak into other tests.
    Clock::UseSystem();
}
