/*
 * Connects the albums to the rest of the app. RegisterAlbums fills the app's registries with the
 * names that content and logs use, while InstallAlbums builds the running parts on a root
 * controller. The host made there is the centre: goods, tables, the lobby, match results and
 * in-app messages all reach it through callbacks set here. These callbacks outlive the install
 * call and hold references that can become empty, so they test the host before they use it. Pack
 * counts shown on buttons and badges live in one shared counter object, which is set from the
 * current album.
 */
#include "features/albums/InstallAlbums.h"

#include "assets/InstallAssets.h"
#include "assets/bundles/AssetBundleController.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInit.h"
#include "core/config/ConfigController.h"
#include "core/log/AppLog.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/GoodsItem.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "features/albums/comms/AlbumCommands.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/gifts/GiftViews.h"
#include "features/albums/jokers/JokerViews.h"
#include "features/albums/models/AlbumConfig.h"
#include "features/albums/packs/PackCounters.h"
#include "features/albums/packs/PacksFlight.h"
#include "features/albums/packs/PacksHeader.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/packs/ResultsPacks.h"
#include "features/albums/packs/TablePacksView.h"
#include "features/albums/popups/NewContent.h"
#include "features/albums/popups/PackBoardView.h"
#include "features/albums/popups/ReactivationViews.h"
#include "features/albums/trophies/TrophyViews.h"
#include "features/albums/tutorial/CollectiblesFtue.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/AlbumPanels.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/albums/views/FooterButtons.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "lobby/screen/LobbyTableView.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "services/account/AccountPopups.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/MatchAddOns.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"

#include <stdexcept>

#include <fmt/format.h>

namespace zuviva {
namespace {

/// The album's art through the bundle cache, as a task.
engine::Task<std::shared_ptr<FeatureSkin>> LoadAlbumBundle(std::shared_ptr<AssetBundleController> bundles,
                                                           std::string address) {
    // Either callback completes the same task: success with the skin, failure with null. A caller
    // therefore sees a failed load as a null skin and not as an exception. The parameters are
    // taken by value because the coroutine needs them after its caller has moved on.
    engine::TaskCompletionSource<std::shared_ptr<FeatureSkin>> loaded;
    bundles->GetAllAssets(
        address, false, [loaded](std::shared_ptr<FeatureSkin> skin) mutable { loaded.SetResult(std::move(skin)); },
        [loaded](const std::string&) mutable { loaded.SetResult(nullptr); });
    co_return co_await loaded.GetTask();
}

/// The album's screens that in-app messages open.
enum class AlbumScreen { Album, Info, Gift, PacksInventory, JokerInventory };

/// Opens the album on one of its screens, for the in-app messages; fails when it cannot open.
engine::Task<> OpenAlbumScreen(engine::Ref<BgCollectiblesController> host, AlbumScreen screen) {
    // The exception travels in the task, so it reaches whoever awaits it or catches on the promise
    // made from it. The check is made when the screen is about to open, since a queued message may
    // run long after it arrived.
    if (!host || !host->ShouldShowAlbum())
        throw std::runtime_error("not in lobby or collectibles state");
    // The album and its info page are popups that the host makes itself; the other three are
    // states of the album view, opened through the host's controller.
    switch (screen) {
    case AlbumScreen::Album:
        co_await host->CreateAndShowAlbumPopup(std::nullopt);
        break;
    case AlbumScreen::Info:
        co_await host->CreateCollectiblesInfoPopup();
        break;
    case AlbumScreen::Gift:
        co_await host->controller()->OpenAlbum(CollectiblesViewState::Gift);
        break;
    case AlbumScreen::PacksInventory:
        co_await host->controller()->OpenAlbum(CollectiblesViewState::PacksInventory);
        break;
    case AlbumScreen::JokerInventory:
        co_await host->controller()->OpenAlbum(CollectiblesViewState::JokerInventory);
        break;
    }
}

/// The albums' part in the match: the packs that its result won, which the results show and the album takes.
class AlbumMatchAddOn final : public IMatchMessageReader, public IMatchScreenAddOn {
public:
    explicit AlbumMatchAddOn(engine::Ref<BgCollectiblesController> host) : _host(std::move(host)) {}

