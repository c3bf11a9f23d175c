/*
 * Connects the albums to the rest of the game: it sends the album commands, merges arriving album
 * lists into the held albums, and drives the popups, counters and prize effects. OnCreated must
 * run before the rest, since the other methods use the inner controller without a check. A list
 * passes through OnServerResponse, which merges it, asks for the current album's data and then
 * releases whichever lobby or level-up wait is pending. Those waits and the list handler share a
 * count of applied lists, a flag for a list nobody waited for, and two completion sources, so the
 * order in which these change matters.
 */
#include "features/albums/controllers/BgCollectiblesController.h"

#include "comms/codec/MMessage.h"
#include "comms/codec/MessageWriteExtension.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/text/TextModel.h"
#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/store/StoreController.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/models/AlbumConfig.h"
#include "features/albums/packs/PackCounters.h"
#include "features/albums/popups/PackBoardView.h"
#include "features/albums/views/CollectiblesView.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "lobby/findgame/FindGamePopup.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/levels/LevelUpController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"
#include "ui/views/BgViewFactory.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
const TemplateRef kPackBoard = "features/albums/popups/pack_board";

namespace MW = MessageWriteExtension;

namespace {

constexpr engine::Seconds PRIZE_FLIGHT_DELAY{0.6};
// Counted from the start of the flight, so CollectRewards ends about 4.6 seconds after the header
// begins to slide, when the header's own 4 seconds are over.
constexpr engine::Seconds PRIZE_SHOW_TIME{4};
constexpr float MINI_HEADER_SECONDS = 4;
constexpr float PACK_BOARD_SCALE = 2.0f / 3.0f;
/// More copies of one pack than a player could be given at once: a larger count is a damaged good, not a gift.
constexpr int MAX_ADDED_PACK_COPIES = 1000;

// The items become the command's parameters in the order given, so the order in each caller's
// braces is the order in the message.
MMessage Message(std::string_view code, std::initializer_list<int> items) {
    MMessage message{std::string(code)};
    for (const int item : items)
        MW::Add(message.Params(), item);
    return message;
}

} // namespace

// Null while the application has no controllers, so callers must check the result.
std::shared_ptr<BgCollectiblesController> BgCollectiblesController::Current() {
    return Bg::HasC() ? Bg::C().Find<BgCollectiblesController>() : nullptr;
}

void BgCollectiblesController::OnCreated() {
    _controller = engine::Object::Create<CollectiblesController>(
        std::static_pointer_cast<BgCollectiblesController>(SharedFromThis()));
}

void BgCollectiblesController::Initialize() {
    Bg::C().levelUp->OnLevelUp.Subscribe(*this, [this](const LevelUpData& data) { HandleLevelUp(data); });
    const engine::Ref<BgCollectiblesController> self(
        std::static_pointer_cast<BgCollectiblesController>(SharedFromThis()));
    // The level is handed over as a function, not as a value, so it need not be read at this
    // point.
    Bg::C().levelUp->AddDataWait({.minLevel = AlbumMinLevel, .wait = [self] { return self->WaitForLevelUpData(); }});
    Bg::C().lobby->AddDataWait({.wait = [self] { return self->WaitForDataFetch(); }});
    // Without a game there is no subscription, and the empty token tells Dispose that there is
    // nothing to undo.
    if (Bg::C().game)
        _gameEndedSubscription = Bg::C().game->GameEnded.Subscribe(*this, [this] { OnGameEnded(); });
}

void BgCollectiblesController::OnTimeStateChange(bool running) {
    // Only an album on top closes: one under another popup, such as the store opened from it, stays.
    if (!running && Bg::HasC() && Bg::C().popups && HasCollectibles(nullptr))
        CloseView();
}

void BgCollectiblesController::OnGameEnded() {
    // The packs of the match's result join the current album, which is then asked for again.
    if (!_packsWon.empty()) {
        IMSGoodsList goods;
        goods.Packs = _packsWon;
        AddPacks(goods);
    }
    // Comes last so that the counters are read after the match's packs have been added.
    UpdateDisplayedNumberOfPacksByCurrentAlbum();
}

void BgCollectiblesController::Dispose() {
    // The exchange empties the token as it is used, so a second call does nothing.
    if (Bg::HasC() && Bg::C().game && _gameEndedSubscription)
        Bg::C().game->GameEnded.Unsubscribe(*std::exchange(_gameEndedSubscription, std::nullopt));
}

