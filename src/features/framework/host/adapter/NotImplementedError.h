#pragma once

#include <stdexcept>

namespace zuviva {

/// A host service that this app does not offer was called.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
    using std::logic_error::logic_error;
};

} // namespace zuviva
