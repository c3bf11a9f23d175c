#include "features/quest/InstallQuest.h"

#include <unordered_map>

#include "assets/DynamicAssetVersions.h"
#include "assets/images/DynamicAssetsController.h"
#include "assets/web/LoaderTools.h"
#include "comms/connection/CommsController.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInit.h"
#include "core/config/BgConsts.h"
#include "core/config/ConfigController.h"
#include "core/log/AppLog.h"
#include "economy/goods/GoodsController.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/controllers/QuestCommands.h"
#include "features/quest/controllers/QuestMatchModel.h"
#include "features/quest/models/QuestAssets.h"
#include "features/quest/models/QuestConfig.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/prize/Dynamic3DGoodsTextures.h"
#include "features/quest/saga/QuestInfoPopups.h"
#include "features/quest/saga/SagaQuestPopup.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/QuestLobbyBannerView.h"
#include "features/quest/views/QuestMatchAddOn.h"
#include "features/quest/views/RegisterQuestViews.h"
#include "ims/app/AppIMS.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "lobby/LobbyController.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "lobby/matchmaking/TablesController.h"
#include "lobby/screen/LobbyTableView.h"
#include "progression/levels/LevelUpController.h"
#include "services/notifications/BgNotificationsController.h"
#include "ui/popups/base/IPopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {

