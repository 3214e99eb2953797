#include "engine/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::atomic<WriteFault> gFault{WriteFault::None};

fs::path TempOf(const fs::path& target) {
    fs::path tmp = target;
    tmp += ".tmp";
    return tmp;
}

// The calls whose failure the test hook can stand in for.
ssize_t WriteSome(int fd, const char* p, size_t n) {
    if (gFault == WriteFault::Write) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, p, n);
}

int Sync(int fd) {
    if (gFault == WriteFault::Sync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

int Close(int fd) {
    int r = ::close(fd);
    if (r == 0 && gFault == WriteFault::Close) {
        errno = EIO;
        return -1;
    }
    return r;
}

// The old file becomes the backup without a moment in which the target is missing: a second
// name for it first, then that name over the old backup.
void KeepPrevious(const fs::path& target, const fs::path& backup) {
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return;
    const fs::path link = TempOf(backup);
    fs::remove(link, ec);
    if (::link(target.c_str(), link.c_str()) == 0) {
        fs::rename(link, backup, ec);
        if (!ec) return;
        fs::remove(link, ec);
    }
    // A file system without hard links: move it; a start that finds only the backup reads it.
    fs::rename(target, backup, ec);
    if (ec) Log::Warningf("could not keep {} as {}: {}", target.string(), backup.string(), ec.message());
}
}  // namespace

void SetWriteFaultForTests(WriteFault fault) { gFault = fault; }

bool WriteFileAtomic(const fs::path& target, std::string_view contents, const fs::path& backup) {
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path tmp = TempOf(target);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Errorf("cannot write {}: {}", tmp.string(), std::strerror(errno));
        return false;
    }
    auto fail = [&](const char* what, int err) {
        Log::Errorf("cannot {} {}: {}", what, tmp.string(), std::strerror(err));
        fs::remove(tmp, ec);
        return false;
    };
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = WriteSome(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail("write", err);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data is only known to be on disk once both succeed; either failing loses it.
    if (Sync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("flush", err);
    }
    if (Close(fd) != 0) return fail("close", errno);
    if (gFault == WriteFault::Killed) return false;
    if (!backup.empty()) KeepPrevious(target, backup);
    fs::rename(tmp, target, ec);
    if (ec) {
        Log::Errorf("cannot replace {}: {}", target.string(), ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    // The rename itself lives in the folder: flush it too, so a power cut keeps the new file.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        int r = ::fsync(dfd);
        int err = errno;
        ::close(dfd);
        // Some file systems cannot flush a folder at all; that is no failed write.
        if (r != 0 && err != EINVAL && err != ENOTSUP) {
            Log::Errorf("cannot flush the folder of {}: {}", target.string(), std::strerror(err));
            return false;
        }
    }
    return true;
}

bool RemoveLeftoverTemp(const fs::path& target) {
    const fs::path tmp = TempOf(target);
    std::error_code ec;
    if (!fs::is_regular_file(tmp, ec)) return false;
    if (!fs::remove(tmp, ec)) return false;
    Log::Warningf("removed {}, left by a write that did not finish", tmp.string());
    return true;
}

bool CheckWritableDir(const fs::path& dir, std::string* error) {
    auto failed = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return failed(ec.message());
    if (!fs::is_directory(dir, ec)) return failed("not a folder");
    const fs::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(std::strerror(errno));
    int err = 0;
    if (::write(fd, "x", 1) != 1) err = errno ? errno : ENOSPC;
    if (::close(fd) != 0 && !err) err = errno;
    fs::remove(probe, ec);
    return err ? failed(std::strerror(err)) : true;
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

// ------------------------------------------------------------------ background writer

namespace {
struct Job {
    fs::path target;
    std::string contents;
    fs::path backup;
    std::vector<BackgroundWriter::Done> done;
};

struct Writer {
    std::mutex mu;
    std::condition_variable changed;
    std::deque<Job> queue;
    fs::path busy;  // the target being written, empty when idle
    bool working = false;
    bool waitEach = false;

    bool Pending(const fs::path& target) const {
        if (working && busy == target) return true;
        for (const auto& j : queue)
            if (j.target == target) return true;
        return false;
    }

    void Run() {
        std::unique_lock lock(mu);
        for (;;) {
            changed.wait(lock, [&] { return !queue.empty(); });
            Job job = std::move(queue.front());
            queue.pop_front();
            busy = job.target;
            working = true;
            lock.unlock();
            bool ok = WriteFileAtomic(job.target, job.contents, job.backup);
            for (auto& d : job.done)
                if (d) d(ok);
            lock.lock();
            working = false;
            busy.clear();
            changed.notify_all();
        }
    }
};

// Made on the first write and never destroyed: the worker may still be waiting when static
// objects go at exit. What is queued then is finished by the exit handler below.
std::atomic<Writer*> gWriter{nullptr};

Writer& W() {
    static Writer* w = [] {
        auto* made = new Writer;
        std::thread([made] { made->Run(); }).detach();
        gWriter = made;
        std::atexit([] { BackgroundWriter::Flush(); });
        return made;
    }();
    return *w;
}

const bool gHooked = [] {
    Runtime::AddResetHook([] { BackgroundWriter::Flush(); });
    return true;
}();
}  // namespace

void BackgroundWriter::Write(fs::path target, std::string contents, fs::path backup, Done done) {
    Writer& w = W();
    std::unique_lock lock(w.mu);
    Job* waiting = nullptr;
    for (auto& j : w.queue)
        if (j.target == target) waiting = &j;
    if (waiting) {
        waiting->contents = std::move(contents);
        waiting->backup = std::move(backup);
        waiting->done.push_back(std::move(done));
    } else {
        Job job{target, std::move(contents), std::move(backup), {}};
        job.done.push_back(std::move(done));
        w.queue.push_back(std::move(job));
    }
    w.changed.notify_all();
    if (w.waitEach) w.changed.wait(lock, [&] { return !w.Pending(target); });
}

void BackgroundWriter::Flush() {
    Writer* started = gWriter;
    if (!started) return;
    Writer& w = *started;
    std::unique_lock lock(w.mu);
    w.changed.wait(lock, [&] { return w.queue.empty() && !w.working; });
}

void BackgroundWriter::Flush(const fs::path& target) {
    Writer* started = gWriter;
    if (!started) return;
    Writer& w = *started;
    std::unique_lock lock(w.mu);
    w.changed.wait(lock, [&] { return !w.Pending(target); });
}

void BackgroundWriter::SetWaitForEachWrite(bool wait) {
    Writer& w = W();
    std::lock_guard lock(w.mu);
    w.waitEach = wait;
}

// ------------------------------------------------------------------ lock

FileLock::Result FileLock::Acquire(const fs::path& file, std::string* error) {
    Release();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we may only read: the lock file of a writer that came first still locks.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return Result::Failed;
    }
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::Busy;
        if (error) *error = std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace engine
