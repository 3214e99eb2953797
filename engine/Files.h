#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so a crash leaves either the old or the new file. Creates missing directories.
// With a backup path, the target's previous file is kept there (replacing an older backup)
// just before the new one takes its place. Returns false (and logs) when any step of the write
// fails, a failed flush or close included; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view contents,
                     const std::filesystem::path& backup = {});

// Removes "<target>.tmp", the temporary file of a write that was killed. True when there was one.
bool RemoveLeftoverTemp(const std::filesystem::path& target);

// Whether a file can be created and written in dir (created if missing). False with *error.
bool CheckWritableDir(const std::filesystem::path& dir, std::string* error = nullptr);

// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Moves an unreadable file aside to "<name>.corrupt-<unix seconds>" and logs it.
// Returns the new path (empty on failure).
std::filesystem::path MoveAside(const std::filesystem::path& file);

// Writes files on one worker thread with WriteFileAtomic, in the order they were asked for, so
// the caller's frame does not wait for the disk. A write of a file whose earlier write has not
// started yet replaces that one: the newest contents win. Runtime::Reset and the end of the
// process finish what is queued.
class BackgroundWriter {
public:
    // Runs on the worker thread once the write ended, with its result; it must not Flush.
    using Done = std::function<void(bool written)>;

    static void Write(std::filesystem::path target, std::string contents, std::filesystem::path backup = {},
                      Done done = {});
    // Waits until every write asked for so far has ended.
    static void Flush();
    // Waits until the writes of this file asked for so far have ended.
    static void Flush(const std::filesystem::path& target);
    // Tests: each Write returns only when it has ended.
    static void SetWaitForEachWrite(bool wait);
};

// An exclusive lock on a lock file (flock), held until Release or destruction. Another process
// (or another open of the same file) cannot take it meanwhile.
class FileLock {
public:
    enum class Result { Locked, Busy, Failed };

    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the file when missing. Busy: someone else holds it. Failed: it cannot be opened
    // (*error says why).
    Result Acquire(const std::filesystem::path& file, std::string* error = nullptr);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Test hook: makes the next WriteFileAtomic calls fail at one step, as a full or failing disk
// would (Killed: the process dies after the temporary file and before the rename, leaving it).
enum class WriteFault { None, Write, Sync, Close, Killed };
void SetWriteFaultForTests(WriteFault fault);

}  // namespace engine