namespace {

/// The boost that a boosted table's card wears in its top mark.
constexpr std::string_view TABLE_BOOST_TEMPLATE = "features/quest/table_boost";
constexpr std::string_view TABLE_BOOST_NAME = "QuestBoost";

/// Every hook reads the roots when it runs, so that it meets this run's controllers.
QuestHost AppHost(std::function<bool(const MMessage&)> send, engine::Ref<QuestMatchAddOn> match) {
    return QuestHost{
        .send = std::move(send),
        .now = [] { return engine::Time::UtcMilliseconds() / 1000; },
        .playerLevel = [] { return Bg::instance().HasM() && Bg::M().player ? Bg::M().player->level() : 0; },
        .minLevel = QuestMinLevel,
        .game = [match]() -> QuestMatchModel* { return match ? match->Match() : nullptr; },
        .questZone = []() -> std::optional<QuestZone> {
            if (!Bg::HasC() || !Bg::C().ims)
                return std::nullopt;
            const auto zone =
                Bg::C().ims->GetPopupZoneBehind(QuestLobbyBannerView::BANNER_LOCATION, {"OT5", "OT6", "QT"});
            if (!zone)
                return std::nullopt;
            return QuestZone{zone->source, BgIMSController::GetDynamicContentTableIds(*zone)};
        },
        .setPushTag =
            [](std::string name, std::int64_t value) {
                if (Bg::HasC() && Bg::C().notifications)
                    Bg::C().notifications->SetIntTag(std::move(name), value);
            },
        .refreshTables =
            [] {
                if (Bg::HasC() && Bg::C().lobby)
                    Bg::C().lobby->RefreshTables();
            },
        .refreshLobby =
            [] {
                if (Bg::HasC() && Bg::C().lobby)
                    Bg::C().lobby->RefreshLobby();
            },
        .hasGame = [] { return Bg::V().HasGame(); },
        .updateGameQuestView =
            [match](QuestProgressBarState state, std::optional<int> boostLevel, bool animate) {
                if (auto live = match.Lock())
                    return live->UpdateBanner(state, boostLevel, animate);
                return []() static -> engine::Task<> { co_return; }();
            },
        .waitForDataReceived =
            [](engine::Task<> received) { return LobbyController::WaitForDataReceived(std::move(received)); },
        .reportEvent =
            [](std::string name, std::vector<std::pair<std::string, std::string>> properties) {
                if (Bg::HasC())
                    Bg::C().ReportEvent(name, properties);
            },
        .requestQuestCompletionData =
            [](int questId) {
                if (Bg::HasC() && Bg::C().ims)
                    std::ignore = Bg::C().ims->RequestEventData(EventDataRequestId{QUEST_COMPLETION_EVENT}, {}, {},
                                                                {{"qPId", std::int64_t{questId}}});
            },
        // The quest's paths hang under the remote asset root, as its in-app message zone's pictures do.
        .resolveUploaderBundlePath =
            [](std::string_view path) { return BgIMSViewExtensions::ImsRemoteAssetBase() + std::string(path); },
        .resolveBundlePath =
            [](std::string_view name, std::string_view id) {
                return Bg::HasC() && Bg::C().dynamicAssets ? Bg::C().dynamicAssets->ResolveBundlePath(name, id)
                                                           : std::string(name) + std::string(id);
            },
        .loadSprite = [](std::string address) static -> engine::Task<std::optional<engine::Sprite>> {
            // Every table's boost wears the quest's one icon: one texture for all of them lets them share a draw.
            static std::unordered_map<std::string, std::weak_ptr<engine::Texture>> shown;
            const auto held = [&address] -> std::optional<engine::Sprite> {
                const auto found = shown.find(address);
                const auto texture = found == shown.end() ? nullptr : found->second.lock();
                if (!texture)
                    return std::nullopt;
                auto sprite = engine::Sprite::OfTexture(texture);
                sprite.pivot = {0.5F, 0.5F};
                return sprite;
            };
            if (auto sprite = held())
                co_return sprite;
            const auto image = co_await LoaderTools::LoadSprite(address).AsTask();
            if (!image)
                co_return std::nullopt;
            // Of loads that ran side by side, the first to end gives the texture.
            if (auto sprite = held())
                co_return sprite;
            std::erase_if(shown, [](const auto& entry) { return entry.second.expired(); });
            auto sprite = image->Sprite();
            shown[address] = sprite.texture;
            co_return sprite;
        },
        .requestTables = [](std::vector<int> ids) static -> engine::Task<std::vector<TablePtr>> {
            if (!Bg::HasC() || !Bg::C().tables)
                co_return std::vector<TablePtr>{};
            co_return co_await Bg::C().tables->RequestTablesAsync(std::move(ids));
        },
    };
}

/// Opens the quest's popup and ends once it has closed.
engine::Task<> OpenQuestAndWaitForClose(engine::Ref<DiceQuestController> quest, engine::CancellationToken cancel) {
    if (!quest)
        co_return;
    const auto popup = co_await quest->TryOpenAndGetDiceQuest(true);
    const auto held = popup.Lock();
    if (auto* shown = dynamic_cast<IPopup*>(held.get()))
        co_await shown->WaitForPopupClose(std::move(cancel));
}

/// Back from a match that completed the quest, its popup celebrates it first.
engine::Task<> ShowCompletedQuest(engine::Ref<DiceQuestController> quest, std::shared_ptr<bool> completed,
                                  LobbyEntry entry) {
    const auto current = quest ? quest->GetCurrentQuest() : nullptr;
    *completed = entry.isReturningFromGame && current && current->isCompleted();
    if (*completed)
        co_await OpenQuestAndWaitForClose(std::move(quest), std::move(entry.cancel));
}

/// Back from a match started from the quest's popup, the popup comes back, unless it has just celebrated.
engine::Task<> ReturnToQuest(engine::Ref<DiceQuestController> quest, std::shared_ptr<const bool> completed,
                             LobbyEntry entry) {
    if (!entry.isReturningFromGame || *completed || !quest || !quest->TryGetRunningOrCompletedQuest())
        co_return;
    const auto& collection = Bg::C().game ? Bg::C().game->Models().collection : nullptr;
    if (collection && collection->gameOrigin == OpenTableRequestOrigin::FeaturePopup)
        co_await OpenQuestAndWaitForClose(std::move(quest), std::move(entry.cancel));
}

/// The quest's places in the lobby: its popups in the entry sequence and its banner on each refresh.
void AddLobbyPlaces(LobbyController& lobby, const engine::Ref<DiceQuestController>& quest) {
    auto completed = std::make_shared<bool>(false);
    lobby.AddEntryStep(LobbyEntryStage::Celebrations,
                       [quest, completed](LobbyEntry entry) { return ShowCompletedQuest(quest, completed, entry); });
    lobby.AddEntryStep(LobbyEntryStage::Returns,
                       [quest, completed](LobbyEntry entry) { return ReturnToQuest(quest, completed, entry); });
    lobby.onLobbyRefreshed.Subscribe(*quest.Lock(), [quest] {
        if (quest)
            quest->RefreshQuestBanner();
    });
}

/// The quest's rules popup over what is on screen, for an in-app message's tap.
engine::Task<> ShowQuestInfo(engine::Ref<DiceQuestController> quest) {
    auto manager = BgPopupManager::Current();
    if (!manager)
        throw std::runtime_error("There is no popup queue to show an in-app message popup in");
    if (!quest)
        throw std::runtime_error("could not validate quest");
    auto popup = co_await quest->CreateSeasonalDiceQuestInfoPopup();
    manager->DisplayPopup(popup, PopupDisplayMode::ShowAndRemove);
    const auto held = popup.Lock();
    if (auto* shown = dynamic_cast<IPopup*>(held.get()))
        co_await shown->WaitForPopupClose({});
}

// The service's numbers of the decisions and actions that open the quest or its rules, named in its logs.
namespace codes {
using Code = BgIMSConsts::NamedCode;
constexpr Code DECISION_SHOW_DICE_LOUNGE{"DECISION_SHOW_DICE_LOUNGE", 24};
constexpr Code DECISION_SHOW_DICE_INFO{"DECISION_SHOW_DICE_INFO", 25};
constexpr Code DECISION_SHOW_SEASONAL_ROOM{"DECISION_SHOW_SEASONAL_ROOM", 28};
constexpr Code ACTION_SHOW_DICE_INFO{"ACTION_SHOW_DICE_INFO", 40};
constexpr Code ACTION_OPEN_SEASONAL_ROOM{"ACTION_OPEN_SEASONAL_ROOM", 44};
constexpr Code ACTION_OPEN_SEASONAL_INFO{"ACTION_OPEN_SEASONAL_INFO", 45};
constexpr Code ACTION_SHOW_DICE_LOUNGE{"ACTION_SHOW_DICE_LOUNGE", 52};
constexpr Code All[] = {DECISION_SHOW_DICE_LOUNGE, DECISION_SHOW_DICE_INFO,   DECISION_SHOW_SEASONAL_ROOM,
                        ACTION_SHOW_DICE_INFO,     ACTION_OPEN_SEASONAL_ROOM, ACTION_OPEN_SEASONAL_INFO,
                        ACTION_SHOW_DICE_LOUNGE};
} // namespace codes

/// The in-app messages that open the quest or its rules: a decision waits its turn in the lobby's queue, an action
/// opens at once while a quest validates. Nobody waits for the quest to close.
void AddMessageHandlers(BgIMSHandler& messages, const engine::Ref<DiceQuestController>& quest) {
    namespace C = codes;
    const auto open = [quest] {
        if (quest)
            std::ignore = quest->TryOpenAndGetDiceQuest(true);
        return engine::Promise<>::Resolved();
    };
    for (const int code : {C::DECISION_SHOW_DICE_LOUNGE, C::DECISION_SHOW_SEASONAL_ROOM})
        messages.SetDecisionHandler(code, {.queued = true, .run = open});
    // The rules open from their action only; the decision to show them is taken and does nothing.
    messages.SetDecisionHandler(C::DECISION_SHOW_DICE_INFO, {});
    const auto valid = [quest] {
        if (quest && quest->TryGetValidCurrentQuest())
            return true;
        engine::LogWarning("trying to open dice quest -> can not validate");
        return false;
    };
    for (const int code : {C::ACTION_OPEN_SEASONAL_ROOM, C::ACTION_SHOW_DICE_LOUNGE})
        messages.SetActionHandler(code,
                                  {.validate = valid, .run = [open](IMSInteractionZonePtr, int) { return open(); }});
    for (const int code : {C::ACTION_SHOW_DICE_INFO, C::ACTION_OPEN_SEASONAL_INFO})
        messages.SetActionHandler(code,
                                  {.validate = valid, .run = [quest](IMSInteractionZonePtr, int) {
                                       engine::Promise<>(ShowQuestInfo(quest)).Catch([](std::exception_ptr error) {
                                           AppLog::ReportError(ErrorText(error));
                                       });
                                       return engine::Promise<>::Resolved();
                                   }});
}

/// What the controller signs up with once every controller exists.
void SignUp(DiceQuestController& quest) {
    const engine::Ref<DiceQuestController> self(std::static_pointer_cast<DiceQuestController>(quest.SharedFromThis()));
    auto& root = Bg::C();
    // The level-up that unlocks the quest asks for its data.
    root.levelUp->OnLevelUp.Subscribe(quest, [self](const LevelUpData& levelUp) {
        if (self && LevelUpController::IsFeatureUnlocked(QuestMinLevel(), levelUp))
            self->RequestQuestData();
    });
    root.levelUp->AddDataWait({.minLevel = QuestMinLevel, .wait = [self] { return self->WaitForDataFetch(); }});
    root.lobby->AddDataWait({.wait = [self] { return self->WaitForDataFetch(); }});
    // A claim whose answer went with the connection gives the popup back.
    root.comms->onDisconnected.Subscribe(quest, [self] {
        if (self)
            self->OnConnectionLost();
    });
}

} // namespace

