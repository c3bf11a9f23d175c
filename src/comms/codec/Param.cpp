/*
 * Builds display text by mutual recursion: a block writes its braces and passes its children to
 * AppendDisplayForms, which calls AppendTo on each child.
 */
#include "comms/codec/Param.h"

namespace zuviva {

const std::string& CompositeParam::Value() const {
    // Static because the caller receives a reference that must outlive the call.
    static const std::string empty;
    return empty;
}

void CompositeParam::AppendTo(std::string& text) const {
    text += '{';
    AppendDisplayForms(text, *_params);
    text += '}';
}

std::string JoinDisplayForms(const ParamList& params) {
    std::string text;
    AppendDisplayForms(text, params);
    return text;
}

void AppendDisplayForms(std::string& text, const ParamList& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            text += ',';
        // A null entry adds no text but keeps its comma, so a, null, b gives "a,,b".
        if (params[i])
            params[i]->AppendTo(text);
    }
}

} // namespace zuviva
