#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace zuviva {

/// The base of the errors with which promise chains are rejected on purpose.
class PromiseException : public std::runtime_error {
public:
    PromiseException() : std::runtime_error("") {}
    explicit PromiseException(const std::string& message) : std::runtime_error(message) {}
    PromiseException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

/// A wait that was cancelled; the message is the cancel's reason.
class CancelException : public PromiseException {
public:
    using PromiseException::PromiseException;
};

/// A promise that did not settle within its time limit.
class RejectedException : public PromiseException {
public:
    using PromiseException::PromiseException;
};

/// A one-shot cancel token with one hook: setting the hook replaces the one before, and the first `Cancel` calls
/// the hook set at that moment before it returns. A hook set after the cancel is never called.
class PromiseToken {
public:
    void OnCancel(std::function<void(const std::string&)> hook) { _onCancel = std::move(hook); }

    void Cancel(const std::string& reason) {
        if (_isCancelled)
            return;
        _isCancelled = true;
        _reason = reason;
        if (auto hook = _onCancel)
            hook(_reason);
    }

    bool isCancelled() const { return _isCancelled; }
    const std::string& reason() const { return _reason; }

private:
    std::string _reason;
    bool _isCancelled = false;
    std::function<void(const std::string&)> _onCancel;
};

} // namespace zuviva