void RegisterQuestTableMark() {
    LobbyTableView::SetMark("quest", [](LobbyTableView& card) {
        const auto place = card.Place(LobbyTableView::TOP_MARK);
        if (!place)
            return;
        const auto quest = DiceQuestController::ForViews();
        const auto boost = quest ? quest->ResolveTableBoost(card.TableData().get()) : std::nullopt;
        place->SetActive(boost.has_value());
        if (!boost)
            return;
        // The quest's own table cards carry their boost in the place; a lobby card is given one the first time its
        // table carries a boost, and keeps it for its next tables.
        auto objects = place->GetComponent<TableQuestObjectsView>();
        if (!objects) {
            auto shown = place->Find(TABLE_BOOST_NAME);
            if (!shown)
                if (auto* app = engine::Application::Current())
                    shown = app->Library().Instantiate(TABLE_BOOST_TEMPLATE, place);
            objects = shown ? shown->GetComponent<TableQuestObjectsView>() : nullptr;
        }
        if (objects)
            objects->Initialize(boost->CurrentBoostLevel());
    });
}

void RegisterQuest() {
    RegisterQuestViews();
    // The service's trigger of the quest's completion, named in its logs.
    BgIMSConsts::AddConstName("TRIGGER_QUEST_COMPLETION", QUEST_COMPLETION_EVENT);
    for (const auto code : codes::All)
        BgIMSConsts::AddConstName(code);
    // Its name, or why there is none, and a badge of the stages to claim; right of the hourly bonus.
    AddLobbyFooterItem({.name = "Quest", .templateId = "features/quest/lobby_banner", .width = 150, .order = 1});
}

