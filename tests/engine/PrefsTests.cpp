/*
 * Checks that Prefs keeps its values in step with a JSON file in the data folder, even when that
 * file is damaged or a write fails. Each test works in temporary folders of its own and compares
 * two views: what Prefs returns, and what OnDisk parses from the file without going through Prefs.
 * Runtime::Reset drops the cached values and so plays the part of a restart. Injected write faults
 * stay on until set back to None, so a test must clear them before it expects a write to succeed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::SetEcho(false);
        previous_ = Application::PersistentDataPath();
        static std::atomic<int> counter{0};
        // The process id keeps parallel runs apart and the counter keeps tests within one run
        // apart. A folder left by an earlier process with the same id is removed next.
        root_ = fs::temp_directory_path() / ("catcast-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
        Application::SetPersistentDataPath(root_ / "a");
        logId_ = Log::AddCallback([this](const std::string& m, const std::string&, LogLevel) { log.push_back(m); });
    }
    void TearDown() override {
        // Cleared first, so a test that stopped early cannot pass its fault on to the next one.
        SetWriteFaultForTests(WriteFault::None);
        Log::RemoveCallback(logId_);
        Runtime::Reset();
        Application::SetPersistentDataPath(previous_);
        std::error_code ec;
        // The error_code overload does not throw, so a failed clean-up cannot end the test run.
        fs::remove_all(root_, ec);
        Log::SetEcho(true);
    }
    fs::path File(const char* dir = "a") const { return root_ / dir / "prefs.json"; }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller goes on.
    static void WriteRaw(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // A missing file parses as JSON null instead of making the parser throw.
    static nlohmann::json OnDisk(const fs::path& p) { return nlohmann::json::parse(ReadFile(p).value_or("null")); }

    fs::path root_, previous_;
    int logId_ = 0;
    std::vector<std::string> log;
};

TEST_F(PrefsTest, ValuesRoundTripAndAreOnDiskAtOnce) {
    EXPECT_FALSE(fs::exists(File()));  // nothing written until something is set
    EXPECT_EQ(Prefs::GetInt("GoolComment", 0), 0);
    EXPECT_FALSE(fs::exists(File()));

    Prefs::SetInt("GoolComment", 1);
    Prefs::SetString("name", "小猫 cat");
    Prefs::SetFloat("volume", 0.1f);
    // Written through: no Save() needed.
    nlohmann::json disk = OnDisk(File());
    EXPECT_EQ(disk["GoolComment"], 1);
    EXPECT_EQ(disk["name"], "小猫 cat");
    // Widened to double, 0.1f would print as 0.10000000149. The newline straight after 0.1 fits
    // because volume sorts last among the three keys and has no comma behind it.
    EXPECT_NE(ReadFile(File())->find("\"volume\": 0.1\n"), std::string::npos);  // the float's own spelling

    Runtime::Reset();  // drops the cache: everything below is read back from the file
    EXPECT_EQ(Prefs::GetInt("GoolComment", 0), 1);
    EXPECT_EQ(Prefs::GetString("name"), "小猫 cat");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_TRUE(Prefs::HasKey("name"));

    Prefs::DeleteKey("name");
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_FALSE(OnDisk(File()).contains("name"));
    Prefs::DeleteAll();
    EXPECT_TRUE(OnDisk(File()).empty());
}

TEST_F(PrefsTest, WrongTypesAndOutOfRangeNumbersReadAsTheDefault) {
    // One key per case: "big" lies above the int limit of 2147483647, "f" is not whole and "s" is
    // text that merely looks like a number.
    WriteRaw(File(), R"({"s": "1", "big": 99999999999, "neg": -5, "f": 2.5, "i": 3})");
    EXPECT_EQ(Prefs::GetInt("s", 7), 7);
    EXPECT_EQ(Prefs::GetString("s"), "1");
    EXPECT_EQ(Prefs::GetInt("big", 7), 7);
    EXPECT_EQ(Prefs::GetInt("neg", 7), -5);
    EXPECT_EQ(Prefs::GetInt("f", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("i"), 3.f);  // a whole number is a fine float
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");

    Prefs::SetFloat("i", 3.f);
    Prefs::SetInt("i", 3);  // same number, other type: still written as a whole number
    EXPECT_TRUE(OnDisk(File())["i"].is_number_integer());
    EXPECT_EQ(Prefs::GetInt("i"), 3);
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndDefaultsUsed) {
    // In turn: JSON cut off midway, valid JSON that is not an object, an empty file, and arrays
    // nested 100000 deep.
    const std::string bad[] = {"{\"GoolComment\": 1,", "[1, 2]", "",
                               "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        Runtime::Reset();
        // Removes the file set aside by the previous case, so the count of 1 below belongs to this
        // one.
        for (auto& e : fs::directory_iterator(root_ / "a")) fs::remove(e.path());
        log.clear();
        WriteRaw(File(), text);

        // This first read after the reset is what loads the file and moves it aside.
        EXPECT_EQ(Prefs::GetInt("GoolComment", 0), 0);
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(root_ / "a"))
            if (e.path().filename().string().starts_with("prefs.json.corrupt-")) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), std::string(text));  // the player's file is kept, untouched
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_FALSE(log.empty());

        Prefs::SetInt("GoolComment", 1);  // a fresh file from here on
        EXPECT_EQ(OnDisk(File())["GoolComment"], 1);
    }
}

TEST_F(PrefsTest, SwitchingTheDataDirectoryReloads) {
    Prefs::SetInt("OpenChestTeach", 1);
    // Changing the folder is enough to drop the cached values; no Reset is needed.
    Application::SetPersistentDataPath(root_ / "b");
    EXPECT_EQ(Prefs::GetInt("OpenChestTeach", 0), 0);
    Prefs::SetInt("OpenChestTeach", 2);
    EXPECT_EQ(OnDisk(File("b"))["OpenChestTeach"], 2);

    Application::SetPersistentDataPath(root_ / "a");
    // The 1 comes back from the first folder's file; the 2 written meanwhile stayed in the other.
    EXPECT_EQ(Prefs::GetInt("OpenChestTeach", 0), 1);
    EXPECT_EQ(OnDisk(File("a"))["OpenChestTeach"], 1);
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFileAndTheValueForThisRun) {
    Prefs::SetInt("GetDiamond", 0);
    SetWriteFaultForTests(WriteFault::Killed);
    Prefs::SetInt("GetDiamond", 1);
    SetWriteFaultForTests(WriteFault::None);
    // Memory holds the new value although the file still has the old one.
    EXPECT_EQ(Prefs::GetInt("GetDiamond"), 1);
    EXPECT_EQ(OnDisk(File())["GetDiamond"], 0);  // old or new, never half
}

TEST_F(PrefsTest, AWriteThatFailsIsReportedAndTriedAgainWithTheNextCall) {
    EXPECT_TRUE(Prefs::SetInt("GetDiamond", 0));
    SetWriteFaultForTests(WriteFault::Sync);
    EXPECT_FALSE(Prefs::SetInt("GetDiamond", 1));
    EXPECT_FALSE(Prefs::SetString("Language", "en"));
    EXPECT_FALSE(Prefs::Save());
    SetWriteFaultForTests(WriteFault::None);
    EXPECT_EQ(OnDisk(File())["GetDiamond"], 0);
    // The same value again: the file still lags behind, so it is written now.
    EXPECT_TRUE(Prefs::SetInt("GetDiamond", 1));
    EXPECT_EQ(OnDisk(File())["GetDiamond"], 1);
    EXPECT_EQ(OnDisk(File())["Language"], "en");
    EXPECT_TRUE(Prefs::Save());
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(Prefs::DeleteKey("nothing-there"));
}

TEST_F(PrefsTest, ATemporaryFileLeftByAKilledWriteGoesAtTheNextStart) {
    Prefs::SetInt("GetDiamond", 1);
    SetWriteFaultForTests(WriteFault::Killed);
    Prefs::SetInt("GetDiamond", 2);
    SetWriteFaultForTests(WriteFault::None);
    fs::path tmp = File();
    // += appends without a separator and gives "prefs.json.tmp" beside the real file.
    tmp += ".tmp";
    ASSERT_TRUE(fs::exists(tmp));
    Runtime::Reset();  // a new start reads the file again
    // The unfinished 2 is not taken over from the temporary file; loading keeps the 1 and removes
    // the leftover.
    EXPECT_EQ(Prefs::GetInt("GetDiamond"), 1);
    EXPECT_FALSE(fs::exists(tmp));
}

}  // namespace
