#include "comms/codec/Param.h"

namespace zuviva {

const std::string& CompositeParam::Value() const {
    static const std::string empty;
    return empty;
}

std::string CompositeParam::ToString() const {
    return "{" + JoinDisplayForms(*_params) + "}";
}

std::string JoinDisplayForms(const ParamList& params) {
    std::string text;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            text += ',';
        if (params[i])
            text += params[i]->ToString();
    }
    return text;
}

} // namespace zuviva