// False when no send hook is set; otherwise the hook's own answer.
bool BgCollectiblesController::Send(const MMessage& message) const {
    return _hooks.send && _hooks.send(message);
}

// Outside a login the command is dropped and false returned; it is not kept for later.
bool BgCollectiblesController::SendLoggedIn(const MMessage& message) const {
    if (!Bg::M().player->userLoggedIn)
        return false;
    return Send(message);
}

void BgCollectiblesController::OnServerResponse(std::vector<AlbumPtr> albums) {
    // The merge comes first because the current album below is looked up by the controller, and
    // should be found among the albums of the new list.
    AddAlbumModels(albums);
    _controller->MarkAlbumListReceived();
    if (const auto current = _controller->GetCurrentAlbum(false)) {
        SendGetAlbumDataCommand(current->id);
        // Runs on the next "A2" reply whichever album it carries: the message is ignored and the
        // counters are read from the current album at that time.
        Bg::C().commander().OnNextExecution(
            "A2", [self = engine::Ref<BgCollectiblesController>(
                       std::static_pointer_cast<BgCollectiblesController>(SharedFromThis()))](const MMessage&) {
                if (self)
                    self->UpdateDisplayedNumberOfPacksByCurrentAlbum();
            });
    }
    // Raised before the waits are released, because WaitForLevelUpData compares this count with
    // the one noted at the level-up. With one list applied at login the note is 1, and only the
    // list that makes it 2 satisfies the wait.
    ++_listsApplied;
    if (_fetchAlbumDataFromServer)
        _fetchAlbumDataFromServer->SetResult();
    else
        _listArrivedUnwaited = true;
    // The member is emptied before the result is set, so code resumed by the result finds no
    // finished source there, and a later wait makes a new one.
    if (auto waiting = std::exchange(_levelUpList, std::nullopt))
        waiting->SetResult();
    onAlbumsChanged.Raise();
}

// Brings the held albums in line with a list. Known albums are updated field by field in the same
// object, so pointers held elsewhere stay good and the packs already loaded are not touched. Held
// albums 1 and 2 with a list of 2 and 3 end as 2, updated, and 3, added; 1 is dropped.
void BgCollectiblesController::AddAlbumModels(const std::vector<AlbumPtr>& albums) {
    auto& held = _controller->collectiblesModel()->albums;
    for (const auto& album : albums) {
        if (!album)
            continue;
        const auto known = _controller->GetAlbum(album->id);
        if (!known) {
            held.push_back(album);
            continue;
        }
        known->startDate = album->startDate;
        known->endDate = album->endDate;
        known->previewDate = album->previewDate;
        known->postViewDate = album->postViewDate;
        known->albumName = album->albumName;
        known->state = album->state;
        known->clientDisplayOrder = album->clientDisplayOrder;
        known->clientAsset = album->clientAsset;
        known->numberOfPacks = album->numberOfPacks;
        known->assetBundlePath = album->assetBundlePath;
        known->iconPath = album->iconPath;
        known->albumUnlockDynamicImagePath = album->albumUnlockDynamicImagePath;
    }
    // An album missing from the list is removed, so an empty list clears them all. Null entries in
    // the list match nothing.
    std::erase_if(held, [&](const AlbumPtr& album) {
        return std::ranges::none_of(albums, [&](const AlbumPtr& listed) { return listed && listed->id == album->id; });
    });
}

void BgCollectiblesController::SetAlbumModel(AlbumPtr album) {
    // Stored before the event is raised, so that listeners already find the new album.
    Bg::M().Get<HeldAlbum>()->album = std::move(album);
    onAlbumsChanged.Raise();
}

// The list is requested whatever the login state, while the album's own data goes through the
// logged-in check and is skipped when no album is held.
void BgCollectiblesController::UpdateAlbums() {
    Send(MMessage("A1"));
    if (const auto album = _controller->albumModel())
        SendGetAlbumDataCommand(album->id);
}

void BgCollectiblesController::UpdatePacksOnTables() {
    Send(MMessage("A6"));
}

