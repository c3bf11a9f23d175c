#pragma once

#include "comms/dispatch/Command.h"

namespace zuviva {

/// The server's news of a newer app version: whether the update is forced, kept for the next lobby entry.
class UpdateCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LF";
    static constexpr int LATEST_VERSION_IDX = 0;
    static constexpr int FORCE_UPDATE_IDX = 1;
    static constexpr int FEATURES_LIST_IDX = 2;

    void Execute(const MMessage& message) override;
};

} // namespace zuviva
