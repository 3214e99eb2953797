#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::atomic<bool> gFailBeforeRename{false};
}

void SetAtomicWriteFailureForTests(bool failBeforeRename) { gFailBeforeRename = failBeforeRename; }

bool WriteFileAtomic(const fs::path& target, std::string_view contents) {
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Errorf("cannot write {}: {}", tmp.string(), std::strerror(errno));
        return false;
    }
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Errorf("cannot write {}: {}", tmp.string(), std::strerror(errno));
            ::close(fd);
            fs::remove(tmp, ec);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (gFailBeforeRename) return false;
    fs::rename(tmp, target, ec);
    if (ec) {
        Log::Errorf("cannot replace {}: {}", target.string(), ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    // The rename itself lives in the folder: flush it too, so a power cut keeps the new file.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    // A folder opens as a stream on Linux and reads as nothing; it is not a file that is empty.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

fs::path MoveAside(const fs::path& file) {
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path dest = file;
    dest += ".corrupt-" + std::to_string(secs);
    std::error_code ec;
    fs::rename(file, dest, ec);
    if (ec) {
        Log::Errorf("could not move unreadable {} aside: {}", file.string(), ec.message());
        return {};
    }
    Log::Errorf("unreadable {} kept as {}", file.string(), dest.string());
    return dest;
}

}  // namespace engine
