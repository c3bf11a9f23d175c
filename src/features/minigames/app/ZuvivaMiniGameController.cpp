/*
 * Bridges the app's services, passed in as hooks, and the mini-games' controller and model.
 * Initialize makes the controller first, then hangs callbacks on it and on the model; Dispose or
 * OnDestroyed takes the model's callbacks off again. A plans request goes out at login or
 * level-up, and its reply returns through ActivePlansCommandReceived, which releases whoever is in
 * WaitForDataFetch. Claimed goods take another path, from the model's event through KeepPacks and
 * AwardGoods to the hooks. The level hooks are called unchecked and have to be set, while the
 * other function hooks are tested before use.
 */
#include "features/minigames/app/ZuvivaMiniGameController.h"

#include "comms/rest/QuorvaleRestClient.h"
#include "core/app/Bg.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/PackModel.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/minigames/comms/MiniGameSocketImpl.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/views/MiniGameGoods.h"
#include "progression/levels/LevelUpData.h"

namespace zuviva {

namespace {

// For paths that cannot go on without the controller. Those that may run after its release, such
// as OnMiniGameQuit and GetParentForFlyGoods, ask Instance() themselves and accept null.
std::shared_ptr<MiniGamesController> Controller() {
    auto controller = MiniGamesController::Instance();
    if (!controller)
        throw std::logic_error("The mini-games' controller is not initialised");
    return controller;
}

} // namespace

void ZuvivaMiniGameController::Initialize() {
    MiniGamesController::Initialize(true, {}, {}, _hooks.imsAddress, _hooks.imsSigningKey);
    // Held weakly, so that the bridge does not keep the controller alive; OnDestroyed compares it
    // with the current instance.
    _made = MiniGamesController::Instance();
    // The callback is stored in the controller, which can outlive this bridge, so it locks a
    // reference instead of capturing `this`; a late reply then does nothing.
    Controller()->activePlansReceived = [self = engine::Ref<ZuvivaMiniGameController>::From(*this)] {
        if (auto live = self.Lock())
            live->ActivePlansCommandReceived();
    };
    // Either the hook or the event it returns may be missing; both cases leave the login token as
    // it is.
    if (_hooks.loginTokenChanges)
        if (auto* changes = _hooks.loginTokenChanges())
            changes->Subscribe(*this, [](const std::pair<std::string, std::string>& tokens) {
                QuorvaleRestClient::SetLoginToken(tokens.first);
            });
    const auto& model = MiniGameModel::Instance();
    const auto claim =
        model->onGoodsClaim.Subscribe(*this, [this](const QuorvaleGoodsList& goods, const MiniGameModel::GoodViews&) {
            // The order matters: the packs reach their keeper before AwardGoods starts the flight.
            KeepPacks(goods);
            AwardGoods(goods);
        });
    const auto quit = model->onGameQuit.Subscribe(*this, [this] { OnMiniGameQuit(); });
    const auto coolDown = model->onCoolDownEndChange.Subscribe(*this, [this] { OnCoolDownChange(); });
    // The closure keeps its own copy of the model pointer and the three ids, so it unsubscribes
    // from the very model it subscribed to.
    _modelListeners.push_back([model, claim, quit, coolDown] {
        model->onGoodsClaim.Unsubscribe(claim);
        model->onGameQuit.Unsubscribe(quit);
        model->onCoolDownEndChange.Unsubscribe(coolDown);
    });
    if (_hooks.addLobbyDataWait) {
        const auto self = engine::Ref<ZuvivaMiniGameController>::From(*this);
        _hooks.addLobbyDataWait({.request =
                                     [self] {
                                         if (auto live = self.Lock())
                                             live->TryFetchMiniGameData();
                                     },
                                 .wait =
                                     [self] {
                                         // The reference is passed as a parameter because a
                                         // coroutine copies its parameters into its frame, whereas
                                         // captures would vanish with the temporary lambda at the
                                         // first suspension. While the wait runs, `live` holds the
                                         // bridge.
                                         return
                                             [](engine::Ref<ZuvivaMiniGameController> bridge) static -> engine::Task<> {
                                                 if (auto live = bridge.Lock())
                                                     co_await live->WaitForDataFetch();
                                             }(self);
                                     }});
    }
}

void ZuvivaMiniGameController::Dispose() {
    // The list is emptied before the closures run, so a later OnDestroyed finds nothing to
    // unsubscribe a second time.
    for (auto& stop : std::exchange(_modelListeners, {}))
        stop();
    MiniGamesController::Release();
}

void ZuvivaMiniGameController::OnDestroyed() {
    // An app that quits disposes nothing: the game's controller goes with the bridge that made it, unless the
    // bridge of a restarted app has made its own since.
    for (auto& stop : std::exchange(_modelListeners, {}))
        stop();
    if (const auto made = _made.lock(); made && made == MiniGamesController::Instance())
        MiniGamesController::Release();
}

// Sends the request without awaiting it. A player at level 9 with a minimum of 10 sends none, but
// still gets the level-up subscription below, which asks for the plans once the level is reached.
void ZuvivaMiniGameController::TryFetchMiniGameData() {
    if (_hooks.playerLevel() >= _hooks.minLevel())
        std::ignore = Controller()->SendMiniGameGetActivePlansCommand();
    if (!_hooks.levelUps)
        return;
    if (auto* levelUps = _hooks.levelUps()) {
        // This method may run at each login; dropping the previous subscription keeps one level-up
        // from being handled twice. An id of 0 means there is none yet.
        if (_levelUpSubscription)
            levelUps->Unsubscribe(_levelUpSubscription);
        _levelUpSubscription =
            levelUps->Subscribe(*this, [this](const LevelUpData& levelUp) { HandleLevelUp(levelUp); });
    }
}

void ZuvivaMiniGameController::HandleLevelUp(const LevelUpData& levelUpData) {
    if (levelUpData.NewLevel >= _hooks.minLevel()) {
        // Raised before the request goes out, so that even a reply handled during the send finds
        // the flag set and clears it.
        _levelUpPlansAwaited = true;
        std::ignore = Controller()->SendMiniGameGetActivePlansCommand();
    } else
        MiniGameModel::Instance()->ActivePlan.reset();
}

engine::Task<> ZuvivaMiniGameController::WaitForLevelUpData() {
    // The plans usually come during the match that brought the level-up, long before its end.
    if (_levelUpPlansAwaited)
        co_await WaitForDataFetch();
}

engine::Task<> ZuvivaMiniGameController::WaitForDataFetch() {
    // TryFetchMiniGameData sends nothing below the minimum level, so a wait here would have no
    // reply to end it.
    if (_hooks.playerLevel() < _hooks.minLevel())
        co_return;
    // Each wait gets a fresh source, since one left from an earlier fetch may already be completed
    // and would end this wait at once.
    _fetchMiniGameDataFromServer.emplace();
    auto wait = _fetchMiniGameDataFromServer->GetTask();
    // With the hook set, the hook receives the wait and decides when this method goes on; without
    // it, only the reply does.
    if (_hooks.waitForDataReceived)
        co_await _hooks.waitForDataReceived(std::move(wait));
    else
        co_await wait;
}

void ZuvivaMiniGameController::ActivePlansCommandReceived() {
    Bg::Report("[MiniGameBanner] Receive: MiniGameGetActivePlansCommand");
    // Only the socket transport is told of the command; with another one the cast gives null and
    // the step is skipped.
    if (auto socket = std::dynamic_pointer_cast<MiniGameSocketImpl>(Controller()->comms))
        socket->OnCommandReceived(std::string(NA_COMMAND_CODE), true);
    // Cleared before the event and the result, so that a listener or a resumed waiter calling
    // WaitForLevelUpData does not start waiting again.
    _levelUpPlansAwaited = false;
    OnActivePlansCommandReceived.Raise();
    if (_fetchMiniGameDataFromServer)
        _fetchMiniGameDataFromServer->SetResult();
}

// The amount is narrowed to int on its way to the model, so it has to fit one: at most
// 2,147,483,647.
void ZuvivaMiniGameController::AddToGemsBalance(long gemsToAdd) {
    MiniGameModel::Instance()->AddToItemCurrency(static_cast<int>(gemsToAdd));
}

engine::Task<> ZuvivaMiniGameController::OpenMiniGamePopupAndWaitForClose() {
    co_await Controller()->OpenMiniGamePopup();
    co_await TryWaitForMiniGamePopupClose();
}

// Has to run after the popup has opened, because it reads the popup's reference once. A missing
// popup or view is reported and ends the wait immediately.
engine::Task<> ZuvivaMiniGameController::TryWaitForMiniGamePopupClose() {
    auto popup = Controller()->MiniGamePopupRef();
    if (!popup) {
        Bg::HandleError("Trying to get mini game popu and it's null");
        co_return;
    }
    auto content = popup->Content();
    auto view = content ? content->GetComponentInChildren<MiniGameView>(true) : nullptr;
    if (!view) {
        Bg::HandleError("No MiniGameView component on mini game popup");
        co_return;
    }
    co_await view->WaitForPopupClose();
}

engine::Task<> ZuvivaMiniGameController::OpenMiniGameInfo() {
    const auto& model = MiniGameModel::Instance();
    // The local pointer keeps the controller alive across the await. Progress is awaited first, so
    // the rules open after that command has ended.
    auto controller = Controller();
    co_await controller->SendMiniGameGetUserPlanProgressCommand(model->Plan, false);
    std::ignore = controller->OpenMiniGameInfo(model, true);
}

// Coins and gems are matched by type code, packs by kind and a non-null Pack. For example, 500
// coins, 20 gems and a pack of quantity 0 give one coin entry of 500, 20 added to the gems, and
// one pack of quantity 1.
IMSGoodsList ZuvivaMiniGameController::GetImsGoodsFromQuorvale(const QuorvaleGoodsList& quorvaleGoodsList) {
    IMSGoodsList bundle;
    for (const auto& good : quorvaleGoodsList.Goods) {
        if (good->TypeCode == TypeCodeOf(GoodKind::Coins)) {
            bundle.Coins.emplace_back(good->Quantity, 0);
        } else if (good->TypeCode == TypeCodeOf(GoodKind::Gem)) {
            bundle.Gems.Add(good->Quantity);
        } else if (good->Kind == GoodKind::CollectiblePack && good->Pack) {
            auto pack = std::make_shared<PackModel>();
            pack->AlbumId = good->Pack->AlbumId;
            pack->PackId = good->Pack->PackId;
            pack->MaxRarity = good->Pack->MaxRarity;
            pack->NumCardInPack = good->Pack->NumCardInPack;
            pack->IsJoker = good->Pack->IsJoker;
            pack->RarityManiaBonus = good->Pack->RarityManiaBonus;
            pack->MaxRarityNumCards = good->Pack->MaxRarityNumCards;
            pack->bonuscards = good->Pack->NumberOfBonusCards;
            // A pack counts at least once: 0 becomes 1, and 3 stays 3.
            pack->SetQuantity(std::max(good->Pack->Quantity(), 1));
            bundle.Packs.push_back(std::move(pack));
        }
    }
    return bundle;
}

void ZuvivaMiniGameController::KeepPacks(const QuorvaleGoodsList& goods) const {
    IMSGoodsList packs;
    // Only the packs are copied over, so the keeper never sees the claim's coins or gems.
    packs.Packs = goods.ToIMSGoodsList().Packs;
    if (packs.HasPacks() && _hooks.keepPacks)
        _hooks.keepPacks(packs);
}

void ZuvivaMiniGameController::AwardGoods(const QuorvaleGoodsList& goods) {
    MiniGameModel::Instance()->GoodsClaimAnimationTime = GOODS_CLAIM_ANIMATION_TIME;
    std::ignore = AwardGoodsTask(goods);
}

// Takes the goods by value because AwardGoods does not await it: the caller's reference may be
// gone when the flight resumes. Coins are credited before the flight, so they do not depend on
// `flyGoods` being set or finishing.
engine::Task<> ZuvivaMiniGameController::AwardGoodsTask(QuorvaleGoodsList goods) {
    auto bundle = std::make_shared<IMSGoodsList>(GetImsGoodsFromQuorvale(goods));
    if (_hooks.addCoins)
        _hooks.addCoins(bundle->CoinsValue());
    if (_hooks.flyGoods)
        co_await _hooks.flyGoods(bundle, GetParentForFlyGoods());
}

// Prefers the first open collect view, then falls back to the game's own view. Without a
// controller, popup, content or view it returns an empty reference, which `flyGoods` has to
// accept.
engine::Ref<engine::Node> ZuvivaMiniGameController::GetParentForFlyGoods() const {
    auto controller = MiniGamesController::Instance();
    auto popup = controller ? controller->MiniGamePopupRef() : nullptr;
    auto content = popup ? popup->Content() : engine::Ref<engine::Node>{};
    auto view = content ? content->GetComponentInChildren<MiniGameView>(true) : nullptr;
    if (!view)
        return {};
    auto root = view->GetNode().Lock();
    for (const auto& collect : root->GetComponentsInChildren<MiniGameCollectView>())
        if (collect && collect->IsOpen())
            return collect->GetNode();
    return view->GetNode();
}

void ZuvivaMiniGameController::OnMiniGameQuit() {
    // Once the reference is cleared, later goods find no parent in the closed popup. A quit may
    // arrive when the controller is already released, hence the test.
    if (auto controller = MiniGamesController::Instance())
        controller->SetMiniGamePopupRef(nullptr);
}

void ZuvivaMiniGameController::OnCoolDownChange() {
    // Cancelled before the cool-down is looked at, so a changed end replaces the old notification
    // and an ended cool-down leaves none pending.
    if (_hooks.cancelNotification)
        _hooks.cancelNotification(MINIGAME_COOLDOWN_END_NOTIFICATION_ID);
    const auto& model = *MiniGameModel::Instance();
    if (!model.IsInCoolDown() || !_hooks.scheduleCoolDownNotification)
        return;
    // Both are Unix times in seconds: an end of 1,700,003,600 at 1,700,000,000 gives a delay of
    // 3,600 seconds.
    const auto delay = model.CooldownEndDate() - MiniGameModel::UnixTimestamp();
    _hooks.scheduleCoolDownNotification(engine::Seconds{static_cast<double>(delay)},
                                        MINIGAME_COOLDOWN_END_NOTIFICATION_ID);
}

} // namespace zuviva
