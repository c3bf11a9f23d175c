#pragma once

#include "common/collections/LazySequence.h"
#include "common/text/ToText.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Small operations on sequences.
namespace EnumerableExtensions {

/// Every element's text between separators: "1, 2, 3"; an absent element gives nothing, a pair "[key, value]".
template <std::ranges::input_range Range>
std::string Join(const Range& self, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& element : self) {
        if (!first)
            text += separator;
        first = false;
        text += ToText(element);
    }
    return text;
}

/// Each inner sequence joined by `elementSeparator`, the groups by `groupSeparator`.
template <std::ranges::input_range Range>
std::string JoinMany(const Range& self, std::string_view groupSeparator, std::string_view elementSeparator) {
    std::vector<std::string> groups;
    for (const auto& group : self)
        groups.push_back(Join(group, elementSeparator));
    return Join(groups, groupSeparator);
}

template <std::ranges::input_range Range, typename Function>
void Each(Range&& source, Function&& fn) {
    if constexpr (std::is_invocable_v<Function&, std::ranges::range_reference_t<Range>, int32_t>) {
        int32_t index = 0;
        for (auto&& element : source)
            fn(element, index++);
    } else {
        for (auto&& element : source)
            fn(element);
    }
}

/// The position of the first element that passes, or -1.
template <std::ranges::input_range Range, typename Predicate>
int32_t FindIndex(const Range& items, Predicate&& predicate) {
    int32_t index = 0;
    for (const auto& element : items) {
        if (predicate(element))
            return index;
        ++index;
    }
    return -1;
}

template <std::ranges::input_range Range, typename T>
int32_t IndexOf(const Range& items, const T& item) {
    return FindIndex(items, [&](const auto& element) { return element == item; });
}

template <std::ranges::input_range Range>
bool None(const Range& source) {
    return std::ranges::begin(source) == std::ranges::end(source);
}

template <std::ranges::input_range Range, typename Predicate>
bool None(const Range& source, Predicate&& predicate) {
    return std::ranges::none_of(source, predicate);
}

/// The present elements (of pointers or optionals), in order, as they are read.
template <std::ranges::viewable_range Range>
auto NotNull(Range&& source) {
    return std::forward<Range>(source) | std::views::filter([](const auto& element) { return bool(element); });
}

/// A stable ascending sort by key, made when the sequence is read.
template <typename T, typename KeySelector, typename Compare = std::ranges::less>
LazySequence<T> OrderByAscending(std::vector<T> source, KeySelector keySelector, Compare comparer = {}) {
    return LazySequence<T>([source = std::move(source), keySelector, comparer] {
        // Ties keep their places by position; std::stable_sort trips a deprecation in the library in use.
        std::vector<size_t> order(source.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::ranges::sort(order, [&](size_t a, size_t b) {
            const auto& keyA = std::invoke(keySelector, source[a]);
            const auto& keyB = std::invoke(keySelector, source[b]);
            if (comparer(keyA, keyB))
                return true;
            return !comparer(keyB, keyA) && a < b;
        });
        auto sorted = std::make_shared<std::vector<T>>();
        for (const size_t i : order)
            sorted->push_back(source[i]);
        return typename LazySequence<T>::Pull([sorted, next = size_t{0}]() mutable {
            return next < sorted->size() ? std::optional<T>((*sorted)[next++]) : std::nullopt;
        });
    });
}

} // namespace EnumerableExtensions

