/*
 * Carries the player's album actions out through a weakly held host and folds the server's replies
 * into the album model before the album screen is shown the result. A request such as opening a
 * pack leaves the model as it is; the pack goes and the cards are counted when the reply arrives.
 * Replies that complete a set or an album queue a dialog on the screen, and completed set ids also
 * collect in the album's `CompletedSetsList`. `CheckForIMSContent` later drains that list and
 * raises a flag, which `ExecuteImsEvents` turns into one trigger, so the two have to run in that
 * order.
 */
#include "features/albums/controllers/CollectiblesController.h"

#include "engine/log/Log.h"
#include "features/albums/controllers/ICollectiblesController.h"
#include "features/albums/views/CollectiblesView.h"

#include <algorithm>
#include <climits>

namespace zuviva {
namespace {

/// Of the albums that pass, the one of the lowest display order below the largest; the first of equal orders.
AlbumPtr LowestOrder(const std::vector<AlbumPtr>& albums, const auto& passes) {
    // The strict comparison keeps the earlier album on a tie: orders 3, 1, 1 give the second
    // album. An order of INT_MAX keeps an album out even when it is the sole candidate, so the
    // result can be null for a list that is not empty.
    AlbumPtr best;
    for (const auto& album : albums)
        if (album && passes(*album) && album->clientDisplayOrder < INT_MAX &&
            (!best || album->clientDisplayOrder < best->clientDisplayOrder))
            best = album;
    return best;
}

bool IsReactivated(const CollectiblesAlbumModel& album) {
    return album.state == CollectiblesAlbumModel::STATE_REACTIVATED;
}

} // namespace

// The views point at string literals, so they stay valid after the call. With no default case, a
// compiler that checks enum switches can report a status added later.
std::string_view ToString(CollectiblesOpenPackModel::Status status) {
    using Status = CollectiblesOpenPackModel::Status;
    switch (status) {
    case Status::Ok:
        return "Ok";
    case Status::AlbumNA:
        return "AlbumNA";
    case Status::PackNA:
        return "PackNA";
    case Status::AlbumUserDateNA:
        return "AlbumUserDateNA";
    case Status::PackUserDataNA:
        return "PackUserDataNA";
    case Status::UnpackConfigNA:
        return "UnpackConfigNA";
    }
    // Reached by a value outside the named statuses, which an enum can hold after a cast from a
    // number.
    return "Unknown";
}

// The host owns this controller through a shared pointer, so a strong pointer back would keep both
// alive for ever. Callers hold the locked result for the length of their call and must handle
// null, which comes once the host is gone.
std::shared_ptr<ICollectiblesController> CollectiblesController::Host() const {
    return _host.lock();
}

// Active albums win over post-view ones whatever their display orders: an active album of order 9
// is chosen before a post-view one of order 1. Reactivated albums are passed over in both rounds.
AlbumPtr CollectiblesController::GetCurrentAlbum(bool includePostView) const {
    const auto& albums = _model->albums;
    if (auto active = LowestOrder(albums, [](const auto& a) { return a.IsActive() && !IsReactivated(a); }))
        return active;
    if (!includePostView)
        return nullptr;
    return LowestOrder(albums, [](const auto& a) { return a.inPostView() && !IsReactivated(a); });
}

// The first album found is kept, so a later change in which album is current does not show here
// until `SetCurrentAlbum` is called. While nothing is found, each call looks again. Post-view
// albums are not picked up by this fallback.
AlbumPtr CollectiblesController::albumModel() {
    if (!_albumModel)
        _albumModel = GetCurrentAlbum(false);
    return _albumModel;
}

engine::Task<> CollectiblesController::OpenAlbum(CollectiblesViewState state) {
    // An empty model stops the opening only after a list has come. Before that, the request still
    // goes to the host.
    if (_albumListReceived && _model->albums.empty())
        co_return;
    // Set before the host is asked for the popup, so that the screen finds the state when it is
    // made.
    startingState = state;
    if (auto host = Host())
        co_await host->CreateAndShowAlbumPopup(std::nullopt);
}

void CollectiblesController::OpenCollectiblesView(AlbumPtr album) {
    if (auto host = Host())
        host->OpenCollectiblesView(std::move(album));
}

void CollectiblesController::CloseView() {
    if (auto host = Host())
        host->CloseView();
}

engine::Ref<CollectiblesView> CollectiblesController::GetCollectiblesView() const {
    auto host = Host();
    return host ? host->GetCollectiblesView() : engine::Ref<CollectiblesView>{};
}

void CollectiblesController::OpenPacksView() {
    if (auto view = GetCollectiblesView())
        view->OpenPacksInventoryView();
}

void CollectiblesController::OpenJokerInventory() {
    if (auto view = GetCollectiblesView())
        view->OpenJokerInventory();
}

// A page outside the range is dropped without a change. The upper bound is inclusive: with 12
// sets, 12 is still accepted and 13 is not.
void CollectiblesController::SetAlbumPage(int page) {
    const auto album = albumModel();
    if (album && page >= 0 && page <= static_cast<int>(album->sets.size()))
        album->SetPage(page);
}

// The request names the pack by its `PackId`, not by rarity. The pack stays in the album until
// `OnPackOpened` removes it, so a refused opening needs no rollback. A null album ends in the same
// logged error as a missing pack.
void CollectiblesController::OpenPack(int packRarity, const AlbumPtr& album) {
    const auto pack = album ? album->GetRegularPack(packRarity) : nullptr;
    if (!pack) {
        engine::LogError("OpenPack: packRarity cannot be found. packRarity: {}", packRarity);
        return;
    }
    if (auto host = Host())
        host->SendOpenPackCommand(album->id, pack->PackId);
}

void CollectiblesController::UseJokerPack(int albumId, int setId, int cardId, int packId) {
    if (auto host = Host())
        host->SendUseJokerPackCommand(albumId, setId, cardId, packId);
}

void CollectiblesController::OpenGift(int albumId) {
    if (auto host = Host())
        host->SendOpenGiftCommand(albumId);
}

void CollectiblesController::SendClaimSetGoodsCommand(int albumId, int setId) {
    if (auto host = Host())
        host->SendClaimSetGoodsCommand(albumId, setId);
}

void CollectiblesController::SendClaimAlbumGoodsCommand(int albumId) {
    if (auto host = Host())
        host->SendClaimAlbumGoodsCommand(albumId);
}

void CollectiblesController::SendGetReactivationAlbumsCommand(int albumId) {
    if (auto host = Host())
        host->SendGetReactivationAlbumsCommand(albumId);
}

void CollectiblesController::OpenPOCashier() {
    if (auto host = Host())
        host->OpenPOCashier();
}

void CollectiblesController::SetLocalText(std::string_view key, engine::Ref<engine::ui::Text> text) {
    if (auto host = Host())
        host->SetLocalizedText(key, std::move(text));
}

// Without a host the key itself comes back, and the tokens are not applied.
std::string CollectiblesController::GetLocalText(std::string_view key, const std::vector<std::string>& tokens) {
    auto host = Host();
    return host ? host->GetLocalizedText(key, tokens) : std::string(key);
}

engine::Task<> CollectiblesController::UpdateGoodsAndFlyToPlace(std::shared_ptr<const IMSGoodsList> goods,
                                                                engine::Ref<engine::Node> parent) {
    if (auto host = Host())
        co_await host->CollectRewards(std::move(goods), std::move(parent));
}

// The dialogs live in the screen, so a completion that arrives while no screen is open queues
// none. The model changes made by the callers do not depend on it.
void CollectiblesController::QueueCompletedDialog(int id, bool isSet, std::int64_t prize) const {
    if (auto view = GetCollectiblesView())
        view->AddCompletedPopup({.id = id, .isSet = isSet, .prize = prize});
}

// Without an album screen neither the message nor the failure call is made. The status name is
// appended to the text, for example "PackNA".
engine::Task<> CollectiblesController::ShowPackError(CollectiblesOpenPackModel::Status status) {
    auto view = GetCollectiblesView();
    if (!view)
        co_return;
    if (auto host = Host())
        host->ShowErrorMessage("an error occurred. Please try again later. \n" + std::string(ToString(status)));
    view->OnPackOpenFailed();
}

// Applies the reply in an order that matters: set states first, then the album state, then the
// drawn cards, then the removal of the pack. Set dialogs are therefore queued before the album's.
// A refused opening changes nothing in the model, and neither does a reply for an unknown album,
// which also shows nothing.
void CollectiblesController::OnPackOpened(CollectiblesOpenPackModel openPack) {
    using Status = CollectiblesOpenPackModel::Status;
    if (openPack.status != Status::Ok) {
        std::ignore = ShowPackError(openPack.status);
        return;
    }
    const auto album = _model->GetAlbum(openPack.AlbumId);
    if (!album)
        return;
    album->disposedStars = openPack.disposedStars;
    // A mismatch is logged but does not stop the update, since the sets are matched by id below
    // and not by position.
    if (openPack.setStates.size() != album->sets.size())
        engine::LogError("OnPackOpened --> pack sets and model sets have different counts");
    for (const auto& state : openPack.setStates) {
        const auto set = std::ranges::find_if(album->sets, [&](const auto& s) { return s->id == state.setId; });
        if (set == album->sets.end())
            continue;
        auto& model = **set;
        if (state.setState == CollectiblesAlbumModel::STATE_COMPLETED) {
            // Only the step from active to completed is celebrated, so a set already completed in
            // the model is not queued or listed again when a later reply still reports it as
            // completed.
            if (model.state == CollectiblesAlbumModel::STATE_ACTIVE) {
                QueueCompletedDialog(model.id, true, model.prizes ? model.prizes->CoinsValue() : 0);
                model.state = CollectiblesAlbumModel::STATE_COMPLETED;
                album->CompletedSetsList.push_back(model.id);
            }
        } else if (model.state != CollectiblesAlbumModel::STATE_NOT_PARTICIPATING) {
            model.state = state.setState;
        }
    }
    // Compares with the model's old state, so it has to stay ahead of the assignment below; after
    // it, the step from active to completed could no longer be seen.
    if (openPack.albumState == CollectiblesAlbumModel::STATE_COMPLETED &&
        album->state == CollectiblesAlbumModel::STATE_ACTIVE)
        QueueCompletedDialog(album->id, false, album->goods ? album->goods->CoinsValue() : 0);
    album->state = openPack.albumState;
    for (auto& drawn : openPack.collectiblesDrawingsData) {
        const auto set = std::ranges::find_if(album->sets, [&](const auto& s) { return s->id == drawn.setId; });
        std::shared_ptr<CollectiblesCardModel> card;
        if (set != album->sets.end())
            if (auto found =
                    std::ranges::find_if((*set)->setCards, [&](const auto& c) { return c->id == drawn.cardId; });
                found != (*set)->setCards.end())
                card = *found;
        // A drawn card that the model does not know is not counted, but it remains in the reply
        // and so still reaches the screen.
        if (!card) {
            engine::LogError("OnPackOpened: No card found");
            continue;
        }
        const bool first = card->counter == 0;
        ++card->counter;
        // `first` was read before the increment, so a counter going from 0 to 1 marks the card new
        // and one going from 1 to 2 does not. Cards of a set that does not take part are counted
        // but not marked. `set` is valid here because a card was found in it.
        card->isNew = first && (*set)->isParticipating();
    }
    auto& packs = album->MutablePacks();
    if (auto found = std::ranges::find_if(packs, [&](const auto& p) { return p && p->PackId == openPack.PackId; });
        found != packs.end()) {
        // `pack` refers to the object held by the list, so its bonus fields are copied into the
        // reply before the erase, which may destroy it.
        const auto& pack = **found;
        openPack.NumberOfBonusCards = pack.NumberOfBonusCards;
        openPack.RarityManiaBonus = pack.RarityManiaBonus;
        openPack.isAceBoost = pack.isAceBoost;
        packs.erase(found);
        album->numberOfPacks = static_cast<int>(packs.size());
        album->CallOnPacksAmountChanged();
        // More bonus cards than drawn ones mark them all.
        auto& drawn = openPack.collectiblesDrawingsData;
        // The bonus cards are the last ones drawn: with 5 cards and 2 bonus cards, indices 3 and 4
        // are marked. The clamp to 0 comes before the conversion to an unsigned type, where -1
        // would turn into a huge number and mark all the cards.
        const auto bonus = std::min<std::size_t>(std::max(openPack.NumberOfBonusCards, 0), drawn.size());
        for (auto it = drawn.end() - static_cast<std::ptrdiff_t>(bonus); it != drawn.end(); ++it)
            it->isCardBoom = true;
        if (auto host = Host())
            host->UpdateDisplayedNumberOfPacksByCurrentAlbum();
    }
    if (auto view = GetCollectiblesView())
        view->ShowOpenPack(std::make_shared<CollectiblesOpenPackModel>(std::move(openPack)));
}

// The model changes only for status 0 and a known album, but the screen gets the result in any
// case. A card id of -1 skips the card search, while the joker is still removed and the stars are
// still updated.
void CollectiblesController::OnJokerUsed(CollectiblesUsedJokerModel usedJoker) {
    if (usedJoker.status == 0)
        if (const auto album = _model->GetAlbum(usedJoker.AlbumId)) {
            if (usedJoker.cardId != -1)
                for (const auto& set : album->sets) {
                    const auto card =
                        std::ranges::find_if(set->setCards, [&](const auto& c) { return c->id == usedJoker.cardId; });
                    if (card == set->setCards.end())
                        continue;
                    // Tests whether this card is the last one missing, so it must run before the
                    // counter is set below. In a set of 9 cards, `setCounter()` has to be 8 and
                    // the card's own counter 0.
                    if (static_cast<int>(set->setCards.size()) == set->setCounter() + 1 && (*card)->counter == 0) {
                        set->state = CollectiblesAlbumModel::STATE_COMPLETED;
                        QueueCompletedDialog(set->id, true, set->prizes ? set->prizes->CoinsValue() : 0);
                        // Celebrated when the album closes, as a set that a pack completes is.
                        album->CompletedSetsList.push_back(set->id);
                    }
                    (*card)->counter = 1;
                    (*card)->isNew = true;
                    // Asked after the card and its set have been updated, so that the album's
                    // check sees the joker's effect.
                    if (album->IsCompleted()) {
                        album->state = CollectiblesAlbumModel::STATE_COMPLETED;
                        QueueCompletedDialog(album->id, false, album->goods ? album->goods->CoinsValue() : 0);
                    }
                    break;
                }
            if (const auto joker = album->GetNearestEndingJokerById(usedJoker.PackId)) {
                usedJoker.MaxRarity = joker->MaxRarity;
                auto& packs = album->MutablePacks();
                // Removes by pointer, so another joker with the same `PackId` stays. The count and
                // the change notice follow, once the list is final.
                std::erase(packs, joker);
                album->numberOfPacks = static_cast<int>(packs.size());
                album->CallOnPacksAmountChanged();
            }
            // The star count can only rise here: with 40 stored, a reply of 35 is ignored and one
            // of 50 is taken. The pack and gift replies overwrite it instead.
            if (usedJoker.totalStarsCount > album->disposedStars)
                album->disposedStars = usedJoker.totalStarsCount;
            if (auto host = Host())
                host->UpdateDisplayedNumberOfPacksByCurrentAlbum();
        }
    if (auto view = GetCollectiblesView())
        view->ShowJokerResult(std::make_shared<CollectiblesUsedJokerModel>(std::move(usedJoker)));
}

// The gift's values are copied into the album before the pointer is moved to the screen. An
// unknown album skips the copy, and the gift is still shown.
void CollectiblesController::OnGiftOpened(std::shared_ptr<GiftModel> gift) {
    if (gift)
        if (const auto album = _model->GetAlbum(gift->albumId)) {
            album->giftLevel = gift->giftLevel;
            album->disposedStars = gift->disposedStars;
            album->CooldownEndDate = gift->cooldownEndDate;
            album->currentGiftPoints = gift->currentGiftPoints;
            album->targetGiftPoints = gift->targetGiftPoints;
            album->maxPrize = gift->maxPrize;
            album->starsThreshold = gift->starsThreshold;
        }
    if (auto view = GetCollectiblesView())
        view->ShowOpenGift(std::move(gift));
}

// Leaves the model's states alone and passes the goods on to the screen. Null goods are what
// `OnPrizeClaimFailed` uses to report a refusal.
void CollectiblesController::OnPrizeClaimed(bool isAlbum, int /*albumId*/, int /*setId*/,
                                            std::shared_ptr<IMSGoodsList> goods, std::int64_t /*newBalance*/) {
    if (auto view = GetCollectiblesView())
        view->CollectPrize(isAlbum, std::move(goods));
}

void CollectiblesController::OnPrizeClaimFailed(bool isAlbum, int status) {
    engine::LogError("The {} prize claim was refused, status {}", isAlbum ? "album" : "set", status);
    if (auto view = GetCollectiblesView())
        view->CollectPrize(isAlbum, nullptr);
}

// Shows the pack without adding it to the album's list.
void CollectiblesController::AwardPack(int albumId, std::shared_ptr<CollectiblesPackModel> pack) {
    if (!_model->GetAlbum(albumId)) {
        engine::LogError("AwardPack --> album is null. this should not happen");
        return;
    }
    if (auto host = Host())
        host->ShowPackAwardedView(albumId, std::move(pack));
}

void CollectiblesController::CheckForIMSContent(const AlbumPtr& album, bool isSet) {
    if (!album)
        return;
    auto host = Host();
    if (!isSet && (album->state == CollectiblesAlbumModel::STATE_COMPLETED ||
                   album->state == CollectiblesAlbumModel::STATE_AWARDED)) {
        if (host)
            host->RequestAlbumCompletionData(album->id);
        _executeCompleteAlbumEvent = true;
    } else if (isSet && !album->CompletedSetsList.empty()) {
        // The exchange hands over the completed ids and leaves the list empty, so the same sets
        // are not asked for again at the next check.
        if (host)
            host->RequestAlbumSetCompletionData(std::exchange(album->CompletedSetsList, {}), album->id);
        _executeCompleteAlbumSetEvent = true;
    }
}

// The flags are cleared before the host is called, so a second call finds nothing pending. With
// both raised, 30 is fired and the set flag is dropped, not kept for later. The numbers must match
// `ALBUM_COMPLETION_EVENT` (30) and `ALBUM_SET_COMPLETION_EVENT` (29).
void CollectiblesController::ExecuteImsEvents() {
    auto host = Host();
    if (_executeCompleteAlbumEvent) {
        _executeCompleteAlbumEvent = false;
        _executeCompleteAlbumSetEvent = false;
        if (host)
            host->TriggerImsEvent(30);
    } else if (_executeCompleteAlbumSetEvent) {
        _executeCompleteAlbumSetEvent = false;
        if (host)
            host->TriggerImsEvent(29);
    }
}

} // namespace zuviva
