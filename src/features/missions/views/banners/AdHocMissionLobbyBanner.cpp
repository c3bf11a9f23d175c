/*
 * Runs the lobby's mission banner and the mission marks on the lobby tables. The controller holds
 * the current mission, requests new ones and marks the tables; the view reads the mission back
 * through the controller and draws either a countdown with an active button or a locked look. A
 * features reply makes the controller read the mission again, then redraw the view and the marks.
 * When the view's countdown ends, the controller expires the mission and asks for the next one
 * after a delay. The controller must therefore update its mission before it tells the view to
 * redraw.
 */
#include "features/missions/views/banners/AdHocMissionLobbyBanner.h"

#include "common/time/CountdownRoutines.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/models/MissionConfig.h"
#include "features/missions/views/shared/MissionViewRoutines.h"
#include "ims/IMSController.h"
#include "lobby/screen/LobbyTableView.h"
#include "ui/widgets/SimpleNotificationView.h"

#include <fmt/format.h>

namespace zuviva::missions {

void AdHocMissionLobbyBannerController::Describe(engine::ComponentDescription<AdHocMissionLobbyBannerController>&) {}

void AdHocMissionLobbyBannerController::OnCreated() {
    _view = GetNode()->GetComponent<AdHocMissionLobbyBannerView>();
    _missionModel = Missions().GetMission(_missionType);
    // Needs `_missionModel` set first, since it marks the tables it finds straight away, and must
    // precede the loop below, which subscribes to those tables.
    FindLobbyTablesAndSetMissionIconStateOnTables();
    // Each card marks itself again when it takes a new table, after a change of room or of filter: the cards turn
    // one after the other, so marking them all on the first one's turn would judge the others' old tables.
    for (const auto& table : _tables)
        table->OnUpdateTables.Subscribe(*this, [this, table] { MarkTables({table}); });
    MissionAdapter::OnGetFeaturesCompleted().Subscribe(
        *this, [this](std::optional<bool> result) { RefreshMissionLobby(result); });
    // The picture may arrive after the banner and the tables were drawn without it.
    Missions().OnMissionIconLoaded.Subscribe(*this, [this] {
        if (_view)
            _view->ShowMissionIcon();
        MarkTables(_tables);
    });
}

// The token is cancelled only on destruction, so disabling the banner does not stop a request
// under way.
void AdHocMissionLobbyBannerController::OnEnabled() {
    // The banner redraws from the features event that every reply raises, whoever asked.
    std::ignore = FetchMissions(TIMES_OUT, _cancel.Token());
}

void AdHocMissionLobbyBannerController::OnDestroyed() {
    _cancel.Cancel();
}

TimeSpan AdHocMissionLobbyBannerController::GetTimeSpan() const {
    // No mission gives a zero span, which reads the same as no time left.
    return _missionModel ? TimeLeft(*_missionModel) : TimeSpan{};
}

int AdHocMissionLobbyBannerController::GetMissionMinLevel() const {
    // Before the model root exists, the default of a fresh `MissionConfig` stands in for the
    // configured level.
    return Bg::instance().HasM() ? Bg::M().Get<MissionConfig>()->MissionMinLevel : MissionConfig{}.MissionMinLevel;
}

void AdHocMissionLobbyBannerController::FindLobbyTablesAndSetMissionIconStateOnTables() {
    // Emptied first so that a second call does not list the same tables twice.
    _tables.clear();
    // The search starts at the scene's root because the tables need not lie under the banner's own
    // node.
    if (auto root = GetNode()->Root())
        for (const auto& table : root->GetComponentsInChildren<LobbyTableView>(true))
            _tables.push_back(table);
    MarkTables(_tables);
}

void AdHocMissionLobbyBannerController::MarkTables(const std::vector<engine::Ref<LobbyTableView>>& tables) const {
    if (tables.empty())
        return;
    Missions().SetMissionIconStateOnTables(_missionModel, tables);
    // Without a mission to count for, no table carries the mark.
    if (!_missionModel)
        for (const auto& table : tables)
            if (const auto icon =
                    table ? MissionController::TableMark(*table, false) : engine::Ref<engine::ui::Image>{})
                icon->GetNode()->SetActive(false);
}

void AdHocMissionLobbyBannerController::RefreshMissionLobby(std::optional<bool> /*result*/) {
    // Read again before the redraw, as the view and the table marks both work from this pointer.
    // The event's result is not used: success or failure, the current mission is what counts.
    _missionModel = Missions().GetMission(_missionType);
    if (_view)
        _view->CheckMissionStatusAndSetView();
    MarkTables(_tables);
}

void AdHocMissionLobbyBannerController::MissionExpired() {
    auto& missions = Missions();
    // Both stored bar positions belong to the mission that just ended; left alone, the next
    // mission's bar would start partly filled.
    missions.SetFromAdHocFill(0);
    missions.SetFromEndGameBannerFill(0);
    // Set before the view is told, so that it takes the branch for an ended mission and shows the
    // coming-soon text.
    if (_missionModel)
        _missionModel->Status = MissionStatus::Expired;
    if (_view)
        _view->CheckMissionStatusAndSetView();
    MarkTables(_tables);
    std::ignore = TryFetchNewMission();
}

engine::Task<> AdHocMissionLobbyBannerController::TryFetchNewMission() {
    // The game's clock, which a journey's simulated time drives: the next mission is asked for two seconds of play
    // after the last one ended, however busy the machine is.
    co_await engine::Delay(engine::Seconds{std::chrono::duration<double>(NEXT_MISSION_DELAY).count()}, _cancel.Token());
    const bool fetched = co_await FetchMissions(TIMES_OUT, _cancel.Token());
    // After a successful fetch the features event does the redraw, so only a failed one is handled
    // below. The destroy test comes before any member is used, since the banner may have gone
    // during the two waits.
    if (fetched || IsDestroyRequested())
        co_return;
    _missionModel = Missions().GetMission(_missionType);
    if (_view) {
        _view->Clear();
        _view->CheckMissionStatusAndSetView();
    }
    MarkTables(_tables);
}

void AdHocMissionLobbyBannerView::Describe(engine::ComponentDescription<AdHocMissionLobbyBannerView>& description) {
    description.Required("dynamicImage", &AdHocMissionLobbyBannerView::_dynamicImage)
        .Required("lockImage", &AdHocMissionLobbyBannerView::_lockImage)
        .Field("missionLobbyEmptyImage", &AdHocMissionLobbyBannerView::_missionLobbyEmptyImage)
        .Field("ribbonImage", &AdHocMissionLobbyBannerView::_ribbonImage)
        .Field("missionLobbyDefaultSprite", &AdHocMissionLobbyBannerView::_missionLobbyDefaultSprite)
        .Required("ribbonText", &AdHocMissionLobbyBannerView::_ribbonText)
        .Field("counterIndication", &AdHocMissionLobbyBannerView::_counterIndication)
        .Field("lockedColor", &AdHocMissionLobbyBannerView::_lockedColor)
        .Required("button", &AdHocMissionLobbyBannerView::_button)
        .Action("ButtonClicked", &AdHocMissionLobbyBannerView::ButtonClicked);
}

void AdHocMissionLobbyBannerView::OnCreated() {
    _controller = GetNode()->GetComponent<AdHocMissionLobbyBannerController>();
    // Kept before a mission icon replaces it, so that `SetupLock` can put the original picture
    // back. If the image has no sprite, nothing is kept and the lock leaves the picture alone.
    if (const auto* sprite = _dynamicImage->CurrentSprite())
        _defaultSprite = *sprite;
}

void AdHocMissionLobbyBannerView::OnStart() {
    SetupLock();
    ShowMissionIcon();
    // A fetch may have ended before the banner started.
    CheckMissionStatusAndSetView();
}

void AdHocMissionLobbyBannerView::ShowMissionIcon() {
    if (const auto& icon = Missions().MissionIcon())
        _dynamicImage->SetSprite(*icon);
}

void AdHocMissionLobbyBannerView::OnEnabled() {
    // Both subscriptions below are owned by this token through a weak pointer. Dropping it in
    // `OnDisabled` ends them together, with no ids to keep, and each enable starts with a new one.
    _listeners = std::make_shared<int>(0);
    const std::weak_ptr<const void> owner = _listeners;
    _button->clicked.Subscribe(owner, [this] { ButtonClicked(); });
    Missions().OnClaimMissionRewardPopupAnimation.Subscribe(
        owner, [this](const PurchaseSuccessData& data) { OnClaimMissionReward(data); });
    // On the first enable the banner has not started yet and `OnStart` does the drawing; later
    // enables must redraw here, because `OnDisabled` cleared the ribbon and stopped the countdown.
    if (HasStarted())
        CheckMissionStatusAndSetView();
}

void AdHocMissionLobbyBannerView::OnDisabled() {
    _listeners.reset();
    Clear();
}

void AdHocMissionLobbyBannerView::OnDestroyed() {
    StopTimer();
}

bool AdHocMissionLobbyBannerView::IsUnderMissionMinLevel() const {
    return Missions().IsUnderMissionMinLevel();
}

void AdHocMissionLobbyBannerView::CheckMissionStatusAndSetView() {
    // The level comes before the mission's status: a player below the minimum sees the lock even
    // while a mission is active.
    if (IsUnderMissionMinLevel())
        SetupLock();
    else
        ChangeViewAccordingToMissionStatus();
}

void AdHocMissionLobbyBannerView::ChangeViewAccordingToMissionStatus() {
    const auto mission = _controller ? _controller->MissionModel() : nullptr;
    // A mission with no time left has ended, whatever its status says.
    if (!mission || mission->Status == MissionStatus::Expired || TimeLeft(*mission).TotalSeconds() <= 0) {
        SetupLock(std::string(COMING_SOON));
        return;
    }
    // An earlier `SetupLock` may have put the default picture back, so the mission's icon is
    // applied again.
    ShowMissionIcon();
    switch (mission->Status) {
    case MissionStatus::Active:
    case MissionStatus::Completed:
        StartTimer(_controller->GetTimeSpan());
        SetupUnlocked();
        break;
    case MissionStatus::Awarded:
        SetupLock(std::string(COMING_SOON));
        break;
    // Expired has already returned above, so only Unknown gets here; it keeps the ribbon and
    // button as they were.
    case MissionStatus::Expired:
    case MissionStatus::Unknown:
        break;
    }
}

void AdHocMissionLobbyBannerView::SetupLock(std::optional<std::string> customMessage) {
    // The countdown writes to the same ribbon text, so it must stop before the lock's message is
    // set or it would overwrite it.
    StopTimer();
    const bool underLevel = IsUnderMissionMinLevel();
    if (_defaultSprite)
        _dynamicImage->SetSprite(*_defaultSprite);
    _button->SetInteractable(false);
    const int minLevel = _controller ? _controller->GetMissionMinLevel() : MissionConfig{}.MissionMinLevel;
    // A custom message wins over the level text. With none and a minimum level of 10, the ribbon
    // reads "Unlock at lvl 10".
    _ribbonText->SetText(customMessage ? *customMessage : fmt::format("Unlock at lvl {}", minLevel));
    // The padlock and the locked tint depend on the player's level alone, so a coming-soon banner
    // for a player of sufficient level has neither, though its button is disabled too.
    _lockImage->GetNode()->SetActive(underLevel);
    if (_counterIndication)
        _counterIndication->GetNode()->SetActive(false);
    if (_missionLobbyEmptyImage && !_missionLobbyDefaultSprite.empty())
        _missionLobbyEmptyImage->SetSprite(_missionLobbyDefaultSprite);
    SetIconWhiteness(underLevel);
}

void AdHocMissionLobbyBannerView::SetupUnlocked() {
    _button->SetInteractable(true);
    _lockImage->GetNode()->SetActive(false);
    SetIconWhiteness(false);
    if (!_counterIndication)
        return;
    const auto mission = _controller ? _controller->MissionModel() : nullptr;
    // A missing or awarded mission hides the counter and sets it to 0, so no old number is left in
    // it.
    const bool awarded = !mission || mission->Status == MissionStatus::Awarded;
    _counterIndication->GetNode()->SetActive(!awarded);
    _counterIndication->SetText(
        static_cast<long>(awarded ? 0 : Missions().GetTotalChallengesGoodsCollection(MissionType::Play)));
}

void AdHocMissionLobbyBannerView::SetIconWhiteness(bool locked) {
    // White is the normal colour; the locked one goes on the picture, the empty image and the
    // ribbon alike, so they change together.
    const glm::vec4 color = locked ? _lockedColor : glm::vec4{1, 1, 1, 1};
    _dynamicImage->SetColor(color);
    if (_missionLobbyEmptyImage)
        _missionLobbyEmptyImage->SetColor(color);
    if (_ribbonImage)
        _ribbonImage->SetColor(color);
}

void AdHocMissionLobbyBannerView::StopTimer() {
    _timerCancel.Cancel();
    _timerCancel = engine::CancellationSource();
    _counting = false;
}

void AdHocMissionLobbyBannerView::StartTimer(TimeSpan missionTimeSpan) {
    StopTimer();
    // An inactive banner starts no countdown and `_counting` stays false; the redraw in
    // `OnEnabled` starts one when it is shown again.
    if (!GetNode()->ActiveInHierarchy())
        return;
    _counting = true;
    // The callback takes a ref and locks it instead of using `this`, as the view may be destroyed
    // before the countdown ends.
    const auto self = engine::Ref<AdHocMissionLobbyBannerView>::From(*this);
    StartCountdown(
        missionTimeSpan, _ribbonText, "Mission ",
        [self] {
            auto view = self.Lock();
            if (!view)
                return;
            // Cleared before the controller is called, because `MissionExpired` comes back into
            // this view to redraw it, and by then the countdown must count as over.
            view->_counting = false;
            if (view->_controller)
                view->_controller->MissionExpired();
        },
        _timerCancel.Token());
}

void AdHocMissionLobbyBannerView::Clear() {
    // Stopping first keeps a running countdown from writing into the ribbon again after it is
    // emptied.
    StopTimer();
    _ribbonText->SetText("");
}

void AdHocMissionLobbyBannerView::OnClaimMissionReward(const PurchaseSuccessData& /*purchaseSuccessData*/) {
    Clear();
    // The banner locks as soon as the reward is claimed, without waiting for the mission's status
    // to change.
    SetupLock(std::string(COMING_SOON));
}

void AdHocMissionLobbyBannerView::ButtonClicked() {
    engine::LogInfo("[AdHocMissionLobbyBannerView.ButtonClicked]");
    auto zone = Missions().GetIMSInteractionZone();
    // A missing zone is logged and ends the click, while a missing IMS controller is passed over
    // silently.
    if (!zone) {
        engine::LogError("[AdHocMissionLobbyBannerView.ButtonClicked] [IMSInteractionZone is null]");
        return;
    }
    if (auto ims = IMSController::Instance())
        ims->ExecuteAction(std::move(zone), 0);
}

std::string AdHocMissionLobbyBannerView::RibbonText() const {
    return _ribbonText->Value();
}

bool AdHocMissionLobbyBannerView::IsButtonInteractable() const {
    return _button->Interactable();
}

bool AdHocMissionLobbyBannerView::IsLockShown() const {
    // Reports what is visible: a padlock that is on under an inactive parent gives false.
    return _lockImage->GetNode()->ActiveInHierarchy();
}

} // namespace zuviva::missions
