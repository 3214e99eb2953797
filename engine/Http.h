#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Header names compare without regard to ASCII case; lookups take any string type.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using HttpHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

struct HttpResponse {
    // True when a response arrived with a status below 400. A 4xx/5xx answer is not ok but still
    // carries its status, headers and body; a transport failure (refused, DNS, TLS, time-out)
    // has status 0 and no headers.
    bool ok = false;
    int status = 0;
    bool timedOut = false;
    std::string error;  // empty when ok
    HttpHeaders headers;  // of the final response after redirects; repeated names joined with ", "
    std::string body;
};

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 0;  // covers connect and the whole transfer; <= 0: none
};

// Where requests go. `Send` is called on the main thread; `done` may be called from any thread,
// at most once. A transport that gives up on a request (CancelAll, destruction) may drop `done`.
class HttpTransport {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    virtual void Send(const HttpRequest& request, Done done) = 0;
    // Once a frame on the main thread, before posted work runs.
    virtual void Update() {}
    // Abandons every request in flight without answering it (Runtime::Reset).
    virtual void CancelAll() {}
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Sends a GET in the background; `callback` runs on the main thread with posted work, never
    // inside this call. Callbacks of requests still in flight at Runtime::Reset are dropped.
    static void Get(const std::string& url, double timeoutSeconds, Callback callback);

    // nullptr restores the libcurl transport. Kept across Runtime::Reset.
    static void SetTransport(std::shared_ptr<HttpTransport> transport);
    static std::shared_ptr<HttpTransport> Transport();

    // "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT" and
    // "Sun Nov  6 08:49:37 1994"; anything else is nullopt.
    static std::optional<std::chrono::system_clock::time_point> ParseDate(std::string_view text);

    static constexpr std::string_view kTimeoutError = "Request timeout";
};

// libcurl, one worker thread per request. CancelAll and destruction abandon the requests in
// flight and return at once: a worker may be stuck in a host-name lookup, which nothing can
// cancel, so it is never waited for. It holds only what it shares with the transport, and once
// abandoned it never calls `done`; it ends on its own when libcurl gives up.
class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void Send(const HttpRequest& request, Done done) override;
    void CancelAll() override;
    // Requests of this transport whose worker has not finished yet.
    size_t InFlight() const;
    // Worker threads still running in the process, abandoned ones included.
    static size_t Workers();

    static constexpr size_t kMaxBody = 16u << 20;

private:
    struct Job;
    void Reap();
    mutable std::mutex mu_;
    std::vector<std::shared_ptr<Job>> jobs_;
};

// Scripted answers for tests, keyed by exact URL ("*" answers every URL without a rule of its
// own; a URL with no rule at all fails like an unknown host). A held request ends when its
// answer is due, when its time-out has passed in unscaled game time (checked every frame), or
// on Expire(). Main thread only.
class FakeHttpTransport final : public HttpTransport {
public:
    static constexpr double kNever = -1;  // an `afterSeconds` that never answers

    // Answer with this status, headers and body `afterSeconds` of unscaled time after the request.
    FakeHttpTransport& Answer(const std::string& url, int status, HttpHeaders headers = {}, std::string body = {},
                              double afterSeconds = 0);
    // Fail as a transport error (no response) with `error`.
    FakeHttpTransport& Fail(const std::string& url, std::string error, double afterSeconds = 0);
    // Never answer: the request waits for its time-out (or Expire()).
    FakeHttpTransport& Hang(const std::string& url);
    void ClearRules();

    // Times out every held request now, whatever its time-out (a request without one included).
    void Expire();
    // Held requests, in sending order.
    size_t PendingCount() const;
    // Every request sent so far, in order.
    const std::vector<HttpRequest>& requests() const { return requests_; }

    void Send(const HttpRequest& request, Done done) override;
    void Update() override;
    void CancelAll() override;

private:
    struct Rule {
        bool fail = false;
        HttpResponse response;
        double afterSeconds = 0;
    };
    struct Held {
        HttpRequest request;
        Rule rule;
        double answerAt;   // unscaled time; < 0 never
        double timeoutAt;  // unscaled time; < 0 none
        Done done;
    };
    const Rule* Find(const std::string& url) const;
    static void Finish(Held& h, bool timedOut);

    std::map<std::string, Rule> rules_;
    std::vector<HttpRequest> requests_;
    std::vector<Held> held_;
};

}  // namespace engine
