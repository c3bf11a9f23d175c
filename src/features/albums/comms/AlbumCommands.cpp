/*
 * Carries out the album replies of the server: the album_messages readers decode a message, and
 * the result goes to the album host, its controller or, for a gift, also to the player's balance
 * and goods. A command's Execute takes the commander's lock, locks its reference to the host and
 * calls Dispatch, which picks the reply function at compile time from the second character of the
 * code. The reply functions keep no state of their own. AlbumDataReceived gives other code one
 * shared event to learn of an updated album.
 */
#include "features/albums/comms/AlbumCommands.h"

#include "common/frame/Ticker.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "economy/goods/GoodsController.h"
#include "engine/log/Log.h"
#include "features/albums/comms/AlbumMessages.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/gifts/GiftViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "lobby/LobbyController.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <fmt/format.h>

namespace zuviva {
namespace Read = MessageReadExtensions;

namespace {

// The reader builds new album objects on each call and returns an empty list when item 0 is no
// block, so the host is called in either case.
void ListReply(BgCollectiblesController& host, const MMessage& message) {
    host.OnServerResponse(album_messages::ReadAlbumList(message));
}

void DataReply(BgCollectiblesController& host, const MMessage& message) {
    const auto& model = host.controller()->collectiblesModel();
    // Null comes back for an album that is not applicable, and then neither the host nor the
    // listeners hear of it. Otherwise the host gets the album before the event is raised, so a
    // listener finds it already set.
    if (auto album = album_messages::ApplyAlbumData(message, model->albums)) {
        host.SetAlbumModel(album);
        AlbumDataReceived().Raise(album);
    }
}

void LobbyConfigReply(BgCollectiblesController& host, const MMessage& message) {
    host.controller()->collectiblesModel()->SetLobbyConfigs(album_messages::ReadLobbyConfigs(message));
    host.onAlbumsChanged.Raise();
    // The tables show the packs they now award.
    if (Bg::C().lobby)
        Bg::C().lobby->RefreshTables();
}

void OpenPackReply(BgCollectiblesController& host, const MMessage& message) {
    host.controller()->OnPackOpened(album_messages::ReadOpenPack(message));
}

void AwardPackReply(BgCollectiblesController& host, const MMessage& message) {
    auto pack = album_messages::ReadAwardedPack(message, Bg::M().player->user_id());
    if (!pack)
        return;
    // The award is shown a frame later, once the queue has moved on.
    Mono::OnEnterFrame(1, [controller = engine::Ref<CollectiblesController>(host.controller()), pack] {
        // The callback runs after this function has returned, so the reference is tested again at
        // that point.
        if (controller)
            controller->AwardPack(pack->AlbumId, pack);
    });
}

void GiftReply(BgCollectiblesController& host, const MMessage& message) {
    auto gift = album_messages::ReadGift(message);
    if (gift && gift->receivedGoods) {
        auto& root = Bg::C();
        // Held before the balance moves, so that no counter counts the coins before they fly.
        if (const auto view = host.GetCollectiblesView(); view && view->giftView())
            view->giftView()->HoldPrizeCoins(gift->receivedGoods->CoinsValue());
        // The gift's coins are added to the balance the client holds now: 1,000 with a gift of 250
        // becomes 1,250.
        if (root.profile)
            root.profile->UpdateBalance(Bg::M().player->balance() + gift->receivedGoods->CoinsValue());
        if (root.goods)
            root.goods->UpdateGoods(gift->receivedGoods);
    }
    // Also reached with a null gift, when the server refused, so OnGiftOpened has to cope with
    // null. The move stands last because the steps above still read the gift.
    host.controller()->OnGiftOpened(std::move(gift));
}

void JokerReply(BgCollectiblesController& host, const MMessage& message) {
    auto joker = album_messages::ReadUsedJoker(message);
    if (joker.status != 0)
        Bg::ReportError("CollectiblesUseJokerCommand --> " + std::string(joker.statusMessage()));
    // A refusal is reported and still passed on, with its status set and cardId 0.
    host.controller()->OnJokerUsed(std::move(joker));
}

void ReactivationOffersReply(BgCollectiblesController& host, const MMessage& message) {
    const auto& controller = *host.controller();
    const int albumId = Read::TryGetInt(message, 1);
    const auto album = controller.GetAlbum(albumId);
    // For an album the controller does not know, the reader gets null and leaves minDaysDelta at
    // the largest int.
    auto offer = album_messages::ReadReactivationOffer(message, album.get());
    if (offer.status != 0 || offer.candidates.empty())
        return;
    const auto& model = controller.collectiblesModel();
    model->reactivatedAlbumsMinEndDate = offer.minEndDate;
    model->reactivatedAlbumsMinDaysDelta = offer.minDaysDelta;
    model->SetReactivatedAlbums(offer.candidates);
    // The candidates are moved away only here, after the model has been given them.
    host.ShowReactivationPopup(album, std::move(offer.candidates));
}

void ReactivationReply(BgCollectiblesController& host, const MMessage& message) {
    const auto result = album_messages::ReadReactivation(message);
    if (result.status != 0) {
        engine::LogError("ALBUM REACTIVATION ERROR - {}: {}", result.status,
                         album_messages::ReactivationStatusText(result.status));
        host.onReactivationRefused.Raise();
        return;
    }
    // Two albums are involved: the reactivating one is marked if it is known, and the host is then
    // told the id of the reactivated one.
    if (const auto album = host.controller()->GetAlbum(result.reactivatingAlbumId))
        album->state = CollectiblesAlbumModel::STATE_REACTIVATED;
    std::ignore = host.OnAlbumReactivation(result.reactivatedAlbumId);
}

} // namespace

engine::Event<AlbumPtr>& AlbumDataReceived() {
    // Built on the first call and shared by all callers, so a listener may subscribe before any
    // command exists.
    static engine::Event<AlbumPtr> received;
    return received;
}

namespace {

template <char First, char Second>
void Dispatch(BgCollectiblesController& host, const MMessage& message) {
    // Only the second character decides. The last branch takes whatever is left, so a new code
    // needs its own branch above it or its message would be read as a spent joker.
    if constexpr (Second == '1')
        ListReply(host, message);
    else if constexpr (Second == '2')
        DataReply(host, message);
    else if constexpr (Second == '3')
        OpenPackReply(host, message);
    else if constexpr (Second == '4')
        AwardPackReply(host, message);
    else if constexpr (Second == '5')
        GiftReply(host, message);
    else if constexpr (Second == '6')
        LobbyConfigReply(host, message);
    else if constexpr (Second == '7')
        ReactivationOffersReply(host, message);
    else if constexpr (Second == '8')
        ReactivationReply(host, message);
    else
        JokerReply(host, message);
}

} // namespace

template <char First, char Second>
void AlbumCommand<First, Second>::Execute(const MMessage& message) {
    // Declared before the host reference, so the lock is released last. The cast is to a reference
    // and throws std::bad_cast if the manager is not a BgCommander.
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    auto host = _host.Lock();
    if (!host)
        return;
    Dispatch<First, Second>(*host, message);
}

// Execute is defined in this source file, so each code must be instantiated here for other sources
// to link against it.
template class AlbumCommand<'A', '1'>;
template class AlbumCommand<'A', '2'>;
template class AlbumCommand<'A', '3'>;
template class AlbumCommand<'A', '4'>;
template class AlbumCommand<'A', '5'>;
template class AlbumCommand<'A', '6'>;
template class AlbumCommand<'A', '7'>;
template class AlbumCommand<'A', '8'>;
template class AlbumCommand<'A', '9'>;

void RegisterAlbumCommands(BgCommander& commander, engine::Ref<BgCollectiblesController> host) {
    commander.Create<GetCollectiblesAlbumListCommand>(false, {}, host);
    commander.Create<GetCollectiblesAlbumDataCommand>(false, {}, host);
    commander.Create<CollectiblesOpenPackCommand>(false, {}, host);
    commander.Create<CollectiblesAwardPackCommand>(false, {}, host);
    commander.Create<CollectiblesOpenGiftCommand>(false, {}, host);
    commander.Create<GetCollectiblesLobbyConfigCommand>(false, {}, host);
    commander.Create<GetReactivationAlbumsDataCommand>(false, {}, host);
    commander.Create<ReactivateAlbumCommand>(false, {}, host);
    commander.Create<CollectiblesUseJokerCommand>(false, {}, host);
}

} // namespace zuviva
