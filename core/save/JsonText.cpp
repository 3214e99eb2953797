/*
 * Writes JSON values as indented text with a fixed number format, and reads text back through the
 * engine's parser. Dump walks the value recursively: containers are laid out in DumpValue, floats
 * go to FormatFloat, and the remaining values to DumpScalar. Float prepares a float for this path
 * by storing a double that prints with the same short digits.
 */
#include "core/save/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/JsonParse.h"

namespace catcast {
namespace {

void Indent(std::string& out, int level) { out.append(static_cast<size_t>(level) * 2, ' '); }

// Valid UTF-8 with nothing to escape is copied as it is; anything else goes through the
// library's own escaping (which also replaces invalid bytes).
bool PlainText(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F) return false;
            ++i;
            continue;
        }
        // The lead byte gives the length. Stray continuation bytes and 0xC0 or 0xC1, which only
        // begin overlong forms, give 0; a sequence running past the end is refused before its
        // bytes are read.
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (len == 0 || c > 0xF4 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        auto c1 = static_cast<unsigned char>(s[i + 1]);
        // The second byte has tighter limits after these four leads: they rule out overlong forms
        // (0xE0, 0xF0), surrogates (0xED) and code points above U+10FFFF (0xF4).
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
            return false;
        i += len;
    }
    return true;
}

void DumpString(std::string& out, std::string_view s) {
    if (PlainText(s)) {
        out += '"';
        out += s;
        out += '"';
        return;
    }
    out += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void DumpScalar(std::string& out, const Json& v) {
    // Enough for any 64-bit integer, which takes at most 20 characters with its sign. to_chars
    // adds no terminator, so the text is appended up to r.ptr.
    char buf[32];
    switch (v.type()) {
        case Json::value_t::number_integer: {
            auto r = std::to_chars(buf, buf + sizeof buf, v.get<int64_t>());
            out.append(buf, r.ptr);
            return;
        }
        case Json::value_t::number_unsigned: {
            auto r = std::to_chars(buf, buf + sizeof buf, v.get<uint64_t>());
            out.append(buf, r.ptr);
            return;
        }
        case Json::value_t::boolean:
            out += v.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::null:
            out += "null";
            return;
        case Json::value_t::string:
            DumpString(out, v.get_ref<const std::string&>());
            return;
        default:
            out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
    }
}

// level is the depth of the line the value starts on: members are indented one step further, and
// the closing bracket returns to level. An empty container stays on one line.
void DumpValue(std::string& out, const Json& v, int level) {
    switch (v.type()) {
        case Json::value_t::object: {
            if (v.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ",\n";
                first = false;
                Indent(out, level + 1);
                DumpString(out, it.key());
                out += ": ";
                DumpValue(out, it.value(), level + 1);
            }
            out += '\n';
            Indent(out, level);
            out += '}';
            return;
        }
        case Json::value_t::array: {
            if (v.empty()) {
                out += "[]";
                return;
            }
            out += "[\n";
            bool first = true;
            for (const auto& e : v) {
                if (!first) out += ",\n";
                first = false;
                Indent(out, level + 1);
                DumpValue(out, e, level + 1);
            }
            out += '\n';
            Indent(out, level);
            out += ']';
            return;
        }
        case Json::value_t::number_float:
            // Taken here because DumpScalar's default would use the library's own number form.
            out += JsonText::FormatFloat(v.get<double>());
            return;
        default:
            DumpScalar(out, v);
            return;
    }
}

}  // namespace

std::string JsonText::FormatFloat(double d) {
    // JSON has no infinity or NaN, so these are written as zero.
    if (!std::isfinite(d)) return "0.0";
    char buf[400];
    // Fixed notation never uses an exponent: 0.00001 stays as it is instead of becoming 1e-05. The
    // longest doubles need under 330 characters, which the buffer covers.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    std::string s(buf, res.ec == std::errc() ? res.ptr : buf);
    if (s.empty()) return "0.0";
    if (s.find('.') == std::string::npos) s += ".0";
    // Has to follow the step above: negative zero comes out as "-0" and only matches once ".0" is
    // added.
    if (s == "-0.0") s = "0.0";
    return s;
}

std::string JsonText::Dump(const Json& value) {
    std::string out;
    DumpValue(out, value, 0);
    return out;
}

Json JsonText::Float(float f) {
    if (!std::isfinite(f)) return Json(0.0);
    // Go through the float's shortest text so the double carries the same digits.
    char buf[64];
    // Widening 99.9f directly would give 99.90000152587891; its shortest text is "99.9", which
    // strtod reads as the double that prints as 99.9. strtod needs the terminator set below.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return Json(std::strtod(buf, nullptr));
}

std::optional<Json> JsonText::Parse(std::string_view text, std::string* error) {
    engine::JsonParseResult r = engine::ParseJson(text);
    // error is written only on failure and may be null; after a success it keeps its old content.
    if (!r.value && error) *error = std::move(r.error);
    return std::move(r.value);
}

}  // namespace catcast
