// The game's own program, run as a player starts it: what it refuses before the first frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files.h"

namespace {
namespace fs = std::filesystem;

// Runs the built catcast binary through the shell in a scratch folder of its own and judges it by
// exit status, stderr and what it leaves on disk. SetUp makes the folder, Run starts the program
// and stores its stderr in `err`, and TearDown deletes the folder. Each Run overwrites `err`, so a
// test has to check it before starting the program again.
class MainProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Binary())) GTEST_SKIP() << Binary() << " is not built";
        // The process id keeps parallel test processes apart, the counter the tests within one
        // process.
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() / ("catcast-main-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // With an error code, a failed delete does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static fs::path Binary() { return fs::path(CATCAST_BINARY_DIR) / "catcast"; }

    // The exit status of a short headless run; its stderr lands in `err`.
    int Run(const std::string& dataDirArgument) {
        const fs::path errFile = root / "stderr";
        // The quotes keep spaces in paths together and let an empty folder name arrive as an empty
        // argument instead of vanishing.
        std::string cmd = "'" + Binary().string() + "' --headless --frames 2 --data-dir '" + dataDirArgument +
                          "' >/dev/null 2>'" + errFile.string() + "'";
        int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not the exit code. -1 marks a run that did not exit
        // normally and matches no status expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
    std::string err;
};

TEST_F(MainProgram, AFolderThatCannotHoldTheDataIsRefusedWithStatusTwo) {
    std::ofstream(root / "a-file") << "x";
    struct Case {
        const char* name;
        std::string dir;
        const char* says;
    } cases[] = {
        {"empty", "", "--data-dir needs the name of a folder"},
        {"a file", (root / "a-file").string(), "is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.dir), 2);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    // The refusal must leave the player's file as it was, not truncate it.
    EXPECT_EQ(std::ifstream(root / "a-file").get(), 'x');
}

TEST_F(MainProgram, ASecondGameOnTheSameFolderSaysSoAndStops) {
    const fs::path data = root / "data";
    ASSERT_EQ(Run(data.string()), 0) << err;
    const std::string saved = engine::ReadFile(data / "0" / "PlayerData.save").value_or("");
    ASSERT_FALSE(saved.empty());

    // The first game still runs: it holds the folder's lock.
    engine::FileLock running;
    ASSERT_EQ(running.Acquire(data / "catcast.lock"), engine::FileLock::Result::Locked);
    EXPECT_EQ(Run(data.string()), 2);
    EXPECT_NE(err.find("another catcast is already running"), std::string::npos) << err;
    EXPECT_NE(err.find(data.string()), std::string::npos) << err;
    EXPECT_EQ(engine::ReadFile(data / "0" / "PlayerData.save").value_or(""), saved) << "the second wrote nothing";

    running.Release();
    // The lock file's mere presence must not block a start; only a held lock does.
    EXPECT_EQ(Run(data.string()), 0) << err;
}

}  // namespace
