/*
 * Keeps one adapter alive as the process-wide instance and gives the optional host services a
 * default that throws. ValidateSingleton runs on creation and either claims the shared reference
 * or destroys the newcomer's node; OnDestroyed gives the reference up again. A service that the
 * derived adapter does not override fails loudly at its first call instead of returning an empty
 * result.
 */
#include "features/framework/host/adapter/GameAdapter.h"

#include "comms/dispatch/BgCommander.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace zuviva {

// The early return matters: a duplicate neither replaces the live instance nor has its root kept
// across loads.
void GameAdapter::ValidateSingleton() {
    if (auto live = _instance.Lock(); live && live.get() != this) {
        GetNode()->Destroy();
        return;
    }
    _instance = engine::Ref<GameAdapter>::From(*this);
    engine::Scene::KeepAcrossLoads(GetNode()->Root());
}

// A duplicate is destroyed while the first adapter is still registered, so the reference is
// cleared only by its holder or when it is already empty.
void GameAdapter::OnDestroyed() {
    if (_instance.Is(this) || !_instance)
        _instance.Reset();
}

void GameAdapter::ShowMessagePopup(const std::string&) {
    throw NotImplementedError();
}

void GameAdapter::TriggerIMSEvent(const std::string&, bool) {
    throw NotImplementedError();
}

void GameAdapter::AddIMSEvent(const engine::Json&) {
    throw NotImplementedError();
}

void GameAdapter::RegisterCommand(const std::string&, std::shared_ptr<Command>) {
    throw NotImplementedError();
}

void GameAdapter::SendMessage(const MMessage&) {
    throw NotImplementedError();
}

engine::Task<engine::Json> GameAdapter::SendRequest() {
    throw NotImplementedError();
}

// The typed GetCommand template goes through this one, so it throws too until an adapter overrides
// this lookup.
std::shared_ptr<Command> GameAdapter::GetCommand(const std::string&) {
    throw NotImplementedError();
}

void GameAdapter::LockCommandQueue(QueueTypes) {
    throw NotImplementedError();
}

void GameAdapter::UnlockCommandQueue(QueueTypes) {
    throw NotImplementedError();
}

CommandLock GameAdapter::HoldCommandQueue(QueueTypes) {
    throw NotImplementedError();
}

std::string GameAdapter::GetLoginToken() {
    throw NotImplementedError();
}

std::shared_ptr<const engine::Sprite> GameAdapter::GetAvatarItemSprite(int) {
    throw NotImplementedError();
}

std::shared_ptr<const engine::Sprite> GameAdapter::GetFakeGoodSprite(int) {
    throw NotImplementedError();
}

engine::Task<std::shared_ptr<const engine::Sprite>> GameAdapter::GetCardDeckSkinSprite(std::string) {
    throw NotImplementedError();
}

void GameAdapter::Relogin() {
    throw NotImplementedError();
}

int GameAdapter::GetUserID() {
    throw NotImplementedError(std::string(GET_USER_ID_NOT_IMPLEMENTED));
}

QuorvaleFeatureUserData GameAdapter::GetUserData() {
    throw NotImplementedError();
}

} // namespace zuviva
