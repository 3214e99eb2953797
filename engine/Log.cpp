/*
 * Echoes messages to stderr and passes them to registered callbacks. The level functions all go
 * through Write, which holds one mutex while it echoes and copies the callback list, then calls
 * the copies with the mutex released.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Entry { int id; LogCallback cb; };
// Function-local statics are built on first use, so static initialisers in other files can already
// log or register.
std::mutex& Mu() { static std::mutex m; return m; }
std::vector<Entry>& Callbacks() { static std::vector<Entry> v; return v; }
int& NextId() { static int n = 1; return n; }
bool& Echo() { static bool e = true; return e; }
const char* LevelName(LogLevel l) { return l == LogLevel::Info ? "info" : l == LogLevel::Warning ? "warning" : "error"; }
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    std::vector<Entry> copy;
    {
        std::lock_guard lock(Mu());
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        if (Echo()) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
        copy = Callbacks();
    }
    // Called outside the lock so a callback may log or unregister itself.
    std::string msg(message);
    for (auto& e : copy) e.cb(msg, std::string(), level);
}

int Log::AddCallback(LogCallback cb) {
    std::lock_guard lock(Mu());
    // Ids count up from 1; removal does not free them for reuse.
    int id = NextId()++;
    Callbacks().push_back({id, std::move(cb)});
    return id;
}

void Log::RemoveCallback(int id) {
    std::lock_guard lock(Mu());
    auto& v = Callbacks();
    std::erase_if(v, [id](const Entry& e) { return e.id == id; });
}

void Log::SetEcho(bool on) {
    std::lock_guard lock(Mu());
    Echo() = on;
}

}  // namespace engine
