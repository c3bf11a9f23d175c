/*
 * Stores a JSON value in a variant and converts, looks up, edits and compares it. The private
 * To... conversions give an empty optional where a value does not fit; the As... reads replace
 * that with their fallback, and the Require... reads turn it into a JsonError. Lookups split the
 * same way, with operator[] answering a shared null where At throws. Writes to members go through
 * Edit and new items through Add, both of which first turn a null into the container they need.
 */
#include "engine/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {
namespace {

// One null for the whole program, so that a failed lookup can return a reference that outlives the
// call.
const Json& Null() {
    static const Json null;
    return null;
}

// Reads the whole text as one number, or nothing: " +42 " gives 42, while "12px" fails because
// characters are left over. Only spaces are trimmed, not tabs or line breaks.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // std::from_chars does not accept a leading plus, so it is dropped first.
    if (text.starts_with('+'))
        text.remove_prefix(1);

    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// `lowerCase` must already be in lower case, since only `text` is folded. Taking `a` as unsigned
// char matters because std::tolower is undefined for negative values.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::ranges::equal(text, lowerCase, [](unsigned char a, char b) { return std::tolower(a) == b; });
}

// Dump runs only on failure, and its text is cut to 60 characters so that a large value does not
// flood the message.
template <typename T>
T Require(std::optional<T> value, const Json& json, std::string_view expected) {
    constexpr std::size_t LongestQuote = 60;
    if (!value)
        throw JsonError(fmt::format("Expected {} but found {}", expected, json.Dump().substr(0, LongestQuote)));
    return *std::move(value);
}

} // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
// Without this overload a string literal would be ambiguous between the std::string and
// std::string_view constructors.
Json::Json(const char* text) : _value(std::string(text)) {}
Json::Json(std::string text) : _value(std::move(text)) {}
Json::Json(std::string_view text) : _value(std::string(text)) {}
Json::Json(double number) : _value(number) {}

// Widening would write 4.99f as 4.989999771118164, so the float goes through its shortest text.
Json::Json(float number) : _value(ParseNumber<double>(fmt::to_string(number)).value_or(number)) {}

Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// The parameter is a value of its own before the old content goes, so a Json can be assigned from
// a part of itself.
Json& Json::operator=(Json other) noexcept {
    _value = std::move(other._value);
    return *this;
}

Json Json::Object() {
    Json object;
    object._value.emplace<std::vector<Member>>();
    return object;
}

// Going through Set means a repeated key keeps its first place but takes the last value: a=1, b=2,
// a=3 gives a=3, b=2.
Json Json::Object(std::initializer_list<Member> members) {
    Json object = Object();
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

Json Json::Array() {
    Json array;
    array._value.emplace<std::vector<Json>>();
    return array;
}

Json Json::Array(std::initializer_list<Json> items) {
    return ArrayOf(items);
}

// At least one of the two spans is empty, so the sum is the size of whichever container this is.
std::size_t Json::Count() const {
    return Items().size() + Members().size();
}

// Searches from the front, so the cost grows with the number of members. The pointer leads into
// this value and does not survive the member list growing.
const Json* Json::Find(std::string_view key) const {
    const auto members = Members();
    const auto found = std::ranges::find(members, key, &Member::first);
    return found == members.end() ? nullptr : &found->second;
}

// The shared null can be indexed in turn, which is what lets a chain of lookups run past a missing
// member.
const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    return member ? *member : Null();
}

const Json& Json::operator[](std::size_t index) const {
    return index < Items().size() ? Items()[index] : Null();
}

std::span<const Json> Json::Items() const {
    if (const auto* items = std::get_if<std::vector<Json>>(&_value))
        return *items;
    return {};
}

std::span<const Json::Member> Json::Members() const {
    if (const auto* members = std::get_if<std::vector<Member>>(&_value))
        return *members;
    return {};
}

std::optional<std::int64_t> Json::ToLong() const {
    if (const auto* integer = std::get_if<std::int64_t>(&_value))
        return *integer;
    // Text is tried as an integer first because a double cannot hold all 64-bit integers:
    // "9007199254740993" would come back ending in 2. Text such as "4.9" fails here and is cut to
    // 4 below.
    if (const auto* text = std::get_if<std::string>(&_value)) {
        if (const auto exact = ParseNumber<std::int64_t>(*text))
            return exact;
    }

    // The lower bound, -2^63, fits a 64-bit integer, but 2^63 is one more than the largest, hence
    // `>=` on that side. Casting a double outside the range would be undefined.
    constexpr double Limit = 0x1p63;
    const auto real = ToDouble();
    if (!real || *real < -Limit || *real >= Limit)
        return std::nullopt;
    return static_cast<std::int64_t>(*real);
}

// A number such as 3000000000 fits 64 bits but not an int, and gives nothing instead of wrapping
// round.
std::optional<int> Json::ToInt() const {
    const auto wide = ToLong();
    if (!wide || !std::in_range<int>(*wide))
        return std::nullopt;
    return static_cast<int>(*wide);
}

