#pragma once

#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <vector>

namespace tavrine {

// Searches over any container or range that is walked in a fixed order (vectors, arrays, maps).
// Operations that find one element answer "none or the element": for a collection of pointers the
// pointer itself (nullptr when nothing fits), otherwise a pointer into the collection.
class CollectionExtension {
    template <class R> using Ref = std::ranges::range_reference_t<R>;
    template <class R> using Elem = std::remove_cvref_t<Ref<R>>;

public:
    template <class R>
    using Found = std::conditional_t<std::is_pointer_v<Elem<R>>, Elem<R>, std::remove_reference_t<Ref<R>>*>;

    // callback(index, element) for every element in order.
    template <std::ranges::range R, class F> static void ForIndex(R& array, F&& callback) {
        int index = 0;
        for (auto&& e : array)
            callback(index++, e);
    }

    // True when every element satisfies the predicate; true for an empty collection.
    template <std::ranges::range R, class P> static bool All(R& collection, P&& predicate) {
        for (auto&& e : collection)
            if (!predicate(e)) return false;
        return true;
    }

    // The first element in order that satisfies the predicate, or none.
    template <std::ranges::range R, class P> static Found<R> First(R& collection, P&& predicate) {
        for (auto&& e : collection)
            if (predicate(e)) return Take<R>(e);
        return nullptr;
    }
    // Any element (the first), or none when empty.
    template <std::ranges::range R> static Found<R> First(R& collection) {
        for (auto&& e : collection)
            return Take<R>(e);
        return nullptr;
    }

    // Whether some element satisfies the predicate. A collection of pointers counts only the
    // elements that are set, as First does.
    template <std::ranges::range R, class P> static bool Any(R& collection, P&& predicate) {
        return First(collection, std::forward<P>(predicate)) != nullptr;
    }

    template <std::ranges::range R, class P> static int Count(R& collection, P&& predicate) {
        int n = 0;
        for (auto&& e : collection)
            if (predicate(e)) ++n;
        return n;
    }

    // Position of the first element equal to `item`, or -1.
    template <std::ranges::range R, class T> static int IndexOf(R& collection, const T& item) {
        int index = 0;
        for (auto&& e : collection) {
            if (e == item) return index;
            ++index;
        }
        return -1;
    }

    // The element with the largest key; on equal keys the earliest wins; none when empty.
    template <std::ranges::range R, class K> static Found<R> Max(R& collection, K&& key) {
        return Best(collection, key, [](const auto& a, const auto& b) { return b < a; });
    }

    // The element with the smallest key; on equal keys the earliest wins; none when empty.
    template <std::ranges::range R, class K> static Found<R> Min(R& collection, K&& key) {
        return Best(collection, key, [](const auto& a, const auto& b) { return a < b; });
    }

    // A new list of the elements that satisfy the predicate, in order.
    template <std::ranges::range R, class P>
    static std::vector<Elem<R>> ToList(R& collection, P&& predicate) {
        std::vector<Elem<R>> out;
        for (auto&& e : collection)
            if (predicate(e)) out.push_back(e);
        return out;
    }
    template <std::ranges::range R> static std::vector<Elem<R>> ToList(R& collection) {
        std::vector<Elem<R>> out;
        for (auto&& e : collection)
            out.push_back(e);
        return out;
    }

private:
    template <class R, class E> static Found<R> Take(E& e) {
        if constexpr (std::is_pointer_v<Elem<R>>)
            return e;
        else
            return std::addressof(e);
    }

    // `better(a, b)`: key a beats key b outright; ties keep the earlier element.
    template <class R, class K, class B> static Found<R> Best(R& collection, K& key, B better) {
        using Key = std::remove_cvref_t<decltype(key(*std::ranges::begin(collection)))>;
        Found<R> best = nullptr;
        std::optional<Key> bestKey;
        for (auto&& e : collection) {
            Key k = key(e);
            if (!bestKey || better(k, *bestKey)) {
                bestKey = std::move(k);
                best = Take<R>(e);
            }
        }
        return best;
    }
};

} // namespace tavrine
