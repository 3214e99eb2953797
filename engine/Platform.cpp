/*
 * Answers operating-system questions through POSIX calls, the environment and the proc file
 * system. The locale helpers turn environment settings into a culture name, and the link helpers
 * check, escape and launch a URL. LaunchUrl does not check its argument, so UrlRefusal has to be
 * asked first. The interface probe walks the system's address list on each call, while
 * ReachabilityCache limits how often a probe runs.
 */
#include "engine/Platform.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include <fmt/format.h>

extern char** environ;

namespace engine::platform {
namespace {
// These helpers cover ASCII only and ignore the C locale, so results do not vary with the user's
// settings.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// Takes an unsigned char so that UTF-8 bytes above 0x7f do not turn negative and pass for control
// characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Only s is lowered, so the prefix must already be lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != prefix[i]) return false;
    return true;
}
}  // namespace

// ---------------------------------------------------------------- culture

std::string CultureFromLocale(std::string_view locale) {
    const std::string fallback = "en-US";
    // Cuts the encoding and modifier. With neither present, find_first_of returns npos and substr
    // keeps the whole string.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return fallback;
    size_t sep = locale.find_first_of("_-");
    std::string_view lang = locale.substr(0, sep);
    std::string_view region = sep == std::string_view::npos ? std::string_view() : locale.substr(sep + 1);
    if (lang.size() < 2 || lang.size() > 3) return fallback;
    std::string out;
    for (char c : lang) {
        if (!IsAlpha(c)) return fallback;
        out += Lower(c);
    }
    if (region.empty()) return out;
    bool letters = region.size() == 2 && IsAlpha(region[0]) && IsAlpha(region[1]);
    // Three-digit area codes are kept: "es_419" passes here and becomes "es-419".
    bool numeric = region.size() == 3 && IsDigit(region[0]) && IsDigit(region[1]) && IsDigit(region[2]);
    if (!letters && !numeric) return out;  // an odd region is dropped, the language kept
    out += '-';
    for (char c : region) out += Upper(c);
    return out;
}

std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

// ---------------------------------------------------------------- links

std::string UrlRefusal(std::string_view url) {
    if (url.empty()) return "empty address";
    for (unsigned char c : url) {
        if (IsControl(c)) return "control character in address";
        if (c == ' ') return "space in address";
    }
    size_t rest;
    if (StartsWithNoCase(url, "http://")) rest = 7;
    else if (StartsWithNoCase(url, "https://")) rest = 8;
    else return "only http and https addresses are opened";
    // The authority ends at the first slash, question mark or hash. With none of them, npos - rest
    // is still larger than what remains, and substr stops at the end.
    std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    // Drops any user part up to the last '@', so "user@" alone is reported as having no host.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':') return "address without a host";
    return {};
}

std::string Printable(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        if (IsControl(c)) out += fmt::format("\\x{:02x}", c);
        else out += static_cast<char>(c);
    }
    return out;
}

std::string LaunchUrl(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The opener gets no stdin and none of our other descriptors (saves, sockets).
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    // Blocked and ignored signals are inherited across exec, so the child gets an empty mask and
    // the default SIGPIPE action whatever this process has set.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv needs writable char pointers, hence the local string copies.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number rather than setting errno. An empty result means only
    // that the process started; the opener's exit status is not reported.
    if (rc != 0) return std::strerror(rc);
    // Reaped in the background so the frame never waits on the opener. The thread touches
    // nothing but the pid, so it may outlive everything else at exit.
    try {
        std::thread([pid] {
            int status = 0;
            // A signal can interrupt waitpid before the child exits, so EINTR is retried.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Left as a zombie until exit; harmless.
    }
    return {};
}

// ---------------------------------------------------------------- reachability

double PeakResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* p = list; p && !up; p = p->ifa_next) {
        // getifaddrs may list an interface with no address.
        if (!p->ifa_addr) continue;
        unsigned flags = p->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (p->ifa_addr->sa_family == AF_INET) {
            // In host byte order the first octet is the top byte, so the shifts compare prefixes:
            // 127 for loopback, two octets for link-local. Private ranges still count as up.
            uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(p->ifa_addr)->sin_addr.s_addr);
            bool loopback = (a >> 24) == 127;
            bool linkLocal = (a >> 16) == 0xA9FE;  // 169.254/16
            up = !loopback && !linkLocal && a != 0;
        } else if (p->ifa_addr->sa_family == AF_INET6) {
            const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(p->ifa_addr)->sin6_addr;
            up = !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_LINKLOCAL(&a) && !IN6_IS_ADDR_UNSPECIFIED(&a);
        }
    }
    freeifaddrs(list);
    return up;
}

bool ReachabilityCache::Get(Clock::time_point now) {
    // Probes when nothing is remembered, when the answer is ttl old or older, or when the caller's
    // time is earlier than the stored one. A false answer is kept as long as a true one.
    if (!at_ || now - *at_ >= ttl_ || now < *at_) {
        value_ = probe_ ? probe_() : false;
        at_ = now;
    }
    return value_;
}

}  // namespace engine::platform
