#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The operating-system side of Application: pure helpers and the probes behind it. Game code
// calls Application; these are here so they can be tested on their own.
namespace engine::platform {

// "zh_CN.UTF-8" -> "zh-CN", "de_DE@euro" -> "de-DE", "en" -> "en";
// "C", "POSIX", empty or anything unreadable -> "en-US".
std::string CultureFromLocale(std::string_view locale);
// The first non-empty of LC_ALL, LC_MESSAGES and LANG ("" when none is set).
std::string LocaleFromEnvironment();

// Empty when `url` may be handed to the desktop (http or https, any case, with a host; no
// control characters or spaces); otherwise why not.
std::string UrlRefusal(std::string_view url);
// `url` with control characters escaped, safe to put in a log line.
std::string Printable(std::string_view url);

// Starts `xdg-open url` without a shell and without waiting for it. Empty on success, else the
// reason.
std::string LaunchUrl(const std::string& url);

// True when an interface other than loopback is up and running with a routable IPv4 or IPv6
// address (link-local addresses do not count).
bool AnyInterfaceUp();

// The process's peak resident memory in MB, from the kernel's own count (0 when unknown).
double PeakResidentMb();

// Remembers a probe's answer for `ttl`, so a caller asking every frame costs one probe in many.
class ReachabilityCache {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kTtl = std::chrono::milliseconds(250);

    explicit ReachabilityCache(std::function<bool()> probe, Clock::duration ttl = kTtl)
        : probe_(std::move(probe)), ttl_(ttl) {}
    bool Get(Clock::time_point now);
    void Invalidate() { at_.reset(); }
    void SetProbe(std::function<bool()> probe) { probe_ = std::move(probe); Invalidate(); }

private:
    std::function<bool()> probe_;
    Clock::duration ttl_;
    std::optional<Clock::time_point> at_;
    bool value_ = false;
};

}  // namespace engine::platform
