#include "common/result/Result.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace zuviva {
namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace

std::string ErrorText(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return TypeName(typeid(failure)) + ": " + failure.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type != nullptr ? TypeName(*type) : "unknown error";
    }
}

} // namespace zuviva
