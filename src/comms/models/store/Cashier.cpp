/*
 * Renders a cashier as one line of text, with commas between packages and "null" for an empty
 * pointer.
 */
#include "comms/models/store/Cashier.h"

namespace zuviva {

std::string Cashier::ToString() const {
    std::string text = "[Cashier: Optimum_group=" + std::to_string(Optimum_group) + ", packages=";
    for (std::size_t i = 0; i < Cashier_packages.size(); ++i) {
        if (i > 0)
            text += ',';
        text += Cashier_packages[i] ? Cashier_packages[i]->ToString() : "null";
    }
    return text + "]";
}

} // namespace zuviva
