/*
 * Turns JSON text into Json values and back by way of nlohmann's parser and writer. For reading,
 * the parser's events drive a JsonBuilder that holds a stack of the containers still open; a
 * finished value goes into the innermost one, or becomes the root when none is open. Both parsing
 * functions share that path and differ in how they report failure. For writing, the value is
 * copied into an ordered nlohmann tree, which prints itself.
 */
#include "engine/json/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

/// Builds a value from the parser's events, which arrive without recursion however deep the text is.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;
    std::string error;

    bool null() override { return Put({}); }
    bool boolean(bool flag) override { return Put(flag); }
    bool number_integer(number_integer_t number) override { return Put(number); }
    bool number_float(number_float_t number, const string_t&) override { return Put(number); }
    bool string(string_t& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // Whole numbers without a minus sign arrive here. 9223372036854775807 still fits a signed
    // 64-bit integer and stays exact; 9223372036854775808 does not and becomes a double, which can
    // lose low digits.
    bool number_unsigned(number_unsigned_t number) override {
        return std::in_range<std::int64_t>(number) ? Put(number) : Put(static_cast<double>(number));
    }

    bool key(string_t& name) override {
        _open.back().key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        error = fmt::format("Invalid JSON at byte {}", position);
        return false;
    }

private:
    struct OpenValue {
        Json value;
        std::string key;
        /// Keeps reading a huge object linear.
        std::unordered_map<std::string, std::size_t> positions;
    };

    bool Open(Json container) {
        // Tested before the push, so MaxDepth containers may be open at once and one more fails.
        // Returning false stops the parser, and the message stays in `error`.
        if (_open.size() == Json::MaxDepth) {
            error = fmt::format("JSON nested deeper than {} levels", Json::MaxDepth);
            return false;
        }
        _open.push_back({.value = std::move(container)});
        return true;
    }

    bool Close() {
        // Taken off the stack before Put runs, so that Put finds the parent on top, or an empty
        // stack after the outermost container.
        Json finished = std::move(_open.back().value);
        _open.pop_back();
        return Put(std::move(finished));
    }

    bool Put(Json value) {
        if (_open.empty())
            root = std::move(value);
        else if (_open.back().value.IsArray())
            _open.back().value.Add(std::move(value));
        else
            PutMember(_open.back(), std::move(value));
        return true;
    }

    static void PutMember(OpenValue& object, Json value) {
        auto& members = std::get<std::vector<Json::Member>>(object.value._value);
        // A repeated name overwrites in place: in {"a":1,"b":2,"a":3} the last "a" finds position
        // 0, which leaves a=3, b=2.
        const auto [position, isNew] = object.positions.try_emplace(object.key, members.size());
        if (isNew)
            members.emplace_back(std::move(object.key), std::move(value));
        else
            members[position->second].second = std::move(value);
    }

    std::vector<OpenValue> _open;
};

namespace {

nlohmann::ordered_json ToWritable(const Json& json) {
    switch (json.GetKind()) {
    case Json::Kind::Null:
        return nullptr;
    case Json::Kind::Bool:
        return json.AsBool();
    case Json::Kind::Integer:
        return json.AsLong();
    case Json::Kind::Real:
        return json.AsDouble();
    case Json::Kind::String:
        return json.AsString();
    case Json::Kind::Array: {
        auto array = nlohmann::ordered_json::array();
        for (const Json& item : json.Items())
            array.push_back(ToWritable(item));
        return array;
    }
    case Json::Kind::Object: {
        auto object = nlohmann::ordered_json::object();
        for (const auto& [key, value] : json.Members())
            object[key] = ToWritable(value);
        return object;
    }
    }
    std::unreachable();
}

} // namespace

Json Json::Parse(std::string_view text) {
    JsonBuilder builder;
    // Anything but whitespace after the first value also counts as an error.
    if (!nlohmann::json::sax_parse(text, &builder))
        throw JsonError(builder.error);
    return std::move(builder.root);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    JsonBuilder builder;
    if (!nlohmann::json::sax_parse(text, &builder))
        return std::nullopt;
    return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
    // nlohmann breaks lines even at indent 0, so 0 and below become -1, which prints one line.
    // Invalid UTF-8 is replaced by U+FFFD, where the default handler would throw.
    return ToWritable(*this).dump(indent > 0 ? indent : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
