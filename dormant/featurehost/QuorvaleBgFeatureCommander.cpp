/*
 * Holds the single commander that passes queue locks on to the host's comms adapter; a request
 * made after that adapter has gone is dropped.
 */
#include "dormant/featurehost/QuorvaleBgFeatureCommander.h"

#include "engine/log/Log.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"

namespace zuviva {

void QuorvaleBgFeatureCommanderImpl::Initialize(std::weak_ptr<ICommsGameAdapter> commsGameAdapter) {
    if (_instance) {
        engine::LogWarning("{}", DUPLICATE_INSTANCE);
        return;
    }
    // Goes into the base class's static, so callers get it through
    // `QuorvaleBgFeatureCommander::Instance()` without knowing this type.
    _instance = std::make_shared<QuorvaleBgFeatureCommanderImpl>(std::move(commsGameAdapter));
}

void QuorvaleBgFeatureCommanderImpl::LockQueue(QueueTypes queueType) {
    if (auto adapter = _commsGameAdapter.lock())
        adapter->LockCommandQueue(queueType);
}

void QuorvaleBgFeatureCommanderImpl::UnlockQueue(QueueTypes queueType) {
    if (auto adapter = _commsGameAdapter.lock())
        adapter->UnlockCommandQueue(queueType);
}

} // namespace zuviva
