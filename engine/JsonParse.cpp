#include "engine/JsonParse.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {
using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;

// Length of the valid UTF-8 sequence that starts at s[i], or 0 when none does.
size_t SequenceLength(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || c > 0xF4 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    auto c1 = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
        return 0;
    return len;
}

// The text with every invalid byte replaced, or nothing when it is valid as it is.
std::optional<std::string> ReplaceInvalidUtf8(std::string_view s, size_t& replaced) {
    size_t i = 0;
    while (i < s.size()) {
        size_t n = SequenceLength(s, i);
        if (n == 0) break;
        i += n;
    }
    if (i == s.size()) return std::nullopt;
    std::string out;
    out.reserve(s.size() + 16);
    out.append(s.substr(0, i));
    while (i < s.size()) {
        size_t n = SequenceLength(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++replaced;
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// Builds the value from the parser's events. The library's own builder looks each key up by a
// scan of the object so far, which makes a large object quadratic; here a small object is
// scanned and a large one indexed.
class Builder final : public nlohmann::json_sax<Json> {
public:
    explicit Builder(size_t maxDepth) : maxDepth_(maxDepth) {}

    Json root;
    std::string error;
    size_t repeatedKeys = 0;

    bool null() override { return Put(nullptr) != nullptr; }
    bool boolean(bool v) override { return Put(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return Put(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Put(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Put(v) != nullptr; }
    bool string(string_t& v) override { return Put(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() override {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    static constexpr size_t kScanned = 16;  // members looked up by a scan before an index is built

    struct Frame {
        Json* value;
        std::string key;                                // of the member being read
        std::unordered_map<std::string, size_t> index;  // key -> place, once the object is large
    };
    std::vector<Frame> frames_;
    size_t maxDepth_;

    bool Open(Json empty) {
        if (frames_.size() >= maxDepth_) {
            error = fmt::format("values nested deeper than {} levels", maxDepth_);
            return false;
        }
        Json* at = Put(std::move(empty));
        // The parent gains no member while this one is open, so the pointer stays good.
        frames_.push_back(Frame{at, {}, {}});
        return true;
    }

    Json* Put(Json v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = frames_.back();
        if (f.value->is_array()) {
            auto& items = f.value->get_ref<Json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        auto& members = static_cast<Members&>(f.value->get_ref<Json::object_t&>());
        if (auto at = Lookup(f, members)) {
            ++repeatedKeys;
            members[*at].second = std::move(v);
            return &members[*at].second;
        }
        if (!f.index.empty()) {
            f.index.emplace(f.key, members.size());
        } else if (members.size() + 1 == kScanned) {
            for (size_t i = 0; i < members.size(); ++i) f.index.emplace(members[i].first, i);
            f.index.emplace(f.key, members.size());
        }
        members.emplace_back(std::move(f.key), std::move(v));
        return &members.back().second;
    }

    static std::optional<size_t> Lookup(const Frame& f, const Members& members) {
        if (!f.index.empty()) {
            auto it = f.index.find(f.key);
            if (it == f.index.end()) return std::nullopt;
            return it->second;
        }
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].first == f.key) return i;
        return std::nullopt;
    }
};

}  // namespace

JsonParseResult ParseJson(std::string_view text, const JsonParseOptions& options) {
    JsonParseResult result;
    std::optional<std::string> repaired;
    if (options.replaceInvalidUtf8) {
        repaired = ReplaceInvalidUtf8(text, result.replacedBytes);
        if (repaired) text = *repaired;
    }
    Builder builder(options.maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const Json::exception& e) {
        builder.error = e.what();
    }
    if (!ok) {
        result.error = builder.error.empty() ? "not JSON" : std::move(builder.error);
        return result;
    }
    result.value = std::move(builder.root);
    result.repeatedKeys = builder.repeatedKeys;
    return result;
}

}  // namespace engine
