#pragma once

#include <compare>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace zuviva {

/// The base of class-based enumerations: each member is a static constant of the subclass with a name and a running
/// id, 0, 1, 2... in declaration order, counted per class. A subclass declares its members as
/// `static inline const Lang English{"en"};` and GetAll lists them in that order.
template <typename Derived>
class Enumeration {
public:
    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] int32_t id() const { return _id; }
    [[nodiscard]] const std::string& ToString() const { return _name; }

    /// Members are equal when they have the same id; names are not compared.
    friend bool operator==(const Enumeration& a, const Enumeration& b) { return a._id == b._id; }
    friend std::strong_ordering operator<=>(const Enumeration& a, const Enumeration& b) { return a._id <=> b._id; }

    /// Every member made so far, in the order of construction.
    static const std::vector<const Derived*>& GetAll() { return Members(); }

    /// The first member whose name is exactly the text. Throws std::logic_error for a text that no member has.
    static const Derived& FromDisplayName(std::string_view displayName) {
        return Parse(displayName, "display name", [&](const Derived& member) { return member.name() == displayName; });
    }

protected:
    explicit Enumeration(std::string name) : _name(std::move(name)), _id(static_cast<int32_t>(Members().size())) {
        Members().push_back(static_cast<const Derived*>(this));
    }
    // A copy is the same member, not a new one.
    Enumeration(const Enumeration&) = default;
    Enumeration& operator=(const Enumeration&) = default;
    ~Enumeration() = default;

private:
    static std::vector<const Derived*>& Members() {
        static std::vector<const Derived*> members;
        return members;
    }

    template <typename Value, typename Condition>
    static const Derived& Parse(const Value& value, std::string_view description, Condition condition) {
        for (const Derived* member : Members())
            if (condition(*member))
                return *member;
        int status = 0;
        const std::unique_ptr<char, void (*)(void*)> typeName(
            abi::__cxa_demangle(typeid(Derived).name(), nullptr, nullptr, &status), std::free);
        throw std::logic_error(fmt::format("'{}' is not a valid {} in {}", value, description,
                                           status == 0 && typeName ? typeName.get() : typeid(Derived).name()));
    }

    std::string _name;
    int32_t _id;
};

/// The integer of a plain enumeration value.
template <typename E>
    requires std::is_enum_v<E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(std::to_underlying(value));
}

} // namespace zuviva