/// Small operations on lists.
namespace ListExtensions {

template <typename T>
bool IsNullOrEmpty(const std::vector<T>* self) {
    return self == nullptr || self->empty();
}

template <typename T>
bool ContainsIndex(const std::vector<T>& list, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(list.size());
}

template <typename T>
T GetOrDefault(const std::vector<T>& self, int64_t index, T defaultValue = T{}) {
    return ContainsIndex(self, index) ? self[index] : defaultValue;
}

/// Removes the first equal element, if any, and gives the item back.
template <typename T>
T RemoveItem(std::vector<T>& list, T item) {
    if (const auto found = std::ranges::find(list, item); found != list.end())
        list.erase(found);
    return item;
}

/// Throws std::out_of_range for a position outside the list.
template <typename T>
T RemoveItemAt(std::vector<T>& list, int64_t iIndexToRemove) {
    if (!ContainsIndex(list, iIndexToRemove))
        throw std::out_of_range(fmt::format("no element {} in a list of {}", iIndexToRemove, list.size()));
    T item = std::move(list[iIndexToRemove]);
    list.erase(list.begin() + iIndexToRemove);
    return item;
}

/// The element after the first one equal to `current`; after the last, the first with `wrap` and the last again
/// without. Throws std::invalid_argument for an empty list or a `current` not in it.
template <typename T>
const T& Next(const std::vector<T>& self, const T& current, bool wrap) {
    if (self.empty())
        throw std::invalid_argument("list is null or empty");
    const auto found = std::ranges::find(self, current);
    if (found == self.end())
        throw std::invalid_argument("current:" + ToText(current) +
                                    " is not a part of list:" + EnumerableExtensions::Join(self, ","));
    const size_t index = found - self.begin();
    if (index + 1 < self.size())
        return self[index + 1];
    return wrap ? self.front() : self.back();
}

/// Empties the list, then appends `newValue`'s elements; a list reset from itself ends up empty.
template <typename T, std::ranges::input_range Range>
std::vector<T>& Reset(std::vector<T>& self, const Range& newValue) {
    self.clear();
    for (const auto& element : newValue)
        self.push_back(element);
    return self;
}

/// Replaces the first element of `me` that each element of `merge` equals; elements equal to none are not added.
template <typename T>
void Merge(std::vector<T>& me, const std::vector<T>& merge) {
    for (const T& element : merge)
        if (const auto found = std::ranges::find_if(me, [&](const T& mine) { return element == mine; });
            found != me.end())
            *found = element;
}

} // namespace ListExtensions

/// Small operations on dictionaries.
namespace DictionaryExtensions {

template <typename Map, typename Key>
typename Map::mapped_type GetOrDefault(const Map& self, const Key& key,
                                       typename Map::mapped_type defaultValue = typename Map::mapped_type{}) {
    const auto found = self.find(key);
    return found != self.end() ? found->second : defaultValue;
}

/// Empties the dictionary, then adds `newValue`'s pairs in order; one reset from itself ends up empty.
template <typename Map, typename Source>
Map& Reset(Map& self, const Source& newValue) {
    self.clear();
    for (const auto& [key, value] : newValue)
        self.emplace(key, value);
    return self;
}

/// Sets every key of `merge` in `me`, adding missing keys and overwriting present ones.
template <typename Map>
void Merge(Map& me, const Map& merge) {
    for (const auto& [key, value] : merge)
        me[key] = value;
}

} // namespace DictionaryExtensions

/// Numbers and flags.
namespace NumberExtensions {

constexpr bool ToBool(int64_t value) {
    return value != 0;
}
constexpr uint32_t ToUint(int64_t value) {
    return value < 0 ? 0 : static_cast<uint32_t>(value);
}
/// "0xFF"; a negative value shows its 32-bit two's complement.
inline std::string ToHex(int32_t value) {
    return fmt::format("0x{:X}", static_cast<uint32_t>(value));
}
/// A test, not a clamp: min ≤ value ≤ max.
template <typename Number>
constexpr bool Clamped(Number value, Number min, Number max) {
    return min <= value && value <= max;
}
/// The whole part, cut toward zero; values beyond 32 bits stop at its limits and NaN gives 0.
int32_t ToInt(double value);
constexpr int32_t ToInt(bool value) {
    return value ? 1 : 0;
}

} // namespace NumberExtensions

} // namespace zuviva
