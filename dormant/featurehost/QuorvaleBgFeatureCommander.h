#pragma once

#include "comms/dispatch/Command.h"

#include <memory>
#include <string_view>

namespace zuviva {

class ICommsGameAdapter;

/// The framework's one holder of the host's command queue.
class QuorvaleBgFeatureCommander {
public:
    virtual ~QuorvaleBgFeatureCommander() = default;

    static std::shared_ptr<QuorvaleBgFeatureCommander> Instance() { return _instance; }

    virtual void LockQueue(QueueTypes queueType) = 0;
    virtual void UnlockQueue(QueueTypes queueType) = 0;

protected:
    static inline std::shared_ptr<QuorvaleBgFeatureCommander> _instance;
};

/// The commander over the host's comms adapter. It lives from its first `Initialize` to the end of the process.
class QuorvaleBgFeatureCommanderImpl final : public QuorvaleBgFeatureCommander {
public:
    static constexpr std::string_view DUPLICATE_INSTANCE =
        "QuorvaleBgFeatureCommanderImpl already exists. Not initializing a second time.";

    explicit QuorvaleBgFeatureCommanderImpl(std::weak_ptr<ICommsGameAdapter> commsGameAdapter)
        : _commsGameAdapter(std::move(commsGameAdapter)) {}

    /// Makes the one commander; a later call logs `DUPLICATE_INSTANCE` and keeps the first.
    static void Initialize(std::weak_ptr<ICommsGameAdapter> commsGameAdapter);
    /// Forgets the commander, for tests.
    static void Reset() { _instance.reset(); }

    void LockQueue(QueueTypes queueType) override;
    void UnlockQueue(QueueTypes queueType) override;

private:
    /// The host owns its adapter; a commander whose adapter has gone holds nothing.
    std::weak_ptr<ICommsGameAdapter> _commsGameAdapter;
};

} // namespace zuviva
