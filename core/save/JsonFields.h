#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/save/JsonRead.h"
#include "core/save/JsonText.h"
#include "core/save/OrderedMap.h"

namespace catcast {

// One list of saved fields per record, walked by the writer and by the reader alike, so key
// order, spelling and defaults cannot drift apart between the two. A record lists its fields in
// file order:
//
//     template <class Self, class Field>
//     static void Fields(Self& self, Field& field) {  // Self: the record, const when writing
//         field("Have", self.Have);
//         field("Price", self.Price);
//         field("Bag", self.Bag, BagField{});         // a field with a form of its own
//     }
//
// and its to_json and from_json are JsonFields::Write and JsonFields::Read.
//
// A field's form follows its type:
//   int32_t, bool, std::string   as themselves, read strictly (JsonRead)
//   float                        JsonText::Float: 0.0, 99.9
//   std::array<T, N>             a list; the file's elements replace the leading ones
//   OrderedMap<int32_t, V>       an object keyed by decimal text, merged entry by entry; an
//                                entry whose key or value is bad is dropped and counted, the
//                                rest are kept; an entry holding a map replaces the entry whole
//   anything else                a record: its own to_json / from_json
// A form object (Write(value) -> Json, Read(json, key, value, problems)) replaces that for one
// field. Anything else of the wrong type is a ShapeError: the record is not read.
class JsonFields {
public:
    template <class T>
    static Json Write(const T& record) {
        Counter counter;
        T::Fields(record, counter);
        Writer writer{JsonText::Object(counter.n)};
        T::Fields(record, writer);
        return std::move(writer.out);
    }

    // Reads over record: a key the JSON lacks keeps the record's value. what names the record
    // when the JSON is not an object. Dropped map entries are counted in problems.
    template <class T>
    static void Read(const Json& doc, T& record, std::string_view what, ReadProblems& problems) {
        const JsonMembers members(JsonRead::Object(doc, what));
        Reader reader{members, problems};
        T::Fields(record, reader);
    }
    // The same, logging the problems when the record is read.
    template <class T>
    static void Read(const Json& doc, T& record, std::string_view what) {
        ReadProblems problems;
        Read(doc, record, what, problems);
        problems.Log();
    }

    // The record's keys, in file order.
    template <class T>
    static std::vector<std::string> Keys(const T& record) {
        KeyList list;
        T::Fields(record, list);
        return std::move(list.keys);
    }

    // The map form, with dropped entries logged as "<what> entry ..." rather than by the key.
    struct LoggedAs {
        std::string_view what;
        template <class V>
        Json Write(const OrderedMap<int32_t, V>& map) const { return ToJson(map); }
        template <class V>
        void Read(const Json& v, const char* key, OrderedMap<int32_t, V>& map, ReadProblems& problems) const {
            ReadMap(v, key, what, {}, map, problems);
        }
    };

    static Json ToJson(int32_t v) { return Json(v); }
    static Json ToJson(bool v) { return Json(v); }
    static Json ToJson(const std::string& v) { return Json(v); }
    static Json ToJson(float v) { return JsonText::Float(v); }
    template <class T, size_t N>
    static Json ToJson(const std::array<T, N>& a) {
        Json list = Json::array();
        list.get_ref<Json::array_t&>().reserve(N);
        for (const auto& e : a) list.push_back(ToJson(e));
        return list;
    }
    template <class V>
    static Json ToJson(const OrderedMap<int32_t, V>& map) {
        Json o = JsonText::Object(map.size());
        for (const auto& [k, v] : map) JsonText::Append(o, std::to_string(k), ToJson(v));
        return o;
    }
    template <class T>
    static Json ToJson(const T& record) {
        Json j;
        to_json(j, record);
        return j;
    }

    // key names the value in errors.
    static void FromJson(const Json& v, const char* key, int32_t& out, ReadProblems&) { out = JsonRead::Int(v, key); }
    static void FromJson(const Json& v, const char* key, bool& out, ReadProblems&) { out = JsonRead::Bool(v, key); }
    static void FromJson(const Json& v, const char* key, std::string& out, ReadProblems&) {
        out = JsonRead::String(v, key);
    }
    static void FromJson(const Json& v, const char* key, float& out, ReadProblems&) { out = JsonRead::Float(v, key); }
    // A fixed length, so readers that index by slot, checkpoint or ID always find their element:
    // a shorter list keeps the tail, a longer one has its tail ignored (with a warning).
    template <class T, size_t N>
    static void FromJson(const Json& v, const char* key, std::array<T, N>& out, ReadProblems& problems) {
        const Json& list = JsonRead::Array(v, key);
        JsonRead::WarnLength(key, list.size(), N);
        for (size_t i = 0; i < list.size() && i < N; ++i) FromJson(list[i], key, out[i], problems);
    }
    template <class V>
    static void FromJson(const Json& v, const char* key, OrderedMap<int32_t, V>& out, ReadProblems& problems) {
        ReadMap(v, key, key, {}, out, problems);
    }
    // A record reads over out with its own from_json.
    template <class T>
    static void FromJson(const Json& v, const char*, T& out, ReadProblems&) {
        from_json(v, out);
    }

private:
    template <class T>
    struct IsMap : std::false_type {};
    template <class V>
    struct IsMap<OrderedMap<int32_t, V>> : std::true_type {};

    // One damaged entry must not cost the player the whole save. path: the outer keys of a
    // nested map ("0/"), so a dropped inner entry is named "0/5".
    template <class V>
    static void ReadMap(const Json& v, const char* key, std::string_view what, const std::string& path,
                        OrderedMap<int32_t, V>& out, ReadProblems& problems) {
        const Json& entries = JsonRead::Object(v, key);
        out.reserve(out.size() + entries.size());
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            try {
                const int32_t k = JsonRead::Key(it.key(), key);
                V value{};
                if constexpr (IsMap<V>::value)
                    ReadMap(it.value(), key, what, path + std::to_string(k) + "/", value, problems);
                else
                    FromJson(it.value(), key, value, problems);
                out.set(k, std::move(value));
            } catch (const ShapeError& e) {
                JsonRead::DropEntry(problems, what, path + it.key(), e.what());
            }
        }
    }

    struct Counter {
        size_t n = 0;
        template <class... Form>
        void operator()(const char*, const auto&, const Form&...) {
            ++n;
        }
    };
    struct Writer {
        Json out;
        template <class T>
        void operator()(const char* key, const T& value) {
            JsonText::Append(out, key, ToJson(value));
        }
        template <class T, class Form>
        void operator()(const char* key, const T& value, const Form& form) {
            JsonText::Append(out, key, form.Write(value));
        }
    };
    struct Reader {
        const JsonMembers& in;
        ReadProblems& problems;
        template <class T>
        void operator()(const char* key, T& value) {
            if (auto* v = in.Find(key)) FromJson(*v, key, value, problems);
        }
        template <class T, class Form>
        void operator()(const char* key, T& value, const Form& form) {
            if (auto* v = in.Find(key)) form.Read(*v, key, value, problems);
        }
    };
    struct KeyList {
        std::vector<std::string> keys;
        template <class... Form>
        void operator()(const char* key, const auto&, const Form&...) {
            keys.emplace_back(key);
        }
    };
};

}  // namespace catcast
