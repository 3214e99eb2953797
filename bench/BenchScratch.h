#pragma once
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace catcast::bench {

// A scratch data directory and a fresh runtime for one benchmark, so nothing lands in the
// player's own folder and no case sees another's objects.
struct Scratch {
    std::filesystem::path dir;
    explicit Scratch(const std::string& name) {
        engine::Log::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / ("catcast-" + name + "-bench");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::Runtime::Reset();
    }
    ~Scratch() {
        engine::Runtime::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace catcast::bench
