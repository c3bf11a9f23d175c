#pragma once

#include "comms/dispatch/Command.h"

namespace zuviva {

/// The server's answer to the push token: only a refusal is worth a line in the log.
class SendPushIdCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LG";
    void Execute(const MMessage& message) override;
};

} // namespace zuviva
