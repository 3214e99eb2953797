/*
 * Turns the player state and the daily task list into JSON text and back, and decides which copy
 * on disk a load may use. Saves are serialised on the calling thread and queued on the background
 * writer, whose results come back through a shared health record. A load first waits for queued
 * writes of its file, then tries the file, then its backup, then the defaults. An unreadable file
 * is moved aside; one that cannot be moved goes into held_, which later saves consult before they
 * queue anything.
 */
#include "core/save/SaveFiles.h"

#include <system_error>
#include <utility>

#include "core/save/JsonRead.h"
#include "engine/JsonParse.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace catcast {
namespace fs = std::filesystem;
using engine::Log;

// The health record is shared rather than a plain member because write callbacks keep their own
// reference to it, so a write that ends after this object has gone still has somewhere to report.
SaveFiles::SaveFiles(fs::path dataDir, NewGameFactory newGame)
    : dataDir_(std::move(dataDir)), newGame_(std::move(newGame)), health_(std::make_shared<Health>()) {}

fs::path SaveFiles::DataDir() const {
    return dataDir_.empty() ? engine::Application::PersistentDataPath() : dataDir_;
}
fs::path SaveFiles::SlotDir(int slot) const { return DataDir() / std::to_string(slot); }
fs::path SaveFiles::PlayerDataPath(int slot) const { return SlotDir(slot) / kPlayerDataFile; }
fs::path SaveFiles::DailyTaskPath(int slot) const { return SlotDir(slot) / kDailyTaskFile; }

// Calling an empty std::function throws, so a missing factory falls back to a plain PlayerData.
PlayerData SaveFiles::NewGame() const { return newGame_ ? newGame_() : PlayerData(); }

std::string SaveFiles::SerializePlayerData(const PlayerData& data) {
    Json j = data;
    return JsonText::Dump(j) + "\n";
}

std::string SaveFiles::SerializeDailyTasks(const std::vector<DailyTask>& tasks) {
    // Starting from an explicit array makes an empty list come out as [] and not as null, which
    // ParseDailyTasks would refuse as no list.
    Json j = Json::array();
    for (const auto& t : tasks) j.push_back(t);
    return JsonText::Dump(j) + "\n";
}

namespace {

// Files on the device may hold anything: bounded in size and depth, read in linear time, and a
// stray byte that is not UTF-8 costs only itself.
std::optional<Json> ParseSaveText(std::string_view text, const char* file, std::string* error) {
    // The limit is 16 << 20 = 16,777,216 bytes; a text of exactly that size still goes on to the
    // parser.
    if (text.size() > SaveFiles::kMaxFileBytes) {
        if (error)
            *error = fmt::format("the file holds {} bytes, more than the {} a save may hold", text.size(),
                                 SaveFiles::kMaxFileBytes);
        return std::nullopt;
    }
    engine::JsonParseOptions options;
    options.replaceInvalidUtf8 = true;
    engine::JsonParseResult r = engine::ParseJson(text, options);
    if (!r.value) {
        if (error) *error = std::move(r.error);
        return std::nullopt;
    }
    // Replaced bytes and repeated keys do not fail the parse: the value is returned and the log is
    // the only trace of them.
    if (r.replacedBytes > 0)
        Log::Warningf("{}: bytes that are not UTF-8, replaced by U+FFFD: {}", file, r.replacedBytes);
    if (r.repeatedKeys > 0) Log::Warningf("{}: repeated keys, each taking its last value: {}", file, r.repeatedKeys);
    return std::move(r.value);
}

}  // namespace