engine::Task<> BgCollectiblesController::WaitForDataFetch() {
    // A list that came before the wait began ends it at once, or every login would stall for the time-out.
    if (std::exchange(_listArrivedUnwaited, false))
        co_return;
    // From here until the reset below, an arriving list completes this source instead of setting
    // the unwaited flag.
    _fetchAlbumDataFromServer.emplace();
    auto wait = _fetchAlbumDataFromServer->GetTask();
    co_await Bg::C().lobby->WaitForDataReceived(std::move(wait));
    // Without the reset, a later list would go to this finished wait instead of being noted for
    // the next one.
    _fetchAlbumDataFromServer.reset();
}

// Ends at once when no level-up has unlocked the albums, or when a list has been applied since
// that level-up. The source stays in place after the wait; the next list to arrive empties it.
engine::Task<> BgCollectiblesController::WaitForLevelUpData() {
    // Only the list asked for at the level-up will do: the login's came before the albums opened to the player.
    if (!_levelUpListAfter || _listsApplied > *_levelUpListAfter)
        co_return;
    if (!_levelUpList)
        _levelUpList.emplace();
    auto wait = _levelUpList->GetTask();
    co_await Bg::C().lobby->WaitForDataReceived(std::move(wait));
}

void BgCollectiblesController::HandleLevelUp(const LevelUpData& levelUp) {
    const bool unlocked = LevelUpController::IsFeatureUnlocked(AlbumMinLevel(), levelUp);
    if (unlocked) {
        Bg::M().levelUp->isNewContentUnlocked = true;
        Bg::M().levelUp->unlockedContentType = "AL";
        // Noted before the request below, so that the list it brings counts as newer than the
        // level-up.
        _levelUpListAfter = _listsApplied;
    }
    // The albums and the tables' packs that the new level opens are asked for at once, so that they are in by the
    // match's end, whatever the login's list held.
    if (unlocked || _controller->collectiblesModel()->albums.empty()) {
        // A level-up that unlocks nothing still asks when no albums are held, but leaves the
        // level-up note as it was.
        UpdateAlbums();
        UpdatePacksOnTables();
    }
}

// Adds one separate model per copy to the given packs. A quantity of 3 adds three, and 0 or less
// counts as one; 1000 is still accepted, 1001 is not. The goods must hold no null pack, as each is
// read without a check.
void AppendPackCopies(const IMSGoodsList& goods, std::vector<CollectiblesAlbumModel::PackPtr>& packs) {
    for (const auto& pack : goods.Packs) {
        // One pack model is made per copy, so a count from outside is bounded before any is; the album asked for
        // after an addition brings the server's own count in any case.
        if (pack->Quantity() > MAX_ADDED_PACK_COPIES) {
            engine::LogError("A good of {} packs is more than the {} an album takes at once; it is left out",
                             pack->Quantity(), MAX_ADDED_PACK_COPIES);
            continue;
        }
        for (int copy = 0; copy < std::max(pack->Quantity(), 1); ++copy)
            packs.push_back(std::make_shared<CollectiblesPackModel>(*pack));
    }
}

void BgCollectiblesController::AddPacks(const IMSGoodsList& goods) {
    const auto album = _controller->albumModel();
    if (!album) {
        engine::LogWarning("Received Packs but album model is null");
        return;
    }
    // Works on a copy of the list, which is set back whole; listeners are told only after that, so
    // they count the new packs.
    auto packs = album->packs();
    AppendPackCopies(goods, packs);
    album->SetPacks(std::move(packs));
    album->CallOnPacksAmountChanged();
    SendGetAlbumDataCommand(album->id);
}

// The first rule that covers both table and bet wins, so the order of the rules matters. Both bet
// limits are inclusive: with limits 100 and 500, a bet of 500 matches and 501 does not. A -1
// stands for every table only as the first entry, and an empty table list covers none. Below the
// albums' level there is no rule at all.
std::optional<CollectiblesConfigModel> BgCollectiblesController::ResolveTableCollectibles(int tableId,
                                                                                          std::int64_t bet) const {
    if (Bg::M().player->level() < AlbumMinLevel())
        return std::nullopt;
    for (const auto& rule : _controller->collectiblesModel()->lobbyConfigs()) {
        const bool covers =
            !rule.tableList.empty() &&
            (rule.tableList.front() == -1 || std::ranges::find(rule.tableList, tableId) != rule.tableList.end());
        if (covers && rule.minBet <= bet && bet <= rule.maxBet)
            return rule;
    }
    return std::nullopt;
}

