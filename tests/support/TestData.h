#pragma once
// The lightest layer of test support, free of the game: a scratch directory and a log
// recorder. Engine tests, data tests and the game fixture all build on these.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace catcast::testdata {

// A fresh, empty directory of its own, removed with everything in it on destruction.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "catcast-data") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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
    // Empties the directory and keeps it.
    void Clear() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(path_, ec)) std::filesystem::remove_all(e.path(), ec);
    }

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
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    struct Line {
        std::string text;
        engine::LogLevel level;
    };
    std::vector<Line> lines;

    bool Has(const std::string& part) const { return Count(part) > 0; }
    size_t Count(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.text.find(part) != std::string::npos;
        return n;
    }
    // Lines of one level that contain `part`.
    size_t Count(engine::LogLevel level, const std::string& part) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
    bool HasError(const std::string& part) const { return Count(engine::LogLevel::Error, part) > 0; }

private:
    int id_ = 0;
};

}  // namespace catcast::testdata
