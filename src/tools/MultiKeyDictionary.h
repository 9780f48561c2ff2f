#pragma once

#include <unordered_map>

namespace tavrine {

// A dictionary from K1 to an inner dictionary from K2 to V.
template <class K1, class K2, class V> class MultiKeyDictionary {
public:
    using Inner = std::unordered_map<K2, V>;
    using Outer = std::unordered_map<K1, Inner>;

    // The inner dictionary of k1, made empty and stored on first access.
    Inner& operator[](const K1& k1) { return mDict[k1]; }

    // False when k1 has no inner dictionary; never makes one.
    bool ContainsKey(const K1& k1, const K2& k2) const {
        auto it = mDict.find(k1);
        return it != mDict.end() && it->second.contains(k2);
    }
    bool ContainsKey(const K1& k1) const { return mDict.contains(k1); }

    // The value under both keys, or none; never makes an inner dictionary.
    V* TryGet(const K1& k1, const K2& k2) {
        auto it = mDict.find(k1);
        if (it == mDict.end()) return nullptr;
        auto inner = it->second.find(k2);
        return inner == it->second.end() ? nullptr : &inner->second;
    }
    const V* TryGet(const K1& k1, const K2& k2) const {
        return const_cast<MultiKeyDictionary*>(this)->TryGet(k1, k2);
    }

    bool Remove(const K1& k1) { return mDict.erase(k1) > 0; }
    bool Remove(const K1& k1, const K2& k2) {
        auto it = mDict.find(k1);
        return it != mDict.end() && it->second.erase(k2) > 0;
    }
    void Clear() { mDict.clear(); }
    int Count() const { return static_cast<int>(mDict.size()); }

    typename Outer::iterator begin() { return mDict.begin(); }
    typename Outer::iterator end() { return mDict.end(); }
    typename Outer::const_iterator begin() const { return mDict.begin(); }
    typename Outer::const_iterator end() const { return mDict.end(); }

private:
    Outer mDict;
};

} // namespace tavrine