    // Stores the packs on the host, where ResultsPrizes finds them later, so a result has to be
    // read before its prizes are asked for.
    void ReadMatchResult(const MatchResult& result) override {
        auto host = _host.Lock();
        if (!host)
            return;
        // The packs of the last match never show again: a result without packs clears them. Packs that cannot be
        // read cost the player their pictures only, not the results.
        host->SetPacksWon({});
        // Only a MessageReadError is swallowed here. The packs were cleared just before, so after
        // such an error the results show no packs instead of those of an earlier match.
        try {
            host->SetPacksWon(ReadPacksWon(result.players));
        } catch (const MessageReadError& error) {
            Bg::ReportError(fmt::format("The packs won could not be read: {}", error.what()));
        }
    }
    // Without a host the row is empty, and the results go on without the albums' part.
    ResultsRow ResultsPrizes() override {
        auto host = _host.Lock();
        return host ? ShowPacksWon(host->PacksWon()) : ResultsRow{};
    }

private:
    engine::Ref<BgCollectiblesController> _host;
};
// Hands the announcement over as a plain component, the form in which DisplayPopup takes what its
// factory makes; ShowUnlockedContent casts it back to NewContent.
engine::Task<engine::Ref<engine::Component>> MakeAnnouncement(engine::Ref<NewContentController> announcements) {
    co_return engine::Ref<engine::Component>(co_await announcements->DisplayNewContentUnlocked());
}

/// The announcement of what the last level-up unlocked, and the album when the player chose to play it.
engine::Task<> ShowUnlockedContent(engine::Ref<NewContentController> announcements,
                                   engine::Ref<BgCollectiblesController> host) {
    auto& levelUp = *Bg::M().levelUp;
    // Returning here leaves isNewContentUnlocked set, so when newgameRequest holds the
    // announcement back, a later call can still show it.
    if (!levelUp.isNewContentUnlocked || levelUp.newgameRequest || !announcements)
        co_return;
    // Cleared before the first wait, so that a second lobby entry while the popup is open does not
    // announce the same content again. A popup that fails to show is not tried again either.
    levelUp.isNewContentUnlocked = false;
    levelUp.newgameRequest = false;
    engine::Ref<NewContent> popup;
    try {
        const auto shown = co_await Bg::C().popups->DisplayPopup(
            [announcements] { return MakeAnnouncement(announcements); }, PopupDisplayMode::ShowAndRemove);
        popup = shown.As<NewContent>();
    } catch (const engine::TaskCanceled&) {
        // Cancelling is a normal way to end and passes on without a report. Any other failure is
        // reported and then passed on as well, so the lobby step that awaits this task sees it
        // too.
        throw;
    } catch (const std::exception& error) {
        Bg::ReportError(error.what());
        throw;
    }
    // The order matters: the popup is tested before it is awaited, and the host only after the
    // wait, because it may have gone while the popup was open. A false result means that the
    // player did not choose the album.
    if (!popup || !co_await popup->WaitForCloseWithResult() || !host)
        co_return;
    co_await host->CreateAndShowAlbumPopup(std::nullopt);
    // Keeps the task running until the album is closed, so whoever awaits the announcement goes on
    // only then. When no album popup is active, the task ends at once.
    if (auto album = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>())
        co_await album->WaitForPopupClose({});
}

// The service's numbers of the decisions and actions that open the albums' screens, named in its logs.
namespace codes {
using Code = BgIMSConsts::NamedCode;
constexpr Code DECISION_OPEN_ALBUM{"DECISION_OPEN_ALBUM", 31};
constexpr Code DECISION_OPEN_ALBUM_INFO{"DECISION_OPEN_ALBUM_INFO", 32};
constexpr Code DECISION_OPEN_MINI_GAME_PICK_1{"DECISION_OPEN_MINI_GAME_PICK_1", 33};
constexpr Code DECISION_SHOW_JOKER_INVENTORY{"DECISION_SHOW_JOKER_INVENTORY", 38};
constexpr Code ACTION_OPEN_ALBUM{"ACTION_OPEN_ALBUM", 54};
constexpr Code ACTION_OPEN_ALBUM_INFO{"ACTION_OPEN_ALBUM_INFO", 55};
constexpr Code ACTION_OPEN_MINI_GAME_PICK_1{"ACTION_OPEN_MINI_GAME_PICK_1", 56};
constexpr Code ACTION_OPEN_INVENTORY{"ACTION_OPEN_INVENTORY", 60};
constexpr Code ACTION_OPEN_JOKER_INVENTORY{"ACTION_OPEN_JOKER_INVENTORY", 61};
// RegisterAlbums goes through this list to name the codes for the logs. A code added above has to
// be added here too, or it is handled without a name.
constexpr Code All[] = {DECISION_OPEN_ALBUM,           DECISION_OPEN_ALBUM_INFO, DECISION_OPEN_MINI_GAME_PICK_1,
                        DECISION_SHOW_JOKER_INVENTORY, ACTION_OPEN_ALBUM,        ACTION_OPEN_ALBUM_INFO,
                        ACTION_OPEN_MINI_GAME_PICK_1,  ACTION_OPEN_INVENTORY,    ACTION_OPEN_JOKER_INVENTORY};
} // namespace codes

/// The in-app messages that open the album: a decision waits its turn in the lobby's queue, an action opens at once
/// while an album runs.
void AddMessageHandlers(BgIMSHandler& messages, const engine::Ref<BgCollectiblesController>& host) {
    namespace C = codes;
    // Holds its own copy of the host reference, and the handlers below hold copies of this
    // function, since they run long after AddMessageHandlers has returned.
    const auto open = [host](AlbumScreen screen) { return engine::Promise<>(OpenAlbumScreen(host, screen)); };
    const std::pair<int, AlbumScreen> decisions[] = {{C::DECISION_OPEN_ALBUM, AlbumScreen::Album},
                                                     {C::DECISION_OPEN_ALBUM_INFO, AlbumScreen::Info},
                                                     {C::DECISION_OPEN_MINI_GAME_PICK_1, AlbumScreen::Gift},
                                                     {C::DECISION_SHOW_JOKER_INVENTORY, AlbumScreen::JokerInventory}};
    for (const auto& [code, screen] : decisions)
        messages.SetDecisionHandler(code, {.queued = true, .run = [open, screen] { return open(screen); }});
    // Actions reach five screens and decisions four: the packs inventory has an action code but no
    // decision code.
    const std::pair<int, AlbumScreen> actions[] = {{C::ACTION_OPEN_ALBUM, AlbumScreen::Album},
                                                   {C::ACTION_OPEN_ALBUM_INFO, AlbumScreen::Info},
                                                   {C::ACTION_OPEN_MINI_GAME_PICK_1, AlbumScreen::Gift},
                                                   {C::ACTION_OPEN_INVENTORY, AlbumScreen::PacksInventory},
                                                   {C::ACTION_OPEN_JOKER_INVENTORY, AlbumScreen::JokerInventory}};
    // An action is accepted only while the host lives and has a current album. Opening checks
    // ShouldShowAlbum on top of that, so an accepted action can still fail, and that failure ends
    // in the Catch below.
    for (const auto& [code, screen] : actions)
        messages.SetActionHandler(
            code, {.validate = [host] { return host && host->controller()->GetCurrentAlbum(false) != nullptr; },
                   .run =
                       [open, screen](IMSInteractionZonePtr, int) {
                           // The tap is answered at once; a screen that cannot open is reported.
                           open(screen).Catch([](std::exception_ptr error) { AppLog::ReportError(ErrorText(error)); });
                           // Resolved whether or not the screen opens, so the message is not held
                           // up by the album's loading or by its failure.
                           return engine::Promise<>::Resolved();
                       }});
}

/// The albums' host, the goods' hooks into it, its commands and its in-app messages.
void InstallAlbumHost(BgController& root) {
    // The same two event numbers are named again in RegisterAlbums as triggers. Here they get
    // their names as requests for event data.
    NameEventDataRequest(EventDataRequestId{ALBUM_SET_COMPLETION_EVENT}, "IMS_ALBUM_SET_COMPLETION_ID");
    NameEventDataRequest(EventDataRequestId{ALBUM_COMPLETION_EVENT}, "IMS_ALBUM_COMPLETION_ID");
    // The controller gets its ways to the outside as hooks: sending, the base of remote content
    // and the loading of bundles. The last one captures the bundle cache alone and not the root.
    const auto made = engine::Object::Create<BgCollectiblesController>(BgCollectiblesController::Hooks{
        .send = root.Sender(),
        .contentBase = RemoteContentBase,
        .loadBundle =
            [bundles = root.assetBundles](std::string address) { return LoadAlbumBundle(bundles, std::move(address)); },
    });
    const engine::Ref<BgCollectiblesController> host(made);
    // The inner controller is destroyed first, because it is reached through the host. Locking
    // turns the callback into a no-op when the host has already gone.
    root.Add(made, {.destroy = [host] {
                 if (auto live = host.Lock()) {
                     live->controller()->Destroy();
                     live->Destroy();
                 }
             }});
    root.goods->AddControllerToGoodsReceiversList(made);
    // The counts the albums' buttons and every pack badge show.
    const auto counters = root.Add(std::make_shared<PackCounters>());
    // The same object is added a second time under its interface, so badges that look for
    // IBadgeCounts and code that looks for PackCounters see the same numbers.
    root.Add<IBadgeCounts>(counters);
    // The goods flight flies the packs of a bundle as the albums do. A pack lands on the album screen's packs or
    // joker button while it shows, else on the albums' footer button while the lobby shows it, else on the packs
    // header, which opens for the flight; each landing shows on the counters as the current album counts it.
    if (root.FlyGoodsToPlace) {
        root.Add(AddPacksFlight(root.FlyGoodsToPlace));
        // The flight asks `position` where a pack should land and calls `landed` when it arrives.
        // Goods and counters are captured weakly, so the flight does not keep them alive.
        root.FlyGoodsToPlace->SetFlyTarget(
            GoodType::Packs, {.position = [host, goods = std::weak_ptr<GoodsController>(root.goods)](
                                              bool isJoker) -> std::optional<glm::vec2> {
                                  const auto view =
                                      host ? host->GetCollectiblesView() : engine::Ref<CollectiblesView>{};
                                  if (view && view->GetNode()->ActiveInHierarchy()) {
                                      // A joker without a joker button falls through to the packs
                                      // button: with no joker position and a packs position of
                                      // (100, 40), it lands at (100, 40). If that is missing as
                                      // well, the search goes on to the footer button.
                                      if (isJoker)
                                          if (auto joker = view->JokerButtonPosition())
                                              return joker;
                                      if (auto packs = view->PacksButtonPosition())
                                          return packs;
                                  }
                                  if (const auto button = FooterButton_Collectibles::ShownForPacks().Lock())
                                      return button->Position();
                                  // Last choice. Once the goods controller has gone there are no
                                  // comet effects to open the header with, so the answer is no
                                  // position at all.
                                  const auto held = goods.lock();
                                  const auto header = held ? OpenPacksHeaderForFlight(held->cometEffects) : nullptr;
                                  return header ? std::optional(glm::vec2(header->Position())) : std::nullopt;
                              },
                              .landed =
                                  [host, counters = std::weak_ptr<PackCounters>(counters)](bool isJoker) {
                                      // Asked for at landing and not at take-off, as the current
                                      // album may have changed during the flight. Without an album
                                      // the counters keep what they show.
                                      const auto album = host ? host->controller()->GetCurrentAlbum(false) : nullptr;
                                      if (!album) {
                                          engine::LogError("FlyGoodsToPlaceController -> No album model found");
                                          return;
                                      }
                                      const auto shown = counters.lock();
                                      if (!shown)
                                          return;
                                      // The counter is set to the album's own total instead of
                                      // being raised by one. If the album already holds 5 joker
                                      // packs when two of them land, both landings show 5, so
                                      // repeated or lost landings cannot make the count drift.
                                      if (isJoker)
                                          shown->SetJokers(album->jokerPacksCount());
                                      else
                                          shown->SetRegular(album->regularPacksCount());
                                  }});
    }
    // Packs go into the current album; boosters and a new album ask the server again for the tables that award
    // packs and for the album list.
    root.goods->SetGoodsKeeper(GoodsType::Pack, {.received = [host](const IMSGoodsList& goods) {
                                   if (host)
                                       host->AddPacks(goods);
                               }});
    // Shared by both booster hooks. The list of received boosters is ignored, because the tables
    // are asked for again as a whole.
    const auto updatePacksOnTables = [host] {
        if (host)
            host->UpdatePacksOnTables();
    };
    root.goods->SetGoodsKeeper(GoodsType::Booster,
                               {.received = [updatePacksOnTables](const IMSGoodsList&) { updatePacksOnTables(); },
                                .refresh = updatePacksOnTables});
    root.goods->SetGoodsKeeper(GoodsType::Album, {.refresh = [host] {
                                   if (host)
                                       host->UpdateAlbums();
                               }});
    // A static hook that can be called after the host has gone; it then answers that the table
    // awards nothing. Otherwise the answer depends on both the table's id and its bet.
    TablePacksView::resolveTable = [host](const TableModel& table) -> std::optional<CollectiblesConfigModel> {
        // Without a running album no table awards packs.
        if (!host || !host->controller()->GetCurrentAlbum(false))
            return std::nullopt;
        return host->ResolveTableCollectibles(table.id, table.bet);
    };
    LobbyTableView::SetMark("AlbumPacks", TablePacksView::MarkCard);
    // Each refresh of the lobby brings the displayed number of packs back in line with the current
    // album. A root without a lobby skips this.
    if (root.lobby)
        root.lobby->onLobbyRefreshed.Subscribe(*made, [host] {
            if (host)
                host->UpdateDisplayedNumberOfPacksByCurrentAlbum();
        });
    RegisterAlbumCommands(root.commander(), host);
    // One object plays both parts, so it is added twice, each time cast to the interface under
    // which the match is to use it. The first part stores the packs that were won, the second
    // shows them.
    auto match = std::make_shared<AlbumMatchAddOn>(host);
    root.game->AddOns().Add(std::static_pointer_cast<IMatchMessageReader>(match));
    root.game->AddOns().Add(std::static_pointer_cast<IMatchScreenAddOn>(match));
    // The message handlers are left out when there is no message service or when its handler is of
    // another type; the rest of the albums works without them.
    if (const auto handler = root.ims ? std::dynamic_pointer_cast<BgIMSHandler>(root.ims->imsHandler()) : nullptr)
        AddMessageHandlers(*handler, host);
}

} // namespace

// The config, goods and game of the root are used without a test and must exist before this is
// called. The lobby, the goods flight and the message service may be missing, and their hooks are
// then skipped. The host goes in before the announcements, which look it up on the root.
void InstallAlbums(BgController& root) {
    // Static, so that the callback below can use it without a capture after this function has
    // returned.
    static constexpr std::string_view MIN_LEVEL = "albumMinLevel";
    // The default comes from a fresh AlbumConfig, which keeps the key and the model's own starting
    // value in step.
    root.config->AddKey({.name = std::string(MIN_LEVEL), .defaultValue = AlbumConfig{}.albumMinLevel});
    BgInit::ConfigApplied().Subscribe(root, [](const ConfigValues& values) {
        // Values without a readable level leave the model as it is. The model is looked up when
        // the values arrive, not when the callback is set.
        if (const auto level = values.Level(MIN_LEVEL))
            Bg::M().Get<AlbumConfig>()->albumMinLevel = *level;
    });
    InstallAlbumHost(root);
    InstallAlbumAnnouncements(root);
}

void InstallAlbumAnnouncements(BgController& root) {
    const auto announcements = root.Add(engine::Object::Create<NewContentController>());
    // The step keeps only references. If no host was installed before this call, the unlocked
    // content is still announced, but the album does not open after it.
    if (root.lobby)
        root.lobby->AddEntryStep(LobbyEntryStage::Unlocks,
                                 [announcements = engine::Ref<NewContentController>(announcements),
                                  host = engine::Ref<BgCollectiblesController>(root.Find<BgCollectiblesController>())](
                                     LobbyEntry) { return ShowUnlockedContent(announcements, host); });
    const auto trophies = root.Add(engine::Object::Create<TrophiesController>());
    // The settings reach this hook through the account services, which may outlast the trophies;
    // the call then finishes at once without opening anything.
    AccountServices::Current().openFromSettings = [trophies = engine::Ref<TrophiesController>(trophies)] {
        if (!trophies)
            return engine::Promise<>::Resolved();
        return trophies->OpenTrophiesPopup(std::nullopt, PopupDisplayMode::ShowAndRemove);
    };
}

// Needs no root controller, as it only fills registries that are shared by the whole app.
void RegisterAlbums() {
    RegisterPopupType("Collectibles", ALBUM_POPUP, "features/albums/album_popup");
    // The service's triggers of the albums' completions, named in its logs.
    BgIMSConsts::AddConstName("TRIGGER_ALBUM_SET_COMPLETION", ALBUM_SET_COMPLETION_EVENT);
    BgIMSConsts::AddConstName("TRIGGER_ALBUM_COMPLETION", ALBUM_COMPLETION_EVENT);
    // Uses the names stored in the codes themselves, so log and code cannot differ.
    for (const auto code : codes::All)
        BgIMSConsts::AddConstName(code);
    // The pack counts that badges in content may name.
    DeclareBadgeCounts({PackCounters::REGULAR, PackCounters::JOKERS, PackCounters::TOTAL});
    // The album's button, first after the server's corner banner.
    AddLobbyFooterItem(
        {.name = "Albums", .templateId = "features/albums/footer_album_button", .order = -2, .pivot = 0});
    AudioController::AddSounds({"Collectibles_Click_On_Pack", "Collectibles_Cards_Movement", "Collectibles_Reveal_Pack",
                                "Collectibles_Reveal_Card", "Collectibles_Complete_Pack", "In_Game_Pack_Received"});
    // The strings are the names by which content asks for these components. They need not follow a
    // renamed class, but changing one breaks the content that still uses it.
    engine::RegisterComponent<CollectiblesView>("CollectiblesView");
    engine::RegisterComponent<TablePacksView>("TablePacksView");
    engine::RegisterComponent<BgCollectiblesView>("BgCollectiblesView");
    engine::RegisterComponent<FooterButton_Collectibles>("FooterButton_Collectibles");
    engine::RegisterComponent<CollectiblesCardItemView>("CollectiblesCardItemView");
    engine::RegisterComponent<CollectiblesSetItemView>("CollectiblesSetItemView");
    engine::RegisterComponent<CollectiblesAlbumView>("CollectiblesAlbumView");
    engine::RegisterComponent<CollectiblesSetView>("CollectiblesSetView");
    engine::RegisterComponent<CollectiblesCompletedView>("CollectiblesCompletedView");
    engine::RegisterComponent<CollectiblesPrizesView>("CollectiblesPrizesView");
    engine::RegisterComponent<MessageContainerView>("MessageContainerView");
    engine::RegisterComponent<CollectiblesInfoView>("CollectiblesInfoView");
    // These parts of the albums register their own components and names, so a new view belongs in
    // the function of its part, or in this list when it has none.
    RegisterAlbumGifts();
    RegisterAlbumTutorial();
    RegisterAlbumTrophies();
    RegisterResultsPacks();
    RegisterPacksHeader();
    RegisterPacksFlight();
    RegisterAlbumAnnouncements();
    engine::RegisterComponent<AlbumReactivationPopup>("AlbumReactivationPopup");
    engine::RegisterComponent<ReactivationOptionView>("ReactivationOptionView");
    engine::RegisterComponent<PackBoardView>("PackBoardView");
    engine::RegisterComponent<CollectiblesPackItemView>("CollectiblesPackItemView");
    engine::RegisterComponent<CollectiblesPacksView>("CollectiblesPacksView");
    engine::RegisterComponent<CollectiblesPacksBtnView>("CollectiblesPacksBtnView");
    engine::RegisterComponent<GetMoreCardsBtn>("GetMoreCardsBtn");
    engine::RegisterComponent<CollectiblesJokerBtnView>("CollectiblesJokerBtnView");
    engine::RegisterComponent<CollectiblesJokerPackItemView>("CollectiblesJokerPackItemView");
    engine::RegisterComponent<CollectiblesJokerInventoryView>("CollectiblesJokerInventoryView");
    engine::RegisterComponent<CollectiblesJokerSelectionView>("CollectiblesJokerSelectionView");
}

} // namespace zuviva
