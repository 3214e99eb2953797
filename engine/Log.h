#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// A message callback receives the message, a (possibly empty) stack trace and the level.
using LogCallback = std::function<void(const std::string& message, const std::string& stackTrace, LogLevel level)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    template <class... A> static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    // Returns an id for RemoveCallback. Callbacks run on the thread that logs.
    static int AddCallback(LogCallback cb);
    static void RemoveCallback(int id);

    // Mirror to stderr (on by default; tests may silence it).
    static void SetEcho(bool on);
};

}  // namespace engine
