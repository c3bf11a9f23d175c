#include "comms/codec/MMessage.h"

namespace zuviva {

std::string MMessage::ToString() const {
    return "[Message: code=" + _code + ", params=" + JoinDisplayForms(_params) + "]";
}

} // namespace zuviva
