#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so a crash leaves either the old or the new file. Creates missing directories.
// Returns false (and logs) on failure; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view contents);

// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Moves an unreadable file aside to "<name>.corrupt-<unix seconds>" and logs it.
// Returns the new path (empty on failure).
std::filesystem::path MoveAside(const std::filesystem::path& file);

// Test hook: when set, WriteFileAtomic fails after writing the temporary file and
// before the rename, as if the process had died there.
void SetAtomicWriteFailureForTests(bool failBeforeRename);

}  // namespace engine
