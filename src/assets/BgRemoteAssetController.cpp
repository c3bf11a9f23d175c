/*
 * Takes over the manager that is already alive or creates one on the data folder, and keeps it
 * alive through its shared pointer.
 */
#include "assets/BgRemoteAssetController.h"

#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"

namespace zuviva {

BgRemoteAssetController::BgRemoteAssetController() : _manager(RemoteAssetManager::Instance()) {
    if (!_manager)
        _manager = engine::Object::Create<RemoteAssetManager>(engine::Service<engine::DataFolder>().Path());
}

void BgRemoteAssetController::Init() {
    _manager->Init(false);
}

} // namespace zuviva