void InstallQuest(BgController& root) {
    static constexpr std::string_view MIN_LEVEL = "diceMinLevel";
    root.config->AddKey({.name = std::string(MIN_LEVEL), .defaultValue = QuestConfig{}.diceMinLevel});
    BgInit::ConfigApplied().Subscribe(root, [](const ConfigValues& values) {
        if (const auto level = values.Level(MIN_LEVEL))
            Bg::M().Get<QuestConfig>()->diceMinLevel = *level;
    });
    NameEventDataRequest(EventDataRequestId{QUEST_COMPLETION_EVENT}, "IMS_QUEST_COMPLETION_ID");
    // The quest's own open-table template, whose popup this app does not have: it opens no table popup.
    SetZonePopupMaker("OT5", {});
    if (const auto& versions = Bg::M().dynamicAssetVersions)
        QuestAssets::UseKeys(*versions);
    // The final prize's board picture comes from the content server.
    Dynamic3DGoodsTextures::BoardTextureLoader() = [](int boardId) -> engine::Promise<ImagePtr> {
        const auto assets = Bg::HasC() ? Bg::C().dynamicAssets : nullptr;
        if (!assets)
            return engine::Promise<ImagePtr>::Rejected(
                std::make_exception_ptr(std::runtime_error("no dynamic assets")));
        return assets->LoadTexture(assets->ResolveDynamic3DGoodsBoardPath(boardId));
    };
    // The quest and its part in the match know each other: the controller moves the banner, the banner reads it.
    auto controller = std::make_shared<engine::Ref<DiceQuestController>>();
    auto match = engine::Object::Create<QuestMatchAddOn>(
        [controller]() -> std::shared_ptr<DiceQuestController> { return controller->Lock(); });
    const auto made = root.Add(engine::Object::Create<DiceQuestController>(
        Bg::M().Get<QuestsModel>(), AppHost(root.Sender(), engine::Ref<QuestMatchAddOn>(match))));
    const engine::Ref<DiceQuestController> quest(made);
    *controller = quest;
    root.game->AddOns().Add(std::static_pointer_cast<IMatchMessageReader>(match));
    root.game->AddOns().Add(std::static_pointer_cast<IMatchScreenAddOn>(match));
    made->onInitialize = SignUp;
    root.goods->AddControllerToGoodsReceiversList(made);
    RegisterQuestCommands(root.commander(), quest, Bg::M().player, [] { return Bg::consts().IsProduction(); });
    // A saga quest opens its own popup; every quest's rules come from the rules popup.
    made->popupMakers = {
        .saga = [](std::shared_ptr<QuestModel> model,
                   std::string path) static -> engine::Task<engine::Ref<engine::Component>> {
            co_return co_await DynamicQuestPopup::CreateAsync(std::move(model), std::move(path));
        },
        .info = [](std::shared_ptr<QuestModel> model) static -> engine::Task<engine::Ref<engine::Component>> {
            co_return co_await QuestInfoPopup::CreateAsync(std::move(model));
        },
    };
    if (root.lobby)
        AddLobbyPlaces(*root.lobby, quest);
    if (const auto handler = root.ims ? std::dynamic_pointer_cast<BgIMSHandler>(root.ims->imsHandler()) : nullptr)
        AddMessageHandlers(*handler, quest);
}

} // namespace zuviva
