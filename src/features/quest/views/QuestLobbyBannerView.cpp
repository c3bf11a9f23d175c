/*
 * Draws the lobby's quest banner from the player's level and the quest controller, and opens the
 * quest when it is pressed. A start or a quest refresh goes through CheckStateAndChangeView, which
 * picks a state, and ChangeViewAccordingToState, which applies it to the pictures, ribbon, lock
 * and counter. The active state also subscribes to in-app message data for the banner's picture;
 * leaving that state, disabling or destroying the banner ends the subscription. The applied state
 * is kept in _state, which decides whether a press counts.
 */
#include "features/quest/views/QuestLobbyBannerView.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/log/AppLog.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/models/QuestConfig.h"
#include "features/quest/models/QuestModel.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSImage.h"
#include "lobby/footer/LobbyFooterController.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "ui/widgets/SimpleNotificationView.h"
#include "ui/widgets/SmallTexts.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

/// The preloader's dimmer while the quest's bundle loads.
constexpr float QUEST_PRELOADER_ALPHA = 0.6f;

std::shared_ptr<DiceQuestController> Quests() {
    return DiceQuestController::ForViews();
}

int MinLevel() {
    return QuestMinLevel();
}

} // namespace

std::string_view ToString(QuestBannerState state) {
    switch (state) {
    case QuestBannerState::Locked:
        return "Locked";
    case QuestBannerState::Active:
        return "Active";
    case QuestBannerState::ComingSoon:
        return "ComingSoon";
    }
    return "";
}

// The level is tested first, so a player at level 3 with a minimum of 5 gets Locked even while a
// quest runs. At exactly the minimum the banner is unlocked, and the quest alone decides between
// the other two states.
QuestBannerState ResolveQuestBannerState(int playerLevel, int minLevel, bool hasQuest) {
    if (playerLevel < minLevel)
        return QuestBannerState::Locked;
    return hasQuest ? QuestBannerState::Active : QuestBannerState::ComingSoon;
}

// A missing quest or stage list counts as 0, and null stages are skipped. With stage states "C",
// "C" and anything else, the result is 2.
int CountStagesToCollect(const QuestModel* quest) {
    if (!quest || !quest->questStages)
        return QuestLobbyBannerView::COLLECT_COUNT_DEFAULT_VALUE;
    return static_cast<int>(std::ranges::count_if(*quest->questStages, [](const auto& stage) {
        return stage && stage->state == QuestLobbyBannerView::COLLECT_CHAR;
    }));
}

void QuestLobbyBannerView::Describe(engine::ComponentDescription<QuestLobbyBannerView>& description) {
    using V = QuestLobbyBannerView;
    description.Required("_notificationView", &V::_notificationView)
        .Field("_imsImage", &V::_imsImage)
        .Required("_ribbonText", &V::_ribbonText)
        .Required("_bannerImage", &V::_bannerImage)
        .Required("_lockImage", &V::_lockImage)
        .Field("_mapImage", &V::_mapImage)
        .Required("_centerMapBanner", &V::_centerMapBanner)
        .Required("_emptyMapBanner", &V::_emptyMapBanner)
        .Field("_lockedColor", &V::_lockedColor)
        .Field("_unlockedColor", &V::_unlockedColor)
        .Action("OnBannerClicked", &V::OnBannerClicked);
}

void QuestLobbyBannerView::OnBannerClicked() {
    // _state is the last state drawn, not a fresh check: while the banner waits for quest data, a
    // press is judged by what the player still sees.
    if (_state != QuestBannerState::Active)
        return;
    // Only the lobby's banner opens the quest.
    const auto node = Bg::V().lobby().Lock();
    if (!node || !node->GetComponent<ZuvivaLobbyView>())
        return;
    const auto quest = Quests();
    const auto current = quest ? quest->GetCurrentQuest() : nullptr;
    // A missing current quest is only logged; the opening below goes ahead and the controller
    // decides its outcome.
    if (!current)
        engine::LogError("Could not resolve quest");
    const std::size_t bundles = current && !current->loungeBundlePath.empty() ? 1 : 0;
    Bg::Report(fmt::format("[Lobby] Opening the quest, preloading {} bundle(s)", bundles));
    Bg::V().ShowPreloader(QUEST_PRELOADER_ALPHA);
    // The controller is passed as a parameter, not captured: parameters live in the coroutine's
    // frame, while a capture would belong to this temporary lambda, which is gone once the
    // statement ends. The static call operator rules out captures altogether.
    std::ignore = [](std::shared_ptr<DiceQuestController> quest) static -> engine::Task<> {
        // The opening hides the preloader on every outcome.
        if (quest)
            std::ignore = co_await quest->TryOpenAndGetDiceQuest(true);
        else
            Bg::V().HidePreloader();
    }(quest);
}

void QuestLobbyBannerView::OnStart() {
    if (const auto quests = Quests())
        quests->onRefreshQuestBanner.Subscribe(*this, [this] { CheckStateAndChangeView(); });
    // The counter is set on its own first, because CheckStateAndChangeView returns without drawing
    // while the quest list is awaited.
    SetNotificationView();
    CheckStateAndChangeView();
}

// Ends just the picture's subscription. The refresh subscription made in OnStart is not touched
// here, and the next active redraw subscribes to picture data again.
void QuestLobbyBannerView::OnDisabled() {
    StopListening();
}

void QuestLobbyBannerView::OnDestroyed() {
    StopListening();
    engine::Component::OnDestroyed();
}

