#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "comms/codec/MessageReadExtensions.h"

namespace zuviva {

/// Where a record member sits in a message. With `remap` the mark holds only for messages of that code.
struct MessageIndex {
    int index = 0;
    std::string_view remap;
};

/// One member of a record that `MessageDeserializer` fills, with its marks.
template <typename Record, typename Member>
struct MessageMember {
    Member Record::* member;
    std::vector<MessageIndex> marks;
};

template <typename Record, typename Member>
MessageMember<Record, Member> Field(Member Record::* member, int index) {
    return {member, {{index}}};
}
template <typename Record, typename Member>
MessageMember<Record, Member> Field(Member Record::* member, std::vector<MessageIndex> marks) {
    return {member, std::move(marks)};
}

/// A record that lists its members in a static `MessageLayout()`, as a tuple of `Field`s.
template <typename T>
concept MessageRecord = requires { T::MessageLayout(); };

/// Fills a whole record from a message, deriving from each member's type how to read it: numbers, texts, flags,
/// enumerations, lists and matrices, nested records, tuples, lists of records or tuples, and optional members.
/// A position past the end of the message leaves its member at its default; an empty parameter gives the default
/// of the member's type, or no value for an optional member.
class MessageDeserializer {
public:
    /// Throws the read errors of `MessageReadExtensions`.
    template <MessageRecord T>
    static T Deserialize(const MMessage& message) {
        return ReadRecord<T>(message.Params(), 0, message.Code());
    }

    template <MessageRecord T>
    static std::expected<T, std::string> TryDeserialize(const MMessage& message) {
        try {
            return Deserialize<T>(message);
        } catch (const std::exception& error) {
            return std::unexpected(error.what());
        }
    }

private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T>
    struct IsVector<std::vector<T>> : std::true_type {};
    template <typename T>
    struct IsTuple : std::false_type {};
    template <typename... T>
    struct IsTuple<std::tuple<T...>> : std::true_type {};
    template <typename T>
    static constexpr bool IsComposite = MessageRecord<T> || IsTuple<T>::value;

    static int IndexOf(const std::vector<MessageIndex>& marks, std::string_view code) {
        if (marks.empty())
            return 0;
        for (const auto& mark : marks) {
            if (!mark.remap.empty() && mark.remap == code)
                return mark.index;
        }
        for (const auto& mark : marks) {
            if (mark.remap.empty())
                return mark.index;
        }
        return marks.front().index;
    }

    template <typename T>
    static T ReadRecord(const ParamList& list, int offset, std::string_view code) {
        T record{};
        std::apply(
            [&](const auto&... fields) {
                (
                    [&] {
                        const int position = offset + IndexOf(fields.marks, code);
                        if (position >= 0 && position < static_cast<int>(list.size()))
                            ReadValue(record.*(fields.member), list[static_cast<std::size_t>(position)], code);
                    }(),
                    ...);
            },
            T::MessageLayout());
        return record;
    }

    template <typename Tuple>
    static Tuple ReadTuple(const CompositeParam& block, std::string_view code) {
        Tuple tuple{};
        const auto& children = block.Params();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((I < children.size() ? ReadValue(std::get<I>(tuple), children[I], code) : void()), ...);
        }(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
        return tuple;
    }

    static const std::string& Text(const ParamPtr& param) {
        return MessageReadExtensions::GetSimple(ParamList{param}, 0).Value();
    }
    static const CompositeParam& Block(const ParamPtr& param) {
        return MessageReadExtensions::GetComp(ParamList{param}, 0);
    }

    template <typename T>
    static void ReadValue(T& value, const ParamPtr& param, std::string_view code) {
        if (MessageReadExtensions::IsEmpty(param)) {
            value = T{};
            return;
        }
        if constexpr (IsOptional<T>::value) {
            typename T::value_type inner{};
            ReadValue(inner, param, code);
            value = std::move(inner);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = Text(param);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = ParseInt(Text(param)) != 0;
        } else if constexpr (std::is_same_v<T, int>) {
            value = ParseInt(Text(param));
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            value = ParseLong(Text(param));
        } else if constexpr (std::is_same_v<T, float>) {
            value = ParseFloat(Text(param));
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(std::is_same_v<std::underlying_type_t<T>, std::int32_t>, "Enumerations travel as int32");
            // Any integer is taken, also one that names no value.
            value = static_cast<T>(ParseInt(Text(param)));
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            value = MessageReadExtensions::ToStringList(Block(param));
        } else if constexpr (std::is_same_v<T, std::vector<int>>) {
            value = MessageReadExtensions::ToIntList(Block(param));
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            value = MessageReadExtensions::ToFloatList(Block(param));
        } else if constexpr (std::is_same_v<T, std::vector<std::vector<std::string>>>) {
            value = MessageReadExtensions::ToStringMatrix(Block(param));
        } else if constexpr (std::is_same_v<T, std::vector<std::vector<int>>>) {
            value = MessageReadExtensions::ToIntMatrix(Block(param));
        } else if constexpr (std::is_same_v<T, std::vector<std::vector<float>>>) {
            value = MessageReadExtensions::ToFloatMatrix(Block(param));
        } else if constexpr (MessageRecord<T>) {
            value = ReadRecord<T>(Block(param).Params(), 0, code);
        } else if constexpr (IsTuple<T>::value) {
            value = ReadTuple<T>(Block(param), code);
        } else if constexpr (IsVector<T>::value && IsComposite<typename T::value_type>) {
            // Empty children are not skipped: each gives an element at its defaults.
            value.clear();
            const auto& children = Block(param).Params();
            for (const auto& child : children) {
                typename T::value_type element{};
                const auto& block = Block(child);
                if constexpr (MessageRecord<typename T::value_type>)
                    element = ReadRecord<typename T::value_type>(block.Params(), 0, code);
                else
                    element = ReadTuple<typename T::value_type>(block, code);
                value.push_back(std::move(element));
            }
        } else {
            static_assert(false, "A message member cannot have this type");
        }
    }
};

} // namespace zuviva
