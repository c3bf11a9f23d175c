#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zuviva {

class Param;
/// Parameters are shared: one block may sit in several lists, so nothing changes a parameter once it is sent.
using ParamPtr = std::shared_ptr<Param>;
using ParamList = std::vector<ParamPtr>;

/// One positional parameter of a socket message: a plain text item or a nested block.
class Param {
public:
    virtual ~Param() = default;

    /// The text of a plain item; always empty for a block.
    virtual const std::string& Value() const = 0;
    /// The display form used in log lines: a block shows its children in braces.
    std::string ToString() const {
        std::string text;
        AppendTo(text);
        return text;
    }
    /// Adds the display form to `text`, for log lines written into room that is kept.
    virtual void AppendTo(std::string& text) const = 0;
};

/// A plain text item. The wire has no escaping, so "{", "}" and "," are left out when the item is written.
class SimpleParam final : public Param {
public:
    SimpleParam() = default;
    explicit SimpleParam(std::string value) : _value(std::move(value)) {}
    explicit SimpleParam(int value) : _value(std::to_string(value)) {}
    explicit SimpleParam(std::int64_t value) : _value(std::to_string(value)) {}

    const std::string& Value() const override { return _value; }
    void AppendTo(std::string& text) const override { text += _value; }

private:
    std::string _value;
};

/// A nested block of parameters.
class CompositeParam final : public Param {
public:
    CompositeParam() : _params(std::make_shared<ParamList>()) {}

    const std::string& Value() const override;
    void AppendTo(std::string& text) const override;

    const ParamList& Params() const { return *_params; }
    ParamList& Params() { return *_params; }
    void SetParams(ParamList params) { *_params = std::move(params); }

    void AddValueParam(std::string value) { _params->push_back(std::make_shared<SimpleParam>(std::move(value))); }
    void AddValueParam(int value) { _params->push_back(std::make_shared<SimpleParam>(value)); }
    void AddParam(ParamPtr param) { _params->push_back(std::move(param)); }
    /// Takes over the other block's list itself, so that later changes to either show in both.
    void SetParamsInternal(const CompositeParam& other) { _params = other._params; }

private:
    std::shared_ptr<ParamList> _params;
};

/// The display form of a list: its items' display forms joined by ",".
std::string JoinDisplayForms(const ParamList& params);
void AppendDisplayForms(std::string& text, const ParamList& params);

} // namespace zuviva
