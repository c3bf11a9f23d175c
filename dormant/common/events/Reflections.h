#pragma once

#include "common/events/EventAccess.h"

#include <stdexcept>
#include <type_traits>

namespace zuviva {

/// Marks a value type whose copies may be made by `Reflections::DeepCopy`: specialise it, or give the type a
/// `static constexpr bool serializable = true`.
template <typename T>
    struct IsSerializable : std::bool_constant < requires {
    requires T::serializable;
}>{};

namespace Reflections {

/// A copy of every field of the value. Throws `std::invalid_argument` for a type that is not marked.
template <typename T>
T DeepCopy(const T& objectToCopy) {
    if constexpr (!IsSerializable<T>::value)
        throw std::invalid_argument(ShortTypeName(typeid(T)) + " is not serializable");
    else
        return T(objectToCopy);
}

} // namespace Reflections

namespace Upcaster {

/// Copies the fields that `target` has from its base `T` out of `source`.
template <typename T, typename U>
    requires std::is_base_of_v<T, U>
void UpCast(const T& source, U* target) {
    if (!target)
        throw std::invalid_argument("target object does not derive from source!");
    static_cast<T&>(*target) = source;
}

} // namespace Upcaster
} // namespace zuviva
