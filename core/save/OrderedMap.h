#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace catcast {

// A map that enumerates in insertion order (the pond keeps the order of first catch, the bag
// lists in the order items arrived, tables keep file order). Erasing keeps the order of the rest.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        index_.clear();
    }
    void reserve(size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }

    bool contains(const K& key) const { return index_.count(key) != 0; }

    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }

    // Inserts at the end when absent, replaces the value in place when present.
    V& set(const K& key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return *v;
        }
        index_.emplace(key, items_.size());
        items_.emplace_back(key, std::move(value));
        return items_.back().second;
    }

    // The value of key, default-constructed at the end when absent.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        return set(key, V{});
    }

    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t pos = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < items_.size(); ++i) index_[items_[i].first] = i;
        return true;
    }

    const value_type& at_index(size_t i) const { return items_[i]; }

    bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

private:
    std::vector<value_type> items_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace catcast
