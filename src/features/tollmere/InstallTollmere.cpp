#include "features/tollmere/InstallTollmere.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/login/LoginController.h"
#include "economy/bonus/BonusController.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/views/RegisterTollmereViews.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "features/tollmere/views/TollmereMatchAddOn.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/service/BgIMSController.h"
#include "lobby/footer/LobbyFooterController.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "lobby/screen/LobbyTableView.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {

namespace {

/// The board game's badge with the table's item factor, on a table that its running plan covers. Beside a mark
/// across the card's top, drawn on the card before it, the badge moves to its second place.
void MarkTable(const std::shared_ptr<BgTollmereController>& boardGame, LobbyTableView& card) {
    const auto plan = boardGame ? boardGame->activePlan() : nullptr;
    const auto config = plan && plan->isActive() ? boardGame->GetTableConfig(*card.TableData()) : std::nullopt;
    // The places are made on the card the first time it shows the badge.
    const auto slots = card.FeatureMark(TABLE_SLOTS_NAME, config ? TABLE_SLOTS_TEMPLATE : std::string_view{});
    const auto slot = slots ? slots->Find("Slot") : engine::Ref<engine::Node>{};
    const auto slotWithBoost = slots ? slots->Find("SlotWithBoost") : engine::Ref<engine::Node>{};
    auto icon = slot ? slot->Find(TABLE_ICON_NAME) : engine::Ref<engine::Node>{};
    if (!icon && slotWithBoost)
        icon = slotWithBoost->Find(TABLE_ICON_NAME);
    if (!config) {
        if (auto shown = icon.Lock())
            shown->SetActive(false);
        return;
    }
    const auto boost = card.Place(LobbyTableView::TOP_MARK);
    const bool boosted = boost && boost->ActiveSelf();
    const auto parent = boosted && slotWithBoost ? slotWithBoost : slot;
    if (!parent)
        return;
    if (!icon)
        icon = engine::Application::Current()->Library().Instantiate(TABLE_ICON_TEMPLATE, parent);
    icon->SetParent(parent, false);
    icon->SetActive(true);
    if (auto view = icon->GetComponent<TollmereIconTableView>())
        view->Initialize(config->itemsFactor);
}

/// The footer's banner while a plan runs: the rolls held, and a press that opens the board game.
std::optional<LobbyBannerData> Banner(const engine::Ref<BgTollmereController>& feature) {
    const auto boardGame = feature.Lock();
    const auto plan = boardGame ? boardGame->activePlan() : nullptr;
    if (!plan || !plan->isActive())
        return std::nullopt;
    return LobbyBannerData{
        .BannerImage = std::string(BOARD_GAME_BANNER_IMAGE),
        .IndicatorNumber = boardGame->currentDicesAmount(),
        .TextData = {.Text = std::string(BOARD_GAME_BANNER_TEXT)},
        .OnBannerPress =
            [feature] {
                if (auto live = feature.Lock())
                    live->OpenPopup();
            },
        .Countdown = LobbyBannerCountdown{.RemainingSeconds = boardGame->remainingSeconds(),
                                          .Subscribe =
                                              [feature](engine::Object& owner, std::function<void(int)> update) {
                                                  if (auto live = feature.Lock())
                                                      live->onPlanTimerUpdate.Subscribe(owner, std::move(update));
                                              }},
    };
}

/// The board game's places in the lobby: its footer banner set up again as its plan and rolls change, and its badge
/// on the table cards.
void AddLobbyPlaces(BgController& root, BgTollmereController& boardGame,
                    const engine::Ref<BgTollmereController>& feature) {
    if (auto footer = root.LobbyFooter) {
        const auto refresh = [footer = engine::Ref<LobbyFooterController>(footer)] {
            if (auto live = footer.Lock())
                live->InitializeBanner(BOARD_GAME_FOOTER_SLOT);
        };
        boardGame.onPlanChanged.Subscribe(*footer, refresh);
        boardGame.onDicesAmountChanged.Subscribe(*footer, refresh);
        // An ended plan takes its banner away at once, rather than at the next change.
        boardGame.onPlanEnded.Subscribe(*footer, refresh);
    }
    LobbyTableView::SetMark("boardGame", [feature](LobbyTableView& card) { MarkTable(feature.Lock(), card); });
}

// The service's numbers of the decisions and actions that open the board game or its rules, named in its logs.
namespace codes {
using Code = BgIMSConsts::NamedCode;
constexpr Code DECISION_SHOW_TOLLMERE{"DECISION_SHOW_TOLLMERE", 72};
constexpr Code DECISION_SHOW_TOLLMERE_INFO{"DECISION_SHOW_TOLLMERE_INFO", 73};
constexpr Code ACTION_OPEN_TOLLMERE{"ACTION_OPEN_TOLLMERE", 87};
constexpr Code ACTION_OPEN_TOLLMERE_INFO{"ACTION_OPEN_TOLLMERE_INFO", 88};
constexpr Code All[] = {DECISION_SHOW_TOLLMERE, DECISION_SHOW_TOLLMERE_INFO, ACTION_OPEN_TOLLMERE,
                        ACTION_OPEN_TOLLMERE_INFO};
} // namespace codes

/// The in-app messages that open the board game or its rules at once; the popup queue shows them in turn. Its rules'
/// action validates, though this app does not handle it.
void AddMessageHandlers(BgIMSHandler& messages, const engine::Ref<BgTollmereController>& feature) {
    namespace C = codes;
    const auto open = [feature] {
        if (auto live = feature.Lock())
            live->OpenPopup();
        return engine::Promise<>::Resolved();
    };
    messages.SetDecisionHandler(C::DECISION_SHOW_TOLLMERE, {.run = open});
    messages.SetDecisionHandler(C::DECISION_SHOW_TOLLMERE_INFO, {.run = [feature] {
                                    if (auto live = feature.Lock())
                                        std::ignore = live->OpenInfoPopup(false);
                                    return engine::Promise<>::Resolved();
                                }});
    messages.SetActionHandler(C::ACTION_OPEN_TOLLMERE, {.run = [open](IMSInteractionZonePtr, int) { return open(); }});
    messages.SetActionHandler(C::ACTION_OPEN_TOLLMERE_INFO, {});
}

} // namespace

