#pragma once
// A resource root in a fresh temporary folder for one test, with the log captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace enginetest {

// Just the signature and the header chunk: all the sprite loader reads.
inline void WritePng(const std::filesystem::path& file, uint32_t w, uint32_t h) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    for (uint32_t v : {w, h}) {
        unsigned char be[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                               static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(be), 4);
    }
    const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

class TempResourceRoot : public ::testing::Test {
protected:
    std::filesystem::path root, oldRoot;
    std::vector<std::pair<engine::LogLevel, std::string>> logs;
    int logId = 0;

    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        oldRoot = engine::Resources::Root();
        root = std::filesystem::temp_directory_path() /
               ("catcast-res-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root);
        logId = engine::Log::AddCallback(
            [this](const std::string& m, const std::string&, engine::LogLevel l) { logs.emplace_back(l, m); });
    }
    void TearDown() override {
        engine::Log::RemoveCallback(logId);
        engine::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
        engine::Runtime::Reset();
        engine::Log::SetEcho(true);
    }
    int Count(engine::LogLevel level, const std::string& part) const {
        int n = 0;
        for (auto& [l, m] : logs)
            if (l == level && m.find(part) != std::string::npos) ++n;
        return n;
    }
    void WriteText(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
};

}  // namespace enginetest