// Reads over whatever into already holds, so callers pass a new game. The checks here throw the
// same ShapeError as a failed from_json, which gives both one way out: *error set and false
// returned.
bool SaveFiles::ParsePlayerData(std::string_view text, PlayerData& into, std::string* error) {
    auto doc = ParseSaveText(text, kPlayerDataFile, error);
    if (!doc) return false;
    try {
        if (!doc->is_object()) throw ShapeError("the file does not hold an object");
        // The game always writes every key: an empty object is a damaged file, not a save.
        if (doc->empty()) throw ShapeError("the file holds an empty object");
        from_json(*doc, into);
        return true;
    } catch (const ShapeError& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::optional<std::vector<DailyTask>> SaveFiles::ParseDailyTasks(std::string_view text, std::string* error) {
    auto doc = ParseSaveText(text, kDailyTaskFile, error);
    if (!doc) return std::nullopt;
    try {
        if (!doc->is_array()) throw ShapeError("the file does not hold a list");
        const auto defaults = DailyTask::DefaultTasks();
        std::vector<DailyTask> tasks;
        // One place more than there are tasks, so that an ID indexes it directly; place 0 stays
        // unused.
        std::vector<bool> seen(DailyTask::kCount + 1, false);
        ReadProblems problems;
        std::string firstBad;
        for (const auto& item : *doc) {
            try {
                // A first read into a blank task only finds the ID, which is needed to pick the
                // right definition for the second read.
                DailyTask probe;
                from_json(item, probe);
                // Must come before the lookups below: seen is indexed by the ID and defaults by
                // the ID less one, so 0 or kCount + 1 must not reach them.
                if (probe.TaskID < 1 || probe.TaskID > DailyTask::kCount) {
                    problems.Add(engine::LogLevel::Warning, "daily tasks of unknown IDs dropped",
                                 [&] { return fmt::format("daily task {} dropped: unknown ID", probe.TaskID); });
                    continue;
                }
                // The first entry of an ID wins, unlike repeated keys inside one object, where the
                // last value does.
                if (seen[static_cast<size_t>(probe.TaskID)]) {
                    problems.Add(engine::LogLevel::Warning, "repeated daily tasks dropped",
                                 [&] { return fmt::format("daily task {} dropped: repeated ID", probe.TaskID); });
                    continue;
                }
                // Keys an older file lacks come from the task's own definition.
                DailyTask task = defaults[static_cast<size_t>(probe.TaskID - 1)];
                // The definition supplies the fixed parts of a task, not its state: an entry
                // without these two keys reads as not started and not completed.
                task.Progress = 0;
                task.IsCompleted = false;
                from_json(item, task);
                // Marked only after the second read has succeeded; an entry that throws leaves its
                // ID free for a later entry or for the default.
                seen[static_cast<size_t>(probe.TaskID)] = true;
                tasks.push_back(std::move(task));
            } catch (const ShapeError& e) {
                // Only the first fault is kept, for the error text used when no entry survives.
                if (firstBad.empty()) firstBad = e.what();
                problems.Add(engine::LogLevel::Error, "unreadable daily tasks dropped",
                             [&] { return fmt::format("daily task dropped: {}", e.what()); });
            }
        }
        // Not one task to keep: the file is damage, kept aside rather than read as the defaults.
        if (tasks.empty())
            throw ShapeError(firstBad.empty() ? "the file holds no daily task" : "no daily task can be read: " + firstBad);
        // Reached only when at least one task was kept; otherwise the throw above skips this
        // summary and the first fault travels in *error instead.
        problems.Log();
        // Kept tasks stay in file order and the missing ones follow in the order of the defaults.
        // A file holding tasks 3 and 1 gives 3, 1, 2, 4 and so on, and the log line begins "2, 4".
        std::string added;
        for (const auto& d : defaults)
            if (!seen[static_cast<size_t>(d.TaskID)]) {
                added += added.empty() ? "" : ", ";
                added += std::to_string(d.TaskID);
                tasks.push_back(d);
            }
        if (!added.empty()) Log::Infof("daily tasks missing from the file, added: {}", added);
        return tasks;
    } catch (const ShapeError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The state is turned into text before this returns, so the caller may change data straight
// afterwards. True means queued, not written.
bool SaveFiles::Save(const PlayerData& data, int slot) const {
    Log::Info("保存数据");
    const fs::path file = PlayerDataPath(slot);
    if (Held(file)) return false;
    Queue(file, SerializePlayerData(data));
    return true;
}

bool SaveFiles::SaveDailyTask(const std::vector<DailyTask>& tasks, int slot) const {
    const fs::path file = DailyTaskPath(slot);
    if (Held(file)) return false;
    Queue(file, SerializeDailyTasks(tasks));
    return true;
}

void SaveFiles::Queue(const fs::path& file, std::string text) const {
    // A backup that could not be kept aside is held like any other file: no generation over it.
    fs::path backup = BackupPath(file);
    if (held_.count(backup)) backup.clear();
    // The callback captures the health pointer and the path by value and never this, because it
    // may run on the writer's thread after the SaveFiles has been destroyed.
    engine::BackgroundWriter::Write(file, std::move(text), std::move(backup),
                                    [health = health_, file](bool written) { health->Record(file, written); });
}

// Waits for the whole queue and only then reads the flag; the other way round, the answer would
// miss writes still under way.
bool SaveFiles::Flush() const {
    engine::BackgroundWriter::Flush();
    return !SavesFailing();
}

// Reads the atomic flag without taking the mutex, so a caller that asks every frame never waits
// for the writer's thread.
bool SaveFiles::SavesFailing() const { return health_->failing; }

bool SaveFiles::CheckWritable() const {
    std::string why;
    // Success leaves the health record alone: an earlier failure is cleared by a completed write,
    // not by this check.
    if (engine::CheckWritableDir(DataDir(), &why)) return true;
    Log::Errorf("数据目录 {} 无法写入: {}", DataDir().string(), why);
    health_->Record({}, false);
    return false;
}

// Called from the writer's thread as well as from the saving side, hence the lock. Example: with
// PlayerData.save and the folder both marked failed, a good write of DailyTask.save removes the
// folder's mark, but failing stays true until PlayerData.save itself is written.
void SaveFiles::Health::Record(const fs::path& file, bool written) {
    std::lock_guard lock(mu);
    // Any file written proves the folder writable again; the empty path stands for the folder.
    if (written) {
        failed.erase(file);
        failed.erase(fs::path());
    } else {
        failed.insert(file);
    }
    // Set while the lock is still held, so that two threads recording at once cannot leave the
    // flag at odds with the set.
    failing = !failed.empty();
}

fs::path SaveFiles::BackupPath(const fs::path& file) {
    fs::path backup = file;
    // += extends the file name, giving "PlayerData.save.bak"; /= would name an entry inside a
    // folder called PlayerData.save.
    backup += ".bak";
    return backup;
}

// An empty path from MoveAside means the move failed. emplace leaves an existing entry as it is,
// so a refusal already logged is not logged again.
bool SaveFiles::KeepAside(const fs::path& file) const {
    if (!engine::MoveAside(file).empty()) return true;
    held_.emplace(file, false);
    return false;
}

// More than a query: for a held file it logs the refusal the first time and records a failure
// every time. Call it only when a save is really being attempted; the loaders look into held_
// directly.
bool SaveFiles::Held(const fs::path& file) const {
    auto it = held_.find(file);
    if (it == held_.end()) return false;
    if (!it->second) Log::Errorf("{} could not be kept aside; this run does not save over it", file.string());
    it->second = true;
    health_->Record(file, false);  // the player's progress is not being kept
    return true;
}

void SaveFiles::Settle(const fs::path& file) const {
    // Reads see the newest write; what is left of a write that was killed goes.
    engine::BackgroundWriter::Flush(file);
    engine::RemoveLeftoverTemp(file);
    engine::RemoveLeftoverTemp(BackupPath(file));
}

// Returns the untouched new game when the file is held, cannot be read or does not parse. readBack
// is a separate object because a failed parse may leave it half filled.
PlayerData SaveFiles::NewGameSaved(int slot) const {
    PlayerData fresh = NewGame();
    if (!Save(fresh, slot)) return fresh;
    // Hand back what the file now holds, as a later start would read it.
    engine::BackgroundWriter::Flush(PlayerDataPath(slot));
    auto text = engine::ReadFile(PlayerDataPath(slot));
    PlayerData readBack = NewGame();
    if (text && ParsePlayerData(*text, readBack)) return readBack;
    return fresh;
}

bool SaveFiles::ReadPlayerData(const fs::path& file, PlayerData& into) const {
    auto text = engine::ReadFile(file);
    std::string error;
    if (text && ParsePlayerData(*text, into, &error)) return true;
    if (text) Log::Errorf("存档 {} 无法读取: {}", file.string(), error);
    else Log::Errorf("cannot read {}", file.string());
    return false;
}

// May move files aside and write a new game, so it is not a plain read. Example: with a damaged
// file and a good backup, the file is moved aside and the backup's state returned; nothing is
// written until the next Save.
PlayerData SaveFiles::Load(int slot) const {
    const fs::path file = PlayerDataPath(slot);
    const fs::path backup = BackupPath(file);
    Settle(file);
    std::error_code ec;
    // With an error_code, a failed lookup gives false instead of throwing.
    const bool hasFile = fs::exists(file, ec), hasBackup = fs::exists(backup, ec);
    if (!hasFile && !hasBackup) return NewGameSaved(slot);
    if (hasFile) {
        PlayerData data = NewGame();
        if (ReadPlayerData(file, data)) return data;
        // Never write over a file that could not be set aside, now or later in the run.
        KeepAside(file);
    }
    if (hasBackup) {
        // Starts again from a new game, since the failed read of the main file may have left
        // values behind in its own object.
        PlayerData data = NewGame();
        if (ReadPlayerData(backup, data)) {
            Log::Warningf("存档 {} 不可用，已读取上一次的备份 {}", file.string(), backup.string());
            return data;
        }
        // If this move fails, the backup is held, and Queue then writes the main file without
        // keeping a generation over it.
        KeepAside(backup);
    }
    // The player gets a new game in memory only; the unreadable file stays where it is, and later
    // saves to it are refused.
    if (held_.count(file)) return NewGame();
    return NewGameSaved(slot);
}

std::optional<std::vector<DailyTask>> SaveFiles::ReadDailyTasks(const fs::path& file) const {
    auto text = engine::ReadFile(file);
    std::string error;
    if (text)
        if (auto tasks = ParseDailyTasks(*text, &error)) return tasks;
    if (text) Log::Errorf("每日任务 {} 无法读取: {}", file.string(), error);
    else Log::Errorf("cannot read {}", file.string());
    return std::nullopt;
}

// Same order as Load, but the defaults are returned directly and not read back from the file.
std::vector<DailyTask> SaveFiles::LoadDailyTask(int slot) const {
    const fs::path file = DailyTaskPath(slot);
    const fs::path backup = BackupPath(file);
    Settle(file);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (auto tasks = ReadDailyTasks(file)) return *tasks;
        KeepAside(file);
    }
    if (fs::exists(backup, ec)) {
        if (auto tasks = ReadDailyTasks(backup)) {
            Log::Warningf("每日任务 {} 不可用，已读取上一次的备份 {}", file.string(), backup.string());
            return *tasks;
        }
        KeepAside(backup);
    }
    auto tasks = DailyTask::DefaultTasks();
    if (held_.count(file)) return tasks;
    // Waits for the write so that the defaults have been through the writer before the caller goes
    // on; a failure shows in SavesFailing, not in the result.
    if (SaveDailyTask(tasks, slot)) engine::BackgroundWriter::Flush(file);
    return tasks;
}

}  // namespace catcast
