#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Files on the device hold what anyone put there, so the reader keeps to bounds the game's own
// files are far within: the copies, dumps and destructors that walk a value recurse once per
// level, and a value nested a hundred thousand deep overflows the stack.
inline constexpr size_t kJsonMaxDepth = 32;

struct JsonParseOptions {
    size_t maxDepth = kJsonMaxDepth;
    // Each byte that is not part of valid UTF-8 becomes U+FFFD instead of failing the parse.
    bool replaceInvalidUtf8 = false;
};

struct JsonParseResult {
    std::optional<nlohmann::ordered_json> value;  // empty when the text was refused
    std::string error;                            // why, when refused
    size_t replacedBytes = 0;                     // invalid UTF-8 bytes replaced
    size_t repeatedKeys = 0;                      // members whose key an earlier one had
};

// Parses in time linear in the text's size. Objects keep their members in file order; a key
// that comes again keeps its first place and takes its last value.
JsonParseResult ParseJson(std::string_view text, const JsonParseOptions& options = {});

}  // namespace engine
