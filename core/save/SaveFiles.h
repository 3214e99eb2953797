#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DailyTask.h"
#include "core/data/PlayerData.h"

namespace catcast {

// The file side of the save manager: "<data dir>/<slot>/PlayerData.save" and
// "DailyTask.save", indented JSON and a line break, each replaced whole and atomically by the
// background writer; the file a write replaces is kept as "<name>.bak", the generation before.
// A file that cannot be read as what it should hold is moved aside ("*.corrupt-<time>") and
// logged; then the backup is read, and only when that fails too come the defaults, so loading
// always yields a usable state. A file that cannot even be moved is never written over.
class SaveFiles {
public:
    using NewGameFactory = std::function<PlayerData()>;

    // dataDir empty: the application's persistent data path, looked up at each call.
    // newGame: how a new game is built (default: PlayerData()).
    explicit SaveFiles(std::filesystem::path dataDir = {}, NewGameFactory newGame = {});

    std::filesystem::path SlotDir(int slot) const;
    std::filesystem::path PlayerDataPath(int slot) const;
    std::filesystem::path DailyTaskPath(int slot) const;

    // Logs "保存数据", serialises the state and queues the write; returns without waiting for
    // the disk. False when the file is held (not written this run). A write that fails later
    // (logged) leaves the previous file whole and shows in SavesFailing.
    bool Save(const PlayerData& data, int slot) const;
    // Reads the player state (after any queued write of it); the backup when the file is missing
    // or unreadable (moved aside); a new game (saved, then read back) when neither can be read.
    PlayerData Load(int slot) const;

    bool SaveDailyTask(const std::vector<DailyTask>& tasks, int slot) const;
    // Reads the task list as Load reads the player state; the ten default tasks (saved) when
    // neither file can be read. Tasks an older file lacks are appended from the defaults.
    std::vector<DailyTask> LoadDailyTask(int slot) const;

    // Waits until every queued write has ended; true when none of this object's files is failing.
    bool Flush() const;
    // The last write of one of its files failed (or the start check did) and no write since
    // succeeded. Any thread.
    bool SavesFailing() const;
    // Whether the data folder takes new files; false is logged and counts as failing.
    bool CheckWritable() const;

    static std::filesystem::path BackupPath(const std::filesystem::path& file);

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
    // Filled in by the writer's thread.
    struct Health {
        std::mutex mu;
        std::set<std::filesystem::path> failed;  // files whose last write failed; empty path: the folder
        std::atomic<bool> failing{false};
        void Record(const std::filesystem::path& file, bool written);
    };

    std::filesystem::path dataDir_;
    NewGameFactory newGame_;
    std::shared_ptr<Health> health_;

    std::filesystem::path DataDir() const;
    PlayerData NewGame() const;
    PlayerData NewGameSaved(int slot) const;
    void Queue(const std::filesystem::path& file, std::string text) const;
    void Settle(const std::filesystem::path& file) const;
    bool ReadPlayerData(const std::filesystem::path& file, PlayerData& into) const;
    std::optional<std::vector<DailyTask>> ReadDailyTasks(const std::filesystem::path& file) const;
    // A file that could not be moved aside is held: saves to it are refused for this run.
    bool KeepAside(const std::filesystem::path& file) const;
    bool Held(const std::filesystem::path& file) const;
    mutable std::map<std::filesystem::path, bool> held_;  // path -> refusal already logged
};

}  // namespace catcast