std::optional<double> Json::ToDouble() const {
    std::optional<double> number;
    if (const auto* flag = std::get_if<bool>(&_value))
        number = *flag ? 1 : 0;
    else if (const auto* integer = std::get_if<std::int64_t>(&_value))
        number = static_cast<double>(*integer);
    else if (const auto* real = std::get_if<double>(&_value))
        number = *real;
    else if (const auto* text = std::get_if<std::string>(&_value))
        number = ParseNumber<double>(*text);

    // Infinities and NaN count as no number, including those that std::from_chars reads from texts
    // like "inf".
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// Other texts must hold a number: "0" is false, "2" is true and "yes" gives nothing.
std::optional<bool> Json::ToBool() const {
    if (const auto* text = std::get_if<std::string>(&_value)) {
        if (EqualsIgnoringCase(*text, "true"))
            return true;
        if (EqualsIgnoringCase(*text, "false"))
            return false;
    }
    return ToDouble().transform([](double number) { return number != 0; });
}

std::optional<std::string> Json::ToText() const {
    // A string is returned as it is, since Dump would add quotes.
    if (const auto* text = std::get_if<std::string>(&_value))
        return *text;
    if (const auto* real = std::get_if<double>(&_value))
        return fmt::to_string(*real);
    if (IsBool() || IsNumber())
        return Dump();
    return std::nullopt;
}

int Json::AsInt(int fallback) const {
    return ToInt().value_or(fallback);
}

std::int64_t Json::AsLong(std::int64_t fallback) const {
    return ToLong().value_or(fallback);
}

float Json::AsFloat(float fallback) const {
    return static_cast<float>(AsDouble(fallback));
}

double Json::AsDouble(double fallback) const {
    return ToDouble().value_or(fallback);
}

bool Json::AsBool(bool fallback) const {
    return ToBool().value_or(fallback);
}

std::string Json::AsString(std::string_view fallback) const {
    return ToText().value_or(std::string(fallback));
}

// Only absence throws; a member that holds null is returned. A value that is not an object has no
// members, so it throws as well.
const Json& Json::At(std::string_view key) const {
    const Json* member = Find(key);
    if (!member)
        throw JsonError(fmt::format("The member \"{}\" is missing", key));
    return *member;
}

const Json& Json::At(std::size_t index) const {
    if (index >= Items().size())
        throw JsonError(fmt::format("The item {} is missing", index));
    return Items()[index];
}

int Json::RequireInt() const {
    return Require(ToInt(), *this, "a 32-bit integer");
}

std::int64_t Json::RequireLong() const {
    return Require(ToLong(), *this, "an integer");
}

float Json::RequireFloat() const {
    return static_cast<float>(RequireDouble());
}

double Json::RequireDouble() const {
    return Require(ToDouble(), *this, "a number");
}

bool Json::RequireBool() const {
    return Require(ToBool(), *this, "true or false");
}

std::string Json::RequireString() const {
    return Require(ToText(), *this, "a text");
}

// `value` is held apart from the tree, so passing a copy of one of this object's own members works
// even if Edit makes the list grow.
Json& Json::Set(std::string_view key, Json value) {
    Edit(key) = std::move(value);
    return *this;
}

Json& Json::Add(Json item) {
    if (IsNull())
        *this = Array();
    if (!IsArray())
        throw JsonError("Only an array takes items");

    std::get<std::vector<Json>>(_value).push_back(std::move(item));
    return *this;
}

Json& Json::Edit(std::string_view key) {
    if (IsNull())
        *this = Object();
    if (!IsObject())
        throw JsonError(fmt::format("Only an object takes the member \"{}\"", key));

    auto& members = std::get<std::vector<Member>>(_value);
    const auto found = std::ranges::find(members, key, &Member::first);
    return found != members.end() ? found->second : members.emplace_back(std::string(key), Json{}).second;
}

// Goes through At, not operator[], so a bad index throws and never yields the shared null for
// writing. The const_cast is sound because this method is not const and the item belongs to this
// value.
Json& Json::Edit(std::size_t index) {
    return const_cast<Json&>(At(index));
}

// A value that is not an object gives false. The remaining members keep their order.
bool Json::Remove(std::string_view key) {
    auto* members = std::get_if<std::vector<Member>>(&_value);
    return members && std::erase_if(*members, [key](const Member& member) { return member.first == key; }) > 0;
}

bool Json::operator==(const Json& other) const {
    // An integer and a real may still be equal, as 1 and 1.0 are; other differing kinds never are.
    if (GetKind() != other.GetKind())
        return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    if (!IsObject())
        return _value == other._value;

    // The variant's own comparison would depend on member order, so each member is looked up by
    // key. The count check is needed too, or {"a":1} would equal {"a":1,"b":2}.
    return Count() == other.Count() && std::ranges::all_of(Members(), [&](const Member& member) {
               const Json* twin = other.Find(member.first);
               return twin && *twin == member.second;
           });
}

} // namespace engine