// Decides visibility in two steps: no running or completed quest hides the counter, and otherwise
// the number of stages to collect decides. The number is written only above 0, so a counter of "0"
// is never set here.
void QuestLobbyBannerView::SetNotificationView() {
    const auto quests = Quests();
    const auto shown = quests ? quests->TryGetRunningOrCompletedQuest() : nullptr;
    _notificationView->GetNode()->SetActive(shown != nullptr);
    if (!shown)
        return;
    const auto current = quests->GetCurrentQuest();
    if (!current)
        return;
    const int count = CountStagesToCollect(current.get());
    _notificationView->GetNode()->SetActive(count > 0);
    if (count > 0) {
        _notificationView->Initialize(NotificationColor::Red);
        _notificationView->SetNotificationNumberText(count);
    }
}

void QuestLobbyBannerView::CheckStateAndChangeView() {
    // Before the player's model exists the level counts as 0, which gives Locked for any minimum
    // above 0.
    const int level = Bg::instance().HasM() && Bg::M().player ? Bg::M().player->level() : 0;
    const auto quests = Quests();
    const bool hasQuest = quests && quests->TryGetRunningOrCompletedQuest();
    const auto state = ResolveQuestBannerState(level, MinLevel(), hasQuest);
    // Just unlocked, the quest is on its way: the banner keeps what it shows until the list comes and redraws it.
    if (state == QuestBannerState::ComingSoon && quests && quests->IsAwaitingQuestData()) {
        AppLog::Report("[QuestBanner] The quest list is on its way; the banner waits for it");
        return;
    }
    ChangeViewAccordingToState(state);
}

void QuestLobbyBannerView::ChangeViewAccordingToState(QuestBannerState state) {
    AppLog::Report(fmt::format("[QuestBanner] Changing banner to state: {}", ToString(state)));
    _state = state;
    const bool active = state == QuestBannerState::Active;
    // The active banner takes the empty map as its background, since the map and message pictures
    // are switched on over it by SetIMSImageState. The other states use the centre map with those
    // pictures off.
    _bannerImage->SetSprite(active ? _emptyMapBanner : _centerMapBanner);
    // Only the active banner receives pointer input; OnBannerClicked checks the state as well.
    _bannerImage->SetRaycastTarget(active);
    _bannerImage->SetColor(state == QuestBannerState::Locked ? _lockedColor : _unlockedColor);
    SetIMSImageState(active);
    switch (state) {
    case QuestBannerState::Locked:
        _ribbonText->SetText(fmt::format("{}{}", LobbyFooterController::BANNER_UNLOCKS_AT_LEVEL_TXT, MinLevel()));
        _lockImage->GetNode()->SetActive(true);
        break;
    case QuestBannerState::Active: {
        const auto quests = Quests();
        const auto current = quests ? quests->GetCurrentQuest() : nullptr;
        if (!current) {
            // The state was chosen from a running or completed quest, while the name needs the
            // current one, so the two answers can differ. In that case the ribbon and lock stay as
            // they were, and the counter is still refreshed below.
            AppLog::HandleError("Trying to set quest name for lobby banner but current Quest is null");
            break;
        }
        _ribbonText->SetText(current->QuestName);
        _lockImage->GetNode()->SetActive(false);
        break;
    }
    case QuestBannerState::ComingSoon:
        _ribbonText->SetText(std::string(LobbyFooterController::BANNER_COMING_SOON_TXT));
        _lockImage->GetNode()->SetActive(false);
        break;
    }
    SetNotificationView();
}

void QuestLobbyBannerView::SetIMSImageState(bool shouldEnable) {
    if (_imsImage)
        _imsImage->GetNode()->SetActive(shouldEnable);
    if (_mapImage)
        _mapImage->GetNode()->SetActive(shouldEnable);
    if (!shouldEnable) {
        StopListening();
        return;
    }
    // An id of 0 means not subscribed. The test keeps repeated active redraws from adding a second
    // subscription. If the controller instance is absent or is not a BgIMSHandler, the id stays 0
    // and the next active redraw tries again.
    if (_bannerSubscription == 0)
        if (const auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance())) {
            _handler = handler;
            _bannerSubscription = handler->OnNewBannerDataArrived.Subscribe(
                *this, [this](const std::string& location) { OnNewBannerDataArrive(location); });
        }
    // Data that arrived before the subscription raises no new event, so the last known zone is
    // asked for at once.
    TryGetQuestIzoneAndSetImage();
}

// The handler is held weakly; if it is already gone there is nothing to unsubscribe from. Both
// fields are reset either way, so a second call, as when disabling is followed by destruction,
// does nothing.
void QuestLobbyBannerView::StopListening() {
    if (auto handler = _handler.lock(); handler && _bannerSubscription)
        handler->OnNewBannerDataArrived.Unsubscribe(_bannerSubscription);
    _bannerSubscription = 0;
    _handler.reset();
}

void QuestLobbyBannerView::OnNewBannerDataArrive(const std::string& location) {
    if (location == BANNER_LOCATION)
        TryGetQuestIzoneAndSetImage();
}

void QuestLobbyBannerView::TryGetQuestIzoneAndSetImage() {
    if (!_imsImage || !Bg::HasC() || !Bg::C().ims)
        return;
    // Without a zone for this location the current picture stays.
    if (auto zone = Bg::C().ims->GetLastZoneAt(BANNER_LOCATION))
        std::ignore = [](engine::Ref<BgIMSImage> image, IMSInteractionZonePtr zone) static -> engine::Task<> {
            // The task is dropped by its caller, so a failure has to be caught and reported here
            // or nobody would handle it.
            try {
                if (image)
                    co_await image->Init(std::move(zone));
            } catch (const std::exception& error) {
                AppLog::ReportError(fmt::format("The quest banner's picture could not be had: {}", error.what()));
            }
        }(_imsImage, std::move(zone));
}

} // namespace zuviva
