#pragma once

#include <string>

#include "comms/codec/MMessage.h"

namespace zuviva {

/// Which way a message went, since a code's request and reply carry secrets at different positions.
enum class MessageDirection { Received, Sent };

/// The display text of a message for log lines, with the login token, the e-mail address and the push token
/// replaced by "***". The rolling log is uploaded with crash reports, so secrets never enter it; the wire keeps them.
std::string MaskedText(const MMessage& message, MessageDirection direction);
/// Adds the same to `text`, for log lines written into room that is kept.
void AppendMaskedText(std::string& text, const MMessage& message, MessageDirection direction);

} // namespace zuviva
