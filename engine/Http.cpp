/*
 * Runs HTTP GET requests in the background, returns their answers through the main-thread queue,
 * and parses HTTP dates. Http::Get wraps the callback and hands the request to the current
 * transport. The libcurl transport runs each request as a blocking transfer on its own detached
 * thread, while the fake one holds requests in a list and answers them from Update by the game's
 * clock. The completion the transport calls does not run the callback itself but posts it. The
 * current transport and a generation counter live in one shared state; a runtime reset raises the
 * counter and cancels both transports, so answers belonging to the old world are dropped.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/MainThread.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {

// ASCII only and independent of the locale; bytes outside A-Z pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// A repeated header is joined to the first: "a" and then "b" become "a, b". `value` goes into
// try_emplace as a copy, so it is still intact for the join.
void AddHeader(HttpHeaders& headers, std::string name, std::string value) {
    auto [it, fresh] = headers.try_emplace(std::move(name), value);
    if (!fresh) it->second += ", " + value;
}

// NaN, infinities and non-positive values all mean "no time-out".
double SaneTimeout(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

// Prefers the status line as the server sent it; without one the text is built from the number, as
// in "HTTP 404".
std::string StatusError(int status, std::string_view statusLine) {
    if (!statusLine.empty()) return std::string(statusLine);
    return "HTTP " + std::to_string(status);
}

// Lives from the first use to process exit; made on first use so that it is torn down (which
// abandons the libcurl workers) before the main-thread queue the workers post into.
struct State {
    std::mutex mu;
    std::shared_ptr<HttpTransport> current;
    std::shared_ptr<CurlHttpTransport> curl;
    std::atomic<uint64_t> generation{1};
};
State& S() {
    static State s;
    return s;
}

// Exists for its initialiser, which registers the two hooks. S() is called only inside the hooks,
// so registering them does not create the state.
const bool gHooked = [] {
    Runtime::AddHook(Phase::Posted, -1, [] {
        std::shared_ptr<HttpTransport> t;
        {
            // Only the pointer is read under the lock. Update runs unlocked because a completion
            // it fires may reach Transport or SetTransport, which lock the same non-recursive
            // mutex.
            std::lock_guard lock(S().mu);
            t = S().current;
        }
        if (t) t->Update();
    });
    Runtime::AddResetHook([] {
        State& s = S();
        // CancelAll cannot withdraw answers already posted to the main thread. Those carry the old
        // number and fail the comparison in Get.
        s.generation.fetch_add(1);
        std::shared_ptr<HttpTransport> current;
        std::shared_ptr<CurlHttpTransport> curl;
        {
            std::lock_guard lock(s.mu);
            current = s.current;
            curl = s.curl;
        }
        if (current) current->CancelAll();
        // The libcurl transport may have been replaced by SetTransport while its transfers still
        // run, so it is cancelled as well, but not twice when it is the current one.
        if (curl && curl != current) curl->CancelAll();
    });
    return true;
}();

}  // namespace

// Orders by lower-cased bytes, so "ETag" and "etag" are equivalent. Bytes compare as unsigned,
// which puts those above 0x7F after ASCII, and a string sorts after its own prefix.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return a.size() < b.size();
}

// ---------------------------------------------------------------- Http

void Http::Get(const std::string& url, double timeoutSeconds, Callback callback) {
    auto transport = Transport();
    // Read before sending, so a reset at any later moment makes this request stale.
    const uint64_t generation = S().generation.load();
    // Held through a shared_ptr because copies of the completion must share one flag. It is atomic
    // because a transport may complete on a worker thread.
    auto once = std::make_shared<std::atomic<bool>>(false);
    auto cb = std::make_shared<Callback>(std::move(callback));
    HttpRequest request{url, SaneTimeout(timeoutSeconds)};
    transport->Send(request, [generation, once, cb](HttpResponse response) {
        // exchange returns the previous value: the first completion sees false and goes on, a
        // second one sees true and is ignored.
        if (once->exchange(true)) return;
        MainThread::Post([generation, cb, response = std::move(response)] {
            // A request from before Runtime::Reset belongs to a world that is gone.
            if (generation != S().generation.load()) return;
            if (*cb) (*cb)(response);
        });
    });
}

// Null is allowed: the next call to Transport then falls back to the libcurl transport. Requests
// held by the replaced transport are not cancelled here.
void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
    std::lock_guard lock(S().mu);
    S().current = std::move(transport);
}

std::shared_ptr<HttpTransport> Http::Transport() {
    State& s = S();
    std::lock_guard lock(s.mu);
    if (s.current) return s.current;
    // Made at most once and kept in `curl`, so falling back to it later finds the same object and
    // its running jobs.
    if (!s.curl) s.curl = std::make_shared<CurlHttpTransport>();
    s.current = s.curl;
    return s.current;
}

// ---------------------------------------------------------------- HTTP dates

namespace {
// Reads a string from the front. Failure is sticky: after one mismatch each further step fails and
// consumes nothing, so a parser can list its steps without checks and ask Done once at the end.
// Done also refuses leftover text.
struct Cursor {
    std::string_view s;
    bool failed = false;

    bool Lit(std::string_view lit) {
        // The comma expression sets the flag and then returns the second value. substr clamps to
        // what is left, so a short string is merely a mismatch.
        if (failed || s.substr(0, lit.size()) != lit) return failed = true, false;
        s.remove_prefix(lit.size());
        return true;
    }
    // Takes exactly n digits, so "06" with n = 2 gives 6, while "6 " fails.
    int Digits(size_t n) {
        if (failed || s.size() < n) return failed = true, 0;
        int v = 0;
        for (size_t i = 0; i < n; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return failed = true, 0;
            v = v * 10 + (s[i] - '0');
        }
        s.remove_prefix(n);
        return v;
    }
    // Index of the first name that `s` starts with, -1 when none does.
    template <size_t N> int OneOf(const std::string_view (&names)[N]) {
        if (failed) return -1;
        for (size_t i = 0; i < N; ++i)
            if (s.substr(0, names[i].size()) == names[i]) {
                s.remove_prefix(names[i].size());
                return static_cast<int>(i);
            }
        failed = true;
        return -1;
    }
    bool Done() const { return !failed && s.empty(); }
};

constexpr std::string_view kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// Longest first would not matter: no full name is a prefix of another.
constexpr std::string_view kLongDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
// The order matters: index + 1 is the month number.
constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Parts { int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0; };

void Clockface(Cursor& c, Parts& p) {
    p.hour = c.Digits(2);
    c.Lit(":");
    p.minute = c.Digits(2);
    c.Lit(":");
    p.second = c.Digits(2);
}

std::optional<Parts> ImfFixdate(std::string_view s) {  // Sun, 06 Nov 1994 08:49:37 GMT
    Cursor c{s};
    Parts p;
    // The weekday only has to be a known name; it is not compared with the date.
    c.OneOf(kDays);
    c.Lit(", ");
    p.day = c.Digits(2);
    c.Lit(" ");
    // A failed OneOf returns -1 and leaves month 0, but then Done is false and the parts are
    // discarded.
    p.month = c.OneOf(kMonths) + 1;
    c.Lit(" ");
    p.year = c.Digits(4);
    c.Lit(" ");
    Clockface(c, p);
    c.Lit(" GMT");
    return c.Done() ? std::optional(p) : std::nullopt;
}

std::optional<Parts> Rfc850(std::string_view s) {  // Sunday, 06-Nov-94 08:49:37 GMT
    Cursor c{s};
    Parts p;
    c.OneOf(kLongDays);
    c.Lit(", ");
    p.day = c.Digits(2);
    c.Lit("-");
    p.month = c.OneOf(kMonths) + 1;
    c.Lit("-");
    int yy = c.Digits(2);
    c.Lit(" ");
    Clockface(c, p);
    c.Lit(" GMT");
    if (!c.Done()) return std::nullopt;
    // A two-digit year more than 50 years ahead is the latest past year with those digits.
    using namespace std::chrono;
    int now = static_cast<int>(year_month_day(floor<days>(Clock::Now())).year());
    // In 2024, "94" first becomes 2094, which is above 2074, so it drops to 1994; "70" becomes
    // 2070 and stays.
    p.year = now - now % 100 + yy;
    if (p.year > now + 50) p.year -= 100;
    return p;
}

std::optional<Parts> Asctime(std::string_view s) {  // Sun Nov  6 08:49:37 1994
    Cursor c{s};
    Parts p;
    c.OneOf(kDays);
    c.Lit(" ");
    p.month = c.OneOf(kMonths) + 1;
    c.Lit(" ");
    // A one-digit day is padded with a second space: "Nov  6" has one space left here and then one
    // digit, while "Nov 16" goes straight to two digits.
    if (!c.failed && !c.s.empty() && c.s.front() == ' ') {
        c.s.remove_prefix(1);
        p.day = c.Digits(1);
    } else {
        p.day = c.Digits(2);
    }
    c.Lit(" ");
    Clockface(c, p);
    c.Lit(" ");
    p.year = c.Digits(4);
    return c.Done() ? std::optional(p) : std::nullopt;
}
}  // namespace

// Tries the three date forms in turn, each from the start of the trimmed text, and reads the
// result as UTC. Text that fits none of them, or names an impossible date or time, gives nullopt.
std::optional<std::chrono::system_clock::time_point> Http::ParseDate(std::string_view text) {
    using namespace std::chrono;
    text = Trim(text);
    std::optional<Parts> p = ImfFixdate(text);
    if (!p) p = Rfc850(text);
    if (!p) p = Asctime(text);
    if (!p) return std::nullopt;
    // Digits only proves that these are numbers; ok() below checks the day against its month and
    // year, so 30 Feb is refused and 29 Feb passes only in a leap year.
    year_month_day ymd{year(p->year), month(static_cast<unsigned>(p->month)), day(static_cast<unsigned>(p->day))};
    // 60 is a leap second; it reads as the first second of the next minute.
    if (!ymd.ok() || p->hour > 23 || p->minute > 59 || p->second > 60) return std::nullopt;
    sys_seconds t = sys_days(ymd) + hours(p->hour) + minutes(p->minute) + seconds(p->second);
    // The system clock's fine ticks span only a few centuries around 1970.
    using Tp = system_clock::time_point;
    // Compared in whole seconds, before the cast to finer ticks could overflow. With 64-bit
    // nanosecond ticks the range ends in 2262, so a date in the year 9999 gives nullopt.
    if (t.time_since_epoch() > duration_cast<seconds>(Tp::max().time_since_epoch()) ||
        t.time_since_epoch() < duration_cast<seconds>(Tp::min().time_since_epoch()))
        return std::nullopt;
    return time_point_cast<system_clock::duration>(t);
}

// ---------------------------------------------------------------- libcurl

// Shared by the transport and the worker, so either may go first. `done` is called and dropped
// under `mu`: once Abandon returns, the worker calls nothing.
struct CurlHttpTransport::Job {
    // Read by the progress callback without the mutex, so a running transfer notices it.
    std::atomic<bool> cancelled{false};
    // Set by the worker as it ends; Reap and InFlight go by it.
    std::atomic<bool> finished{false};
    std::mutex mu;
    Done done;

    // The flag is raised before waiting for the mutex, so the transfer can begin to stop. Taking
    // the mutex waits for a completion already running. `dropped` outlives the lock, so whatever
    // the callback captured is destroyed after `mu` is released.
    void Abandon() {
        cancelled = true;
        Done dropped;
        {
            std::lock_guard lock(mu);
            dropped = std::move(done);
            done = nullptr;
        }
    }
};

namespace {
// What the libcurl callbacks collect for one request. It lives on Perform's stack, which is enough
// because curl_easy_perform blocks until the last callback has returned.
struct Transfer {
    HttpResponse response;
    std::string statusLine;
    std::string lastHeader;
    bool tooLarge = false;
    std::atomic<bool>* cancelled = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the stored body stays within the limit. The flag lets Perform
    // tell this abort from other write errors.
    if (t->response.body.size() + n > CurlHttpTransport::kMaxBody) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// libcurl calls this once per header line. The data is not null-terminated, so it is handled by
// length.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (after a redirect or an interim answer): only the last one counts.
        t->response.headers.clear();
        t->lastHeader.clear();
        t->statusLine = std::string(Trim(line));
        return n;
    }
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        // Obsolete line folding continues the previous header.
        auto it = t->response.headers.find(t->lastHeader);
        if (it != t->response.headers.end()) it->second += " " + std::string(Trim(line));
        return n;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;  // blank line ending the block, or junk
    std::string name(Trim(line.substr(0, colon)));
    if (name.empty()) return n;
    // Remembered before `name` is moved away, so that a folded line can find its header.
    t->lastHeader = name;
    AddHeader(t->response.headers, std::move(name), std::string(Trim(line.substr(colon + 1))));
    return n;
}

// A non-zero result makes libcurl abort the transfer; this is how Abandon reaches a running
// request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancelled->load() ? 1 : 0;
}

// Blocks until the transfer ends. Any completed HTTP exchange counts as CURLE_OK, so success is
// decided from the status: 304 is ok, 404 is not and gets the status line as its error.
HttpResponse Perform(const HttpRequest& request, std::atomic<bool>& cancelled) {
    Transfer t;
    t.cancelled = &cancelled;
    CURL* h = curl_easy_init();
    if (!h) {
        t.response.error = "could not start the request";
        return t.response;
    }
    // Must stay valid while the handle exists. It starts zeroed, so an empty first character later
    // means that libcurl wrote no message.
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // required with worker threads
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    // Progress reports are off by default; without this OnProgress would not run and cancelling
    // would not stop a transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    if (request.timeoutSeconds > 0) {
        // Rounded up because libcurl reads 0 as no time-out: 0.0004 s is 0.4 ms and becomes 1 ms.
        double ms = std::min(std::ceil(request.timeoutSeconds * 1000.0), static_cast<double>(LONG_MAX));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ms));
    } else {
        // No overall limit, but a dead connection must not hold its worker for ever.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Less than one byte per second for 60 seconds ends the transfer with
        // CURLE_OPERATION_TIMEDOUT, so `timedOut` can be set even when the caller asked for no
        // limit.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    }

    CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(h);

    HttpResponse& r = t.response;
    if (rc == CURLE_OK) {
        r.status = static_cast<int>(status);
        r.ok = r.status > 0 && r.status < 400;
        if (!r.ok) r.error = StatusError(r.status, t.statusLine);
        return r;
    }
    // A fresh response, so a partial body or headers received before the failure are not passed
    // on.
    HttpResponse failed;
    failed.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
    if (failed.timedOut) failed.error = std::string(Http::kTimeoutError);
    else if (t.tooLarge) failed.error = "response body too large";
    else failed.error = errbuf[0] ? std::string(Trim(errbuf)) : curl_easy_strerror(rc);
    return failed;
}
}  // namespace

namespace {
// Counts the threads of all libcurl transports, including abandoned ones that have not ended yet.
std::atomic<size_t> gWorkers{0};

// Once per process and never cleaned up: an abandoned worker may still be inside libcurl when
// the process ends.
void CurlGlobalInit() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}
}  // namespace

CurlHttpTransport::CurlHttpTransport() { CurlGlobalInit(); }

// Does not wait for the workers. They hold their Job through a shared_ptr and do not touch the
// transport, so it may go first.
CurlHttpTransport::~CurlHttpTransport() { CancelAll(); }

// Workers do not remove themselves from the list; finished jobs stay there until the next Send or
// CancelAll.
void CurlHttpTransport::Reap() {
    std::lock_guard lock(mu_);
    std::erase_if(jobs_, [](const std::shared_ptr<Job>& j) { return j->finished.load(); });
}

void CurlHttpTransport::Send(const HttpRequest& request, Done done) {
    Reap();
    auto job = std::make_shared<Job>();
    job->done = std::move(done);
    // Raised before the thread starts, so the worker's decrement cannot come first and wrap the
    // unsigned count. If the thread cannot be started, the catch takes it back.
    ++gWorkers;
    try {
        // Captures the job and a copy of the request but not `this`, since the transport and the
        // caller's request may both be gone while it runs.
        std::thread([job, request] {
            try {
                HttpResponse r = Perform(request, job->cancelled);
                std::lock_guard lock(job->mu);
                // Tested under the mutex, so Abandon either comes first and nothing is called, or
                // waits until the call is over.
                if (job->done && !job->cancelled.load()) {
                    Done d = std::move(job->done);
                    job->done = nullptr;
                    d(std::move(r));
                }
            } catch (...) {
                // Nothing may escape a worker; the request simply goes unanswered.
            }
            // Outside the inner try, so a worker that caught an exception is also marked finished
            // and counted out.
            job->finished = true;
            --gWorkers;
        }).detach();
    } catch (const std::system_error&) {
        --gWorkers;
        HttpResponse r;
        r.error = "could not start the request";
        // No thread was started, so the completion runs here, on the caller's thread and before
        // Send returns.
        Done d = std::move(job->done);
        d(std::move(r));
        return;
    }
    std::lock_guard lock(mu_);
    jobs_.push_back(std::move(job));
}

// The list is taken under `mu_` but the jobs are abandoned outside it, because Abandon may wait
// for a running completion. The threads are not joined; each stops at a later progress report.
void CurlHttpTransport::CancelAll() {
    std::vector<std::shared_ptr<Job>> jobs;
    {
        std::lock_guard lock(mu_);
        jobs.swap(jobs_);
    }
    for (auto& j : jobs) j->Abandon();
}

// Drops to 0 right after CancelAll, while Workers still counts the threads that are winding down.
size_t CurlHttpTransport::InFlight() const {
    std::lock_guard lock(mu_);
    return static_cast<size_t>(std::count_if(jobs_.begin(), jobs_.end(), [](auto& j) { return !j->finished.load(); }));
}

size_t CurlHttpTransport::Workers() { return gWorkers.load(); }

// ---------------------------------------------------------------- fake

FakeHttpTransport& FakeHttpTransport::Answer(const std::string& url, int status, HttpHeaders headers, std::string body,
                                             double afterSeconds) {
    // A later rule for the same URL replaces the earlier one. Statuses are judged as in Perform,
    // from 1 to 399 being ok, and returning *this lets rules be chained.
    Rule r;
    r.response.status = status;
    r.response.ok = status > 0 && status < 400;
    if (!r.response.ok) r.response.error = StatusError(status, {});
    r.response.headers = std::move(headers);
    r.response.body = std::move(body);
    r.afterSeconds = afterSeconds;
    rules_[url] = std::move(r);
    return *this;
}

FakeHttpTransport& FakeHttpTransport::Fail(const std::string& url, std::string error, double afterSeconds) {
    Rule r;
    r.fail = true;
    r.response.error = std::move(error);
    r.afterSeconds = afterSeconds;
    rules_[url] = std::move(r);
    return *this;
}

// The request stays held until its own time-out, Expire or CancelAll ends it.
FakeHttpTransport& FakeHttpTransport::Hang(const std::string& url) {
    Rule r;
    r.afterSeconds = kNever;
    rules_[url] = std::move(r);
    return *this;
}

void FakeHttpTransport::ClearRules() { rules_.clear(); }

// An exact URL wins over the catch-all "*". The pointer leads into the rule table, so Send copies
// the rule at once, and later rule changes do not affect requests already held.
const FakeHttpTransport::Rule* FakeHttpTransport::Find(const std::string& url) const {
    if (auto it = rules_.find(url); it != rules_.end()) return &it->second;
    if (auto it = rules_.find("*"); it != rules_.end()) return &it->second;
    return nullptr;
}

void FakeHttpTransport::Finish(Held& h, bool timedOut) {
    HttpResponse r;
    if (timedOut) {
        r.timedOut = true;
        r.error = std::string(Http::kTimeoutError);
    } else {
        r = h.rule.response;
    }
    h.done(std::move(r));
}

void FakeHttpTransport::Send(const HttpRequest& request, Done done) {
    requests_.push_back(request);
    Rule rule;
    if (const Rule* found = Find(request.url)) {
        rule = *found;
    } else {
        rule.fail = true;
        rule.response.error = "Could not resolve host";
    }
    const double now = Time::unscaledTime;
    // -1 means no deadline; Update skips negative times.
    Held h{request, std::move(rule), -1, -1, std::move(done)};
    if (h.rule.afterSeconds >= 0) h.answerAt = now + h.rule.afterSeconds;
    if (request.timeoutSeconds > 0) h.timeoutAt = now + request.timeoutSeconds;
    // With no delay the completion runs inside Send, before it returns, whatever the time-out.
    if (h.rule.afterSeconds == 0) {
        Finish(h, false);
        return;
    }
    held_.push_back(std::move(h));
}

void FakeHttpTransport::Update() {
    // Tolerates the rounding of summed float frame steps.
    const double now = Time::unscaledTime + 1e-6;
    // Due requests are moved out of `held_` before any completion runs, because a completion may
    // call Send or CancelAll and change the list under the loop. They finish in the order they
    // were sent.
    std::vector<std::pair<Held, bool>> due;
    for (auto it = held_.begin(); it != held_.end();) {
        // Sent at 10 with an answer after 2 s and a time-out of 1.5 s, a request has the times 12
        // and 11.5. Even if one long frame jumps to 13 and both are due, it counts as timed out.
        bool answer = it->answerAt >= 0 && it->answerAt <= now;
        bool timeout = it->timeoutAt >= 0 && it->timeoutAt <= now;
        if (answer || timeout) {
            // Whichever comes first wins; a tie goes to the answer.
            bool timedOut = timeout && !(answer && it->answerAt <= it->timeoutAt);
            due.emplace_back(std::move(*it), timedOut);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [h, timedOut] : due) Finish(h, timedOut);
}

// Times out all held requests now, even those sent without a time-out. The list is emptied first,
// so requests sent from a completion are kept for later.
void FakeHttpTransport::Expire() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& h : held) Finish(h, true);
}

size_t FakeHttpTransport::PendingCount() const { return held_.size(); }

// Drops the completions without calling them, unlike Expire. The rules and the record of requests
// stay.
void FakeHttpTransport::CancelAll() { held_.clear(); }

}  // namespace engine