void BgCollectiblesController::UpdateDisplayedNumberOfPacksByCurrentAlbum() {
    const auto album = _controller->GetCurrentAlbum(false);
    const auto counters = PackCounters::Current();
    // With no current album the counters keep their last numbers; they are not set to zero.
    if (!album || !counters)
        return;
    counters->SetRegular(album->regularPacksCount());
    counters->SetJokers(album->jokerPacksCount());
}

void BgCollectiblesController::SendGetAlbumDataCommand(int albumId) {
    SendLoggedIn(Message("A2", {albumId}));
}

void BgCollectiblesController::SendOpenPackCommand(int albumId, int packId) {
    SendLoggedIn(Message("A3", {albumId, packId}));
}

void BgCollectiblesController::SendUseJokerPackCommand(int albumId, int setId, int cardId, int packId) {
    SendLoggedIn(Message("A9", {albumId, setId, cardId, packId}));
}

void BgCollectiblesController::SendOpenGiftCommand(int albumId) {
    SendLoggedIn(Message("A5", {albumId}));
}

// Album and set claims share one command: the award type comes first and tells them apart,
// followed by the ids as one composite parameter, here the album alone.
void BgCollectiblesController::SendClaimAlbumGoodsCommand(int albumId) {
    MMessage message("B4");
    MW::Add(message.Params(), static_cast<int>(ALBUM_COMPLETE_AWARD));
    const std::vector<int> ids{albumId};
    MW::AddComp(message.Params(), std::span<const int>(ids));
    Send(message);
}

void BgCollectiblesController::SendClaimSetGoodsCommand(int albumId, int setId) {
    MMessage message("B4");
    MW::Add(message.Params(), static_cast<int>(ALBUM_SET_COMPLETE_AWARD));
    // The album comes before the set.
    const std::vector<int> ids{albumId, setId};
    MW::AddComp(message.Params(), std::span<const int>(ids));
    Send(message);
}

void BgCollectiblesController::SendGetReactivationAlbumsCommand(int albumId) {
    Send(Message("A7", {albumId}));
}

void BgCollectiblesController::ReactivateAlbum(int oldAlbumId, int newAlbumId) {
    Send(Message("A8", {oldAlbumId, newAlbumId}));
}

// Plays the prize's flight into the header, and does nothing without goods, effects or a header.
// It changes only what is displayed, not the player's balance.
engine::Task<> BgCollectiblesController::CollectRewards(std::shared_ptr<const IMSGoodsList> goods,
                                                        engine::Ref<engine::Node> parent) {
    if (!goods || !Bg::C().cometEffects)
        co_return;
    auto header = Bg::C().cometEffects->MiniHeader();
    if (!header)
        co_return;
    // The player's balance must already include the prize: with 1500 held and a prize of 500, the
    // display starts from 1000 while the prize is still to fly.
    std::ignore = Bg::V().UpdateCoinsBalanceView(Bg::M().player->balance() - goods->CoinsValue());
    header->SlideInAndOut(MINI_HEADER_SECONDS);
    co_await engine::Delay(PRIZE_FLIGHT_DELAY);
    // The flight is started but not awaited; the fixed delay below gives it time to be seen.
    if (Bg::C().FlyGoodsToPlace)
        std::ignore = Bg::C().FlyGoodsToPlace->FlyGoodsFromParent(goods, parent, false);
    co_await engine::Delay(PRIZE_SHOW_TIME);
}

void BgCollectiblesController::OpenCollectiblesView(std::shared_ptr<CollectiblesAlbumModel> album) {
    std::ignore = OpenCollectiblesViewTask(std::move(album));
}

// The popup manager must exist, as it is used without a check. The held-back events run even when
// no album popup was active.
void BgCollectiblesController::CloseView() {
    if (auto popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>())
        std::ignore = Bg::C().popups->ClosePopUp(engine::Ref<engine::Component>(popup));
    _controller->ExecuteImsEvents();
}

// Looks among the queued popups first, then at the active one, so a view still waiting its turn is
// found too. Gives an empty reference when neither has it.
engine::Ref<CollectiblesView> BgCollectiblesController::GetCollectiblesView() const {
    if (!Bg::HasC() || !Bg::C().popups)
        return {};
    engine::Ref<BgCollectiblesView> popup = Bg::C().popups->GetPopupInQueue<BgCollectiblesView>();
    if (!popup)
        popup = Bg::C().popups->TryGetActivePopup(ALBUM_POPUP).As<BgCollectiblesView>();
    return popup ? popup->collectiblesView() : engine::Ref<CollectiblesView>{};
}

