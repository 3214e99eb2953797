#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DailyTask.h"
#include "core/data/PlayerData.h"

namespace catcast {

// The file side of the save manager: "<data dir>/<slot>/PlayerData.save" and
// "DailyTask.save", indented JSON and a line break, each replaced whole and atomically.
// A file that cannot be read as what it should hold is moved aside ("*.corrupt-<time>"),
// logged, and replaced by the defaults, so loading always yields a usable state. One that
// cannot even be moved is never written over.
class SaveFiles {
public:
    using NewGameFactory = std::function<PlayerData()>;

    // dataDir empty: the application's persistent data path, looked up at each call.
    // newGame: how a new game is built (default: PlayerData()).
    explicit SaveFiles(std::filesystem::path dataDir = {}, NewGameFactory newGame = {});

    std::filesystem::path SlotDir(int slot) const;
    std::filesystem::path PlayerDataPath(int slot) const;
    std::filesystem::path DailyTaskPath(int slot) const;

    // Logs "保存数据" and writes the file. False when it could not be written (logged); the
    // previous file is then still whole.
    bool Save(const PlayerData& data, int slot) const;
    // Reads the player state; a new game (saved, then read back) when there is no file, or when
    // the file is unreadable (after moving it aside).
    PlayerData Load(int slot) const;

    bool SaveDailyTask(const std::vector<DailyTask>& tasks, int slot) const;
    // Reads the task list; the ten default tasks (saved) when there is no file or it is
    // unreadable. Tasks an older file lacks are appended from the defaults.
    std::vector<DailyTask> LoadDailyTask(int slot) const;

    // The exact file texts.
    static std::string SerializePlayerData(const PlayerData& data);
    static std::string SerializeDailyTasks(const std::vector<DailyTask>& tasks);
    // Reads text over into (normally a new game). False with *error set when the text is not
    // JSON or not a player state (an empty object included); into may then be partly
    // overwritten. Bytes that are not UTF-8 are replaced, a bad map entry is dropped (logged).
    static bool ParsePlayerData(std::string_view text, PlayerData& into, std::string* error = nullptr);
    // A task list with no usable task (empty, or every entry bad) is refused; a bad entry among
    // good ones is dropped.
    static std::optional<std::vector<DailyTask>> ParseDailyTasks(std::string_view text, std::string* error = nullptr);
    // Far above anything the game writes (a played save is a few dozen kilobytes): a larger text
    // is refused as damage before it is parsed.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    static constexpr const char* kPlayerDataFile = "PlayerData.save";
    static constexpr const char* kDailyTaskFile = "DailyTask.save";

private:
    std::filesystem::path dataDir_;
    NewGameFactory newGame_;

    std::filesystem::path DataDir() const;
    PlayerData NewGame() const;
    PlayerData NewGameSaved(int slot) const;
    // A file that could not be moved aside is held: saves to it are refused for this run.
    bool KeepAside(const std::filesystem::path& file) const;
    bool Held(const std::filesystem::path& file) const;
    mutable std::map<std::filesystem::path, bool> held_;  // path -> refusal already logged
};

}  // namespace catcast
