#pragma once
// SerializableDictionary<TKey, TValue>: a dictionary that keeps its entries in insertion
// order and can be stored in a saved record. It is written as {"keys": [...], "values":
// [...]}: OnBeforeSerialize mirrors the entries into the two lists, OnAfterDeserialize
// rebuilds the entries from them (mismatched lengths or a repeated key fail the read).
// Outside writing and reading the lists are scratch space; the entries are the truth.
// TKey needs std::hash and ==.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/TypeInfo.h"

namespace Tessel {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    std::vector<TKey> keys;
    std::vector<TValue> values;

    template <class R>
    static void Reflect(R& r) {
        r.Field("keys", &SerializableDictionary::keys);
        r.Field("values", &SerializableDictionary::values);
    }

    size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool ContainsKey(const TKey& key) const { return index_.contains(key); }

    // Adds a new entry; a key already present is refused (error logged, false returned).
    bool Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) {
            engine::Log::Error(
                "SerializableDictionary.Add: an item with the same key has already been added");
            return false;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // The value of `key`, created with TValue() at the end of the order if absent.
    TValue& operator[](const TKey& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, TValue());
        return entries_.back().second;
    }
    // The value of `key`, or nullptr.
    TValue* Find(const TKey& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const TValue* Find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool TryGetValue(const TKey& key, TValue& out) const {
        const TValue* v = Find(key);
        if (v) out = *v;
        return v != nullptr;
    }
    // Removes the entry; the others keep their order.
    bool Remove(const TKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(entries_.size());
        values.reserve(entries_.size());
        for (const Entry& e : entries_) {
            keys.push_back(e.first);
            values.push_back(e.second);
        }
    }

    // Returns false (with the reason in ctx) when the lists cannot be made into entries.
    bool OnAfterDeserialize(engine::ReadContext& ctx) {
        Clear();
        if (keys.size() != values.size()) {
            ctx.Error(
                "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                " values after deserialization. Make sure that both key and value types are serializable.");
            return false;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            if (ContainsKey(keys[i])) {
                ctx.Error("an item with the same key has already been added (keys[" + std::to_string(i) +
                          "])");
                Clear();
                return false;
            }
            index_.emplace(keys[i], entries_.size());
            entries_.emplace_back(keys[i], values[i]);
        }
        return true;
    }

    friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
        return a.entries_ == b.entries_;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<TKey, size_t> index_;
};

}  // namespace Tessel
