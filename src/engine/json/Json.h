#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Text that is not JSON, or a strict read of a value that is missing or of the wrong shape.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value whose objects keep their members in the order they were written.
///
/// Reading is tolerant: what is missing reads as null, and null as zero, false or empty, so `reply["a"]["b"].AsInt()`
/// is always safe. `At` and the `Require...` reads throw instead. Indexing never inserts: write with `Set` and `Add`.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    /// Deeper text is refused, so that no input can overflow the stack.
    static constexpr std::size_t MaxDepth = 128;

    Json();
    Json(std::nullptr_t);
    Json(const char* text);
    Json(std::string text);
    Json(std::string_view text);
    Json(double number);
    Json(float number);
    template <std::integral T>
    Json(T value) : Json() {
        if constexpr (std::same_as<T, bool>)
            _value.emplace<bool>(value);
        else
            _value.emplace<std::int64_t>(static_cast<std::int64_t>(value));
    }

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    /// `Json::Object({{"id", 7}, {"tags", Json::Array({"a", "b"})}})`
    static Json Object();
    static Json Object(std::initializer_list<Member> members);
    static Json Array();
    static Json Array(std::initializer_list<Json> items);
    template <typename Range>
    static Json ArrayOf(const Range& values) {
        Json array = Array();
        for (const auto& value : values)
            array.Add(value);
        return array;
    }

    /// Throws `JsonError`.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);

    /// The JSON text, compact unless `indent` is positive.
    std::string Dump(int indent = 0) const;

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Real; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    /// The number of items or members; 0 for any other value.
    std::size_t Count() const;
    /// Whether the member is there, even if it holds null.
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Json* Find(std::string_view key) const;
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    /// Empty unless this is an array.
    std::span<const Json> Items() const;
    /// Empty unless this is an object.
    std::span<const Member> Members() const;

    // Texts that hold a number read as that number, and fractions are cut off. Anything else, a number that does not
    // fit included, gives the fallback.
    int AsInt(int fallback = 0) const;
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    /// Also reads "true" and "false" in any case, and numbers (true unless zero).
    bool AsBool(bool fallback = false) const;
    /// Numbers and flags read as their JSON text; null, arrays and objects give the fallback.
    std::string AsString(std::string_view fallback = {}) const;

    // The same conversions, throwing `JsonError` where the tolerant reads fall back.
    const Json& At(std::string_view key) const;
    const Json& At(std::size_t index) const;
    int RequireInt() const;
    std::int64_t RequireLong() const;
    float RequireFloat() const;
    double RequireDouble() const;
    bool RequireBool() const;
    std::string RequireString() const;

    /// Replaces the member in its place or appends it. Null becomes an object; any other kind throws.
    Json& Set(std::string_view key, Json value);
    /// Appends an item. Null becomes an array; any other kind throws.
    Json& Add(Json item);
    /// The member for writing, added as null when missing. Adding another member invalidates the reference.
    Json& Edit(std::string_view key);
    Json& Edit(std::size_t index);
    bool Remove(std::string_view key);

    /// Numbers compare by value, and the order of members does not matter.
    bool operator==(const Json& other) const;

private:
    std::optional<std::int64_t> ToLong() const;
    std::optional<int> ToInt() const;
    std::optional<double> ToDouble() const;
    std::optional<bool> ToBool() const;
    std::optional<std::string> ToText() const;

    friend class JsonBuilder;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::vector<Json>, std::vector<Member>>
        _value;
};

} // namespace engine
