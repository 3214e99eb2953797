// The file primitives under the save files: the atomic replace and its backup, the background
// writer, the folder check and the lock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        static std::atomic<int> counter{0};
        // The process id keeps test runs side by side apart, and the counter does the same for
        // tests within one process. A folder left by an earlier process with the same id is
        // cleared below.
        root = fs::temp_directory_path() / ("catcast-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // The order matters: the fault is cleared so that queued writes run normally, the flush
        // lets them finish, and only then is their folder removed.
        SetWriteFaultForTests(WriteFault::None);
        BackgroundWriter::Flush();
        std::error_code ec;
        fs::remove_all(root, ec);
        Log::SetEcho(true);
    }
    // A missing file reads as a marker text, so a comparison fails with a readable message where
    // an empty optional would have to be handled in each test.
    static std::string Text(const fs::path& p) { return ReadFile(p).value_or("<missing>"); }
    // Appends to the whole name, so "save.bak" gives "save.bak.tmp"; the extension is not
    // replaced.
    static fs::path Tmp(fs::path p) { return p += ".tmp"; }

    fs::path root;
};

TEST_F(FilesTest, AWriteThatFailsAtAnyStepFailsAndKeepsTheOldFile) {
    const fs::path file = root / "save", backup = root / "save.bak";
    struct Case {
        const char* name;
        WriteFault fault;
    } cases[] = {{"write", WriteFault::Write}, {"flush", WriteFault::Sync}, {"close", WriteFault::Close}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from "old" and no backup, so a backup found afterwards can only come
        // from the write that failed.
        ASSERT_TRUE(WriteFileAtomic(file, "old"));
        fs::remove(backup);
        SetWriteFaultForTests(c.fault);
        EXPECT_FALSE(WriteFileAtomic(file, "new", backup));
        SetWriteFaultForTests(WriteFault::None);
        EXPECT_EQ(Text(file), "old");
        EXPECT_FALSE(fs::exists(Tmp(file)));
        EXPECT_FALSE(fs::exists(backup)) << "no generation is kept for a write that failed";
    }
}

TEST_F(FilesTest, EachWriteKeepsTheFileItReplacesAsTheBackup) {
    const fs::path file = root / "slot" / "save", backup = root / "slot" / "save.bak";
    // The "slot" folder does not exist yet, so this also needs the write to create the parent
    // folder.
    ASSERT_TRUE(WriteFileAtomic(file, "1", backup));
    EXPECT_FALSE(fs::exists(backup)) << "nothing to keep yet";
    ASSERT_TRUE(WriteFileAtomic(file, "2", backup));
    EXPECT_EQ(Text(file), "2");
    EXPECT_EQ(Text(backup), "1");
    ASSERT_TRUE(WriteFileAtomic(file, "3", backup));
    EXPECT_EQ(Text(backup), "2");
    // The two are separate files: the next write does not reach into the backup.
    ASSERT_TRUE(WriteFileAtomic(file, "4"));
    EXPECT_EQ(Text(backup), "2");
    EXPECT_FALSE(fs::exists(Tmp(backup)));
}

TEST_F(FilesTest, ATemporaryFileLeftByAKilledWriteIsRemovedNextTime) {
    const fs::path file = root / "save";
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    // Unlike the faults above, this one leaves the temporary file behind, as a process that died
    // before its own cleanup would.
    SetWriteFaultForTests(WriteFault::Killed);
    EXPECT_FALSE(WriteFileAtomic(file, "new"));
    SetWriteFaultForTests(WriteFault::None);
    ASSERT_TRUE(fs::exists(Tmp(file)));
    EXPECT_EQ(Text(file), "old");
    EXPECT_TRUE(RemoveLeftoverTemp(file));
    EXPECT_FALSE(fs::exists(Tmp(file)));
    // The return value says whether something was removed, so a second call finds nothing and
    // returns false.
    EXPECT_FALSE(RemoveLeftoverTemp(file));
    EXPECT_EQ(Text(file), "old");
}