void RegisterTollmere() {
    // The service's triggers of the board game's shortages, named in its logs as the server's tables spell them.
    namespace C = TollmereLoungeConstants;
    BgIMSConsts::AddConstName("TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS", C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS);
    BgIMSConsts::AddConstName("TRIGGER_INSUFFICIANT_TOLLMERE_GEMS", C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_GEMS);
    for (const auto code : codes::All)
        BgIMSConsts::AddConstName(code);
    RegisterTollmereViews();
    // The lobby's own banner, up only while the plan runs, second right of the hourly bonus.
    AddLobbyFooterItem({.name = std::string(BOARD_GAME_FOOTER_SLOT),
                        .templateId = "lobby/footer_banner",
                        .order = 2,
                        .shown = false,
                        .banner = [] {
                            return Banner(engine::Ref<BgTollmereController>(
                                Bg::HasC() ? Bg::C().Find<BgTollmereController>() : nullptr));
                        }});
}

void InstallTollmere(BgController& root) {
    namespace C = TollmereLoungeConstants;
    NameEventDataRequest(EventDataRequestId{C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS},
                         "IMS_TOLLMEREROLLS_INSUFFICIENT_ID");
    NameEventDataRequest(EventDataRequestId{C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_GEMS},
                         "IMS_TOLLMEREGEMS_INSUFFICIENT_ID");
    const auto boardGame =
        engine::Object::Create<BgTollmereController>(BgTollmereController::Hooks{.send = root.Sender()});
    const engine::Ref<BgTollmereController> feature(boardGame);
    root.Add(boardGame, {.destroy = [feature] {
                 if (auto live = feature.Lock())
                     live->Destroy();
             }});
    AddLobbyPlaces(root, *boardGame, feature);
    // The plan goes out first, so that its banner and table badges come with the lobby.
    if (root.Login)
        root.Login->AddRequestAfterLogin([feature] {
            if (auto live = feature.Lock())
                live->SendGetTollmerePlanCommand();
        });
    auto match = engine::Object::Create<TollmereMatchAddOn>(feature);
    root.game->AddOns().Add(std::static_pointer_cast<IMatchMessageReader>(match));
    root.game->AddOns().Add(std::static_pointer_cast<IMatchScreenAddOn>(match));
    // The marks and the bar of a match are forgotten as it ends.
    root.game->GameEnded.Subscribe(*boardGame, [feature] {
        if (auto live = feature.Lock())
            live->ResetMatchData();
    });
    if (root.goods)
        root.goods->onGoodsUpdated.Subscribe(*boardGame, [feature](const IMSGoodsList& goods) {
            if (auto live = feature.Lock()) {
                live->TryUpdateDicesAmountFromGoods(&goods);
                live->TryUpdateGemsAmountFromGoods(&goods);
            }
        });
    // The prison video pays in the board game's break-out, an item that its bonus brings.
    if (root.goods)
        root.goods->SetGoodsKeeper(GoodsType::Item, {.bonus = [feature](const IMSGoodsList& goods) {
                                       auto live = feature.Lock();
                                       return live && live->TryGetOutOfTollmereJail(goods);
                                   }});
    if (const auto handler = root.ims ? std::dynamic_pointer_cast<BgIMSHandler>(root.ims->imsHandler()) : nullptr)
        AddMessageHandlers(*handler, feature);
}

} // namespace zuviva