void BgCollectiblesController::SetLocalizedText(std::string_view key, engine::Ref<engine::ui::Text> text) {
    const std::string localised = Bg::M().text->GetText(key);
    // A key without a text leaves the label as it stands rather than blanking it.
    if (localised.empty() || !text)
        return;
    text->SetText(localised);
}

std::string BgCollectiblesController::GetLocalizedText(std::string_view key, const std::vector<std::string>& tokens) {
    std::vector<TextModel::Token> values(tokens.begin(), tokens.end());
    return Bg::M().text->GetText(key, values);
}

void BgCollectiblesController::ShowPackAwardedView(int /*albumId*/, std::shared_ptr<CollectiblesPackModel> pack) {
    // Raised before the board is built, since the pack is moved into the board further down;
    // listeners therefore hear of the pack even if the board cannot be shown.
    onPackAwarded.Raise(pack);
    if (Bg::C().audio)
        Bg::C().audio->PlaySoundNamed("In_Game_Pack_Received");
    try {
        auto board = kPackBoard.Instantiate<PackBoardView>(Bg::V().PopupsLayer);
        if (!board)
            throw std::runtime_error("its template has no board");
        board->SetModel(std::move(pack));
        const auto node = board->GetNode();
        node->SetLocalPosition({0, 0, 0});
        node->SetLocalScale(glm::vec3(PACK_BOARD_SCALE, PACK_BOARD_SCALE, 1));
        board->ShowAnimation();
    } catch (const std::exception& error) {
        // A failed board is reported and goes no further, so it does not interrupt the caller.
        Bg::ReportError(std::string("The won pack could not be shown: ") + error.what());
    }
}

bool BgCollectiblesController::HasPOCashier() const {
    return Bg::C().ims && Bg::C().ims->GetTopBannerIZone() != nullptr;
}

void BgCollectiblesController::OpenPOCashier() {
    // Over the album, which stays behind it: queued after the album, the store would wait for the album to close.
    if (Bg::C().store)
        std::ignore = Bg::C().store->DisplayCashier(PopupDisplayMode::ShowAndKeep);
}

void BgCollectiblesController::ShowErrorMessage(std::string description) {
    // With no album view, queued or active, the message is dropped.
    if (auto view = GetCollectiblesView())
        view->ShowMessage(description);
}

void BgCollectiblesController::RequestAlbumCompletionData(int albumId) {
    if (Bg::C().ims)
        std::ignore = Bg::C().ims->RequestEventData(EventDataRequestId{ALBUM_COMPLETION_EVENT}, {},
                                                    engine::Json::Member{"cAId", albumId});
}

void BgCollectiblesController::RequestAlbumSetCompletionData(std::vector<int> setIds, int albumId) {
    if (Bg::C().ims)
        std::ignore = Bg::C().ims->RequestEventData(EventDataRequestId{ALBUM_SET_COMPLETION_EVENT}, {}, {},
                                                    {{"aSIds", std::move(setIds)}, {"cAId", std::int64_t{albumId}}});
}

void BgCollectiblesController::TriggerImsEvent(int trigger) {
    if (Bg::C().ims)
        Bg::C().ims->TriggerEvent(trigger, false);
}

void BgCollectiblesController::OnGoodsReceived(AwardType awardType, const ClaimGoodsCommandData& data) {
    // Claims of other award types pass through here too and are left alone.
    if (awardType != ALBUM_COMPLETE_AWARD && awardType != ALBUM_SET_COMPLETE_AWARD)
        return;
    // The first argument tells a whole album's prize, true, from a set's, false.
    _controller->OnPrizeClaimed(awardType == ALBUM_COMPLETE_AWARD, data.ID1, data.ID2, data.Goods, data.NewBalance);
}

void BgCollectiblesController::OnGoodsClaimFailed(AwardType awardType, const ClaimGoodsCommandData& refusal) {
    if (awardType != ALBUM_COMPLETE_AWARD && awardType != ALBUM_SET_COMPLETE_AWARD)
        return;
    _controller->OnPrizeClaimFailed(awardType == ALBUM_COMPLETE_AWARD, refusal.Status);
}

} // namespace zuviva
