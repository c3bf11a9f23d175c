#pragma once

#include "common/text/ToText.h"

#include <any>
#include <exception>
#include <string>
#include <utility>

namespace zuviva {

/// The full text of an error: its kind and message. Empty for no error.
std::string ErrorText(const std::exception_ptr& error);

/// The outcome of an operation that can fail, handed back instead of thrown: a flag with a value or the error.
/// `Result<T>` holds a T, zero on failure; the untyped `Result<>` holds any value. The zero value of either is a
/// failure without error.
template <typename T = void>
struct Result {
    T value{};
    std::exception_ptr error;
    bool isSuccess = false;

    static Result Success(T value) { return Result(std::move(value), nullptr, true); }
    static Result Failure(std::exception_ptr error) { return Result(T{}, std::move(error), false); }

    Result() = default;
    Result(T value) : Result(Success(std::move(value))) {}                  // NOLINT: callers write `return value;`
    Result(std::exception_ptr error) : Result(Failure(std::move(error))) {} // NOLINT: callers write `return error;`

    [[nodiscard]] bool isFailure() const { return !isSuccess; }
    [[nodiscard]] Result<> ToResult() const;

    [[nodiscard]] std::string ToString() const {
        return std::string("isSuccess:") + (isSuccess ? "True" : "False") + " error:" + ErrorText(error) +
               " value:" + ToText(value);
    }

private:
    Result(T value, std::exception_ptr error, bool success)
        : value(std::move(value)), error(std::move(error)), isSuccess(success) {}
};

template <>
struct Result<void> {
    std::any value;
    std::exception_ptr error;
    bool isSuccess = false;

    static Result Success(std::any value) { return Result(std::move(value), nullptr, true); }
    static Result Success() { return Result({}, nullptr, true); }
    static Result Failure(std::exception_ptr error) { return Result({}, std::move(error), false); }

    Result() = default;
    Result(std::exception_ptr error) : Result(Failure(std::move(error))) {} // NOLINT: callers write `return error;`

    [[nodiscard]] bool isFailure() const { return !isSuccess; }

    /// An empty value stays empty. Throws std::bad_any_cast when a success holds something other than a T.
    template <typename T>
    [[nodiscard]] Result<T> ToResult() const {
        if (!isSuccess)
            return Result<T>::Failure(error);
        return Result<T>::Success(value.has_value() ? std::any_cast<T>(value) : T{});
    }

    [[nodiscard]] std::string ToString() const {
        return std::string("isSuccess:") + (isSuccess ? "True" : "False") + " error:" + ErrorText(error);
    }

private:
    Result(std::any value, std::exception_ptr error, bool success)
        : value(std::move(value)), error(std::move(error)), isSuccess(success) {}
};

template <typename T>
Result<> Result<T>::ToResult() const {
    return isSuccess ? Result<>::Success(std::any(value)) : Result<>::Failure(error);
}

} // namespace zuviva
