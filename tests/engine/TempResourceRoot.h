/*
 * Gives a test an empty resource folder to fill with WriteText and WritePng, and points
 * engine::Resources at it. SetUp remembers the global root and TearDown puts it back, so a derived
 * fixture that overrides either must call this one. The log captured by EngineTest can be read
 * through logs or counted with Count.
 */
#pragma once
// A resource root in a fresh temporary folder for one test, with the log captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/engine/EngineTest.h"

namespace enginetest {

// Just the signature and the header chunk: all the sprite loader reads.
inline void WritePng(const std::filesystem::path& file, uint32_t w, uint32_t h) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // PNG stores its sizes with the highest byte first, whatever the machine's own order. A width
    // of 300 is written as 0, 0, 1, 44.
    for (uint32_t v : {w, h}) {
        unsigned char be[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                               static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(be), 4);
    }
    const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

class TempResourceRoot : public EngineTest {
protected:
    // Every line logged during the test.
    const std::vector<catcast::testdata::LogRecorder::Line>& logs = log.lines;
    std::filesystem::path root, oldRoot;

    void SetUp() override {
        EngineTest::SetUp();
        oldRoot = engine::Resources::Root();
        root = dir_.path();
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is put back while the folder still exists, since dir_ is a member and goes only
        // with the fixture.
        engine::Resources::SetRoot(oldRoot);
        EngineTest::TearDown();
    }
    int Count(engine::LogLevel level, const std::string& part) const { return static_cast<int>(log.Count(level, part)); }
    void WriteText(const std::string& rel, const std::string& text) {
        // Creates the folders in between, so rel may be nested. The stream is a temporary and
        // closes at once, so the text can be read back straight away.
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }

private:
    catcast::testdata::ScratchDir dir_{"catcast-res"};
};

}  // namespace enginetest