TEST_F(FilesTest, AFolderIsWritableOnlyWhenAFileCanBeMadeInIt) {
    std::string why;
    EXPECT_TRUE(CheckWritableDir(root / "new" / "folder", &why)) << why;
    EXPECT_TRUE(fs::is_directory(root / "new" / "folder"));
    EXPECT_TRUE(fs::is_empty(root / "new" / "folder")) << "the probe is removed";

    std::ofstream(root / "a-file") << "x";
    // Under a file, and a folder no one may create files in (not even root).
    for (const fs::path& bad : {root / "a-file", root / "a-file" / "data", fs::path("/proc/catcast-data")}) {
        // Cleared for each path, so a reason left from the one before cannot satisfy the check.
        why.clear();
        EXPECT_FALSE(CheckWritableDir(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

// ---------------------------------------------------------------- background writer

// Holds the writer's thread inside a finished write until Release, so a test can queue behind it.
class WriterHold {
public:
    explicit WriterHold(const fs::path& file) {
        BackgroundWriter::Write(file, "hold", {}, [this](bool) {
            entered_.set_value();
            release_.get_future().wait();
        });
        // Returns once the callback is running, so whatever is queued after construction has to
        // wait behind it.
        entered_.get_future().wait();
    }
    ~WriterHold() { Release(); }
    void Release() {
        // A promise throws when it is set twice, and the destructor calls this again after an
        // explicit Release.
        if (!released_) release_.set_value();
        released_ = true;
    }

private:
    std::promise<void> entered_, release_;
    bool released_ = false;
};

TEST_F(FilesTest, WritesWaitOnTheWriterAndTheNewestContentsOfAFileWin) {
    const fs::path file = root / "save", backup = root / "save.bak", other = root / "other";
    ASSERT_TRUE(WriteFileAtomic(file, "0"));
    std::vector<std::pair<int, bool>> done;  // written on the writer's thread, read after Flush
    {
        WriterHold hold(root / "hold");
        for (int i = 1; i <= 3; ++i)
            BackgroundWriter::Write(file, std::to_string(i), backup, [&done, i](bool ok) { done.push_back({i, ok}); });
        BackgroundWriter::Write(other, "x");
        // Write returned while the writer was busy: nothing has reached the disk.
        EXPECT_EQ(Text(file), "0");
        EXPECT_FALSE(fs::exists(other));
        // The release has to come before the flush, which would otherwise wait on a thread that is
        // itself held.
        hold.Release();
        BackgroundWriter::Flush(file);
        // Flush(file) vouches for this file alone, so the other file is checked after the full
        // flush below.
        EXPECT_EQ(Text(file), "3");
    }
    BackgroundWriter::Flush();
    EXPECT_EQ(Text(other), "x");
    // The three writes became one: the backup is the file from before them, not "2".
    EXPECT_EQ(Text(backup), "0");
    // Writes 1 and 2 never reached the disk by themselves, yet their callbacks still run, in
    // order, with the result of the write that replaced them.
    EXPECT_EQ(done, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}}));
}

TEST_F(FilesTest, AWriteThatFailsOnTheWriterIsReportedToItsCaller) {
    const fs::path file = root / "save";
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    // -1 means the callback has not run; false is stored as 0 and true as 1.
    std::atomic<int> result{-1};
    // The fault stays set until after the flush because the write happens on the other thread,
    // some time after Write returns.
    SetWriteFaultForTests(WriteFault::Sync);
    BackgroundWriter::Write(file, "new", {}, [&](bool ok) { result = ok; });
    BackgroundWriter::Flush();
    SetWriteFaultForTests(WriteFault::None);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Text(file), "old");
}

// ---------------------------------------------------------------- lock

TEST_F(FilesTest, ALockFileIsHeldByOneHolderAtATime) {
    const fs::path file = root / "app.lock";
    // Both locks live in one process, so the exclusion has to hold between two objects and not
    // just between two processes.
    FileLock first, second;
    ASSERT_EQ(first.Acquire(file), FileLock::Result::Locked);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.Acquire(file), FileLock::Result::Busy);
    EXPECT_FALSE(second.held());
    first.Release();
    EXPECT_EQ(second.Acquire(file), FileLock::Result::Locked);

    std::string why;
    FileLock nowhere;
    // Acquire does not create the missing folder. That is Failed with a reason, kept apart from
    // Busy, which means someone else holds the lock.
    EXPECT_EQ(nowhere.Acquire(root / "missing" / "app.lock", &why), FileLock::Result::Failed);
    EXPECT_FALSE(why.empty());
}

}  // namespace
