#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

namespace zuviva {

/// A dictionary that also keeps the reverse map, so that keys and values are each unique and either finds the other.
template <typename TFirst, typename TSecond>
class BiDictionary {
public:
    [[nodiscard]] const std::unordered_map<TFirst, TSecond>& KeyValue() const { return _keyValue; }
    [[nodiscard]] const std::unordered_map<TSecond, TFirst>& ValueKey() const { return _valueKey; }
    [[nodiscard]] size_t size() const { return _keyValue.size(); }

    /// Throws std::out_of_range for a missing key.
    const TSecond& operator[](const TFirst& key) const { return _keyValue.at(key); }
    const TFirst& KeyOf(const TSecond& value) const { return _valueKey.at(value); }

    /// Gives a present key a new value. Throws std::out_of_range for a missing key, std::invalid_argument for a value
    /// that another key holds.
    void Set(const TFirst& key, const TSecond& value) {
        const TSecond& old = _keyValue.at(key);
        if (const auto holder = _valueKey.find(value); holder != _valueKey.end() && !(holder->second == key))
            throw std::invalid_argument("the value belongs to another key");
        _valueKey.erase(old);
        _keyValue[key] = value;
        _valueKey[value] = key;
    }

    /// Gives a present value a new key. Throws std::out_of_range for a missing value.
    void SetKeyOf(const TSecond& value, const TFirst& key) {
        const TFirst old = _valueKey.at(value);
        _keyValue.erase(old);
        _valueKey[value] = key;
        _keyValue[key] = value;
    }

    /// Throws std::invalid_argument when the key or the value is already there.
    void Add(const TFirst& key, const TSecond& value) {
        if (_keyValue.contains(key) || _valueKey.contains(value))
            throw std::invalid_argument("the key or the value is already there");
        _keyValue.emplace(key, value);
        _valueKey.emplace(value, key);
    }

    void Clear() {
        _keyValue.clear();
        _valueKey.clear();
    }

    /// Whether the key is a key and the value a value; they need not belong together.
    [[nodiscard]] bool Contains(const std::pair<TFirst, TSecond>& pair) const {
        return _keyValue.contains(pair.first) && _valueKey.contains(pair.second);
    }

    /// Removes the key from the forward map and the value from the reverse one; true when both went.
    bool Remove(const std::pair<TFirst, TSecond>& pair) {
        const bool keyRemoved = _keyValue.erase(pair.first) > 0;
        const bool valueRemoved = _valueKey.erase(pair.second) > 0;
        return keyRemoved && valueRemoved;
    }

    /// Throws std::out_of_range for a missing key.
    bool Remove(const TFirst& key) {
        const TSecond value = _keyValue.at(key);
        const bool valueRemoved = _valueKey.erase(value) > 0;
        return _keyValue.erase(key) > 0 && valueRemoved;
    }

    bool TryGetValue(const TSecond& value, TFirst& key) const {
        const auto found = _valueKey.find(value);
        if (found == _valueKey.end())
            return false;
        key = found->second;
        return true;
    }

private:
    std::unordered_map<TFirst, TSecond> _keyValue;
    std::unordered_map<TSecond, TFirst> _valueKey;
};

/// An equality made of two functions, for hashed containers: `std::unordered_set<T, LambdaComparer<T>,
/// LambdaComparer<T>>`. Without a hash function every element hashes to 0, which stays correct but slow.
template <typename T>
class LambdaComparer {
public:
    using Equality = std::function<bool(const T&, const T&)>;
    using Hash = std::function<int32_t(const T&)>;

    explicit LambdaComparer(Equality lambdaComparer) : LambdaComparer(std::move(lambdaComparer), ZeroHash) {}
    /// Throws std::invalid_argument naming the function that is missing.
    LambdaComparer(Equality lambdaComparer, Hash lambdaHash)
        : _lambdaComparer(std::move(lambdaComparer)), _lambdaHash(std::move(lambdaHash)) {
        if (!_lambdaComparer)
            throw std::invalid_argument("lambdaComparer");
        if (!_lambdaHash)
            throw std::invalid_argument("lambdaHash");
    }

    bool Equals(const T& x, const T& y) const { return _lambdaComparer(x, y); }
    int32_t GetHashCode(const T& obj) const { return _lambdaHash(obj); }

    bool operator()(const T& x, const T& y) const { return Equals(x, y); }
    size_t operator()(const T& obj) const { return static_cast<size_t>(GetHashCode(obj)); }

private:
    static int32_t ZeroHash(const T&) { return 0; }

    Equality _lambdaComparer;
    Hash _lambdaHash;
};

} // namespace zuviva
