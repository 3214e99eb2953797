#pragma once
// Shared by the data-layer tests: a scratch directory and a log recorder.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace catcast::testdata {

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("catcast-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Records every log line while alive and keeps stderr quiet.
class LogRecorder {
public:
    LogRecorder() {
        engine::Log::SetEcho(false);
        id_ = engine::Log::AddCallback([this](const std::string& m, const std::string&, engine::LogLevel level) {
            lines.push_back({m, level});
        });
    }
    ~LogRecorder() {
        engine::Log::RemoveCallback(id_);
        engine::Log::SetEcho(true);
    }
    struct Line {
        std::string text;
        engine::LogLevel level;
    };
    std::vector<Line> lines;

    bool Has(const std::string& part) const { return Count(part) > 0; }
    size_t Count(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos) ++n;
        return n;
    }
    bool HasError(const std::string& part) const {
        for (const auto& l : lines)
            if (l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    int id_ = 0;
};

}  // namespace catcast::testdata
