/*
 * Links a running match to the board game. Marks read from match messages go into a tile set in
 * the shared model, and the flying item and the hand marks are decided by that set. Showing the
 * match builds the bar if the table supports the feature, and from then on each award event from
 * the controller refreshes it. The controller is reached through a reference that is locked at
 * each use, so the work that needs it is skipped once it has gone.
 */
#include "features/tollmere/views/TollmereMatchAddOn.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/models/TollmereModels.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/IMatchScreenPlaces.h"

#include <algorithm>

namespace zuviva {

namespace {

constexpr std::string_view BAR_TEMPLATE = "features/tollmere/in_game_bar";
constexpr std::string_view ITEM_TEMPLATE = "features/tollmere/in_game_item";

} // namespace

TollmereMatchAddOn::TollmereMatchAddOn(engine::Ref<BgTollmereController> feature) : _feature(std::move(feature)) {}

void TollmereMatchAddOn::ReadTileMarks(const std::string& uniqueIndex, const std::vector<int>& marks) {
    // Other mark numbers are ignored, and a missing mark does not take back one recorded earlier
    // for the same tile.
    if (std::ranges::find(marks, TILE_MARK) != marks.end())
        Bg::M().Get<ZuvivaTollmereModel>()->TollmereMarkedTiles.insert(uniqueIndex);
}

bool TollmereMatchAddOn::MarksTile(std::string_view uniqueIndex) const {
    return Bg::HasC() && Bg::M().Get<ZuvivaTollmereModel>()->TollmereMarkedTiles.contains(std::string(uniqueIndex));
}

bool TollmereMatchAddOn::LeaveOnLostConnection() {
    auto feature = _feature.Lock();
    // Each test guards the dereference after it, and true is returned only when the popup was
    // active and the exit was requested.
    if (!feature || !Bg::HasC() || !Bg::C().popups || !Bg::C().popups->TryGetActivePopup<TollmerePopup>())
        return false;
    feature->ExitFeature();
    Bg::ReportError("[ZuvivaGameController.HandleSpecificDisconnectCases] [TollmerePopup]");
    return true;
}

void TollmereMatchAddOn::OnMatchShown(std::shared_ptr<IMatchScreenPlaces> screen, bool) {
    if (auto feature = _feature.Lock())
        feature->SetInGameProgressBarState();
    if (Bg::HasC() && Bg::M().Get<ZuvivaTollmereModel>()->TableSupportsTollmere)
        CreateBar(screen);
}

// Screen and index are taken by value, so the coroutine still owns them after it suspends.
engine::Task<> TollmereMatchAddOn::OnTileLaid(std::shared_ptr<IMatchScreenPlaces> screen, std::string uniqueIndex) {
    if (!screen || !_bar || !_item || !MarksTile(uniqueIndex))
        co_return;
    // The position is read before the mark is hidden, so a tile without one keeps its mark and
    // sends no item.
    const auto start = screen->FeatureTileUiPosition(uniqueIndex);
    if (!start)
        co_return;
    // The item leaves the tile: its mark goes as the flight begins.
    screen->HideBoardTileMark(uniqueIndex);
    auto bar = _bar.Lock();
    // The target is taken once, as the flight starts, so a bar that moves later is not followed.
    const glm::vec3 target = bar ? bar->GetNode()->WorldPosition() : glm::vec3(0);
    co_await _item->PlayMoveToProgressBarTween(*start, target);
}

void TollmereMatchAddOn::CreateBar(const std::shared_ptr<IMatchScreenPlaces>& screen) {
    auto layer = screen ? screen->FeatureLayer() : engine::Ref<engine::Node>();
    auto* app = engine::Application::Current();
    if (!layer || !app)
        return;
    // A match started again on the same screen, as after a reconnection, keeps one bar.
    for (engine::Ref<engine::Node> old :
         {_bar ? _bar->GetNode() : engine::Ref<engine::Node>{}, _item ? _item->GetNode() : engine::Ref<engine::Node>{}})
        if (old)
            old->DestroyAndDetach();
    auto& library = app->Library();
    auto barNode = library.Instantiate(BAR_TEMPLATE, layer);
    _bar = barNode->GetComponent<TollmereInGameProgressBarView>();
    auto itemNode = library.Instantiate(ITEM_TEMPLATE, layer);
    // The item stays hidden at first, so that it does not lie on the layer before a tile sends it
    // off.
    itemNode->SetActive(false);
    _item = itemNode->GetComponent<TollmereInGameUIView>();
    if (!_bar)
        return;
    // The bar stands beside the board, which must lay its tiles clear of it.
    screen->OnFeatureLayerChanged();
    // The first fill comes without animation and before the entrance, so the bar enters already
    // showing the earlier award.
    UpdateBar(false);
    std::ignore = _bar->PlayInAnimation();
    if (auto feature = _feature.Lock()) {
        // The id from an earlier bar is dropped first; otherwise a match shown twice would refresh
        // the bar twice for each award.
        feature->onAwardDataChanged.Unsubscribe(std::exchange(_awardSubscription, 0));
        // The screen is captured weakly, so the subscription does not keep a closed match screen
        // alive.
        _awardSubscription = feature->onAwardDataChanged.Subscribe(*this, [this, weakScreen = std::weak_ptr(screen)] {
            // The award before the match made the bar; the ones during it fill it.
            auto live = _feature.Lock();
            auto award = live ? live->tollmereModel().awardData : nullptr;
            if (!award || award->gameEvent == -1)
                return;
            UpdateBar(true);
            // Each award names every tile still marked: tiles already in the hand follow it.
            if (const auto screen = weakScreen.lock())
                screen->SwitchHandTileMarks([this](std::string_view index) { return MarksTile(index); });
        });
    }
}

void TollmereMatchAddOn::UpdateBar(bool animate) {
    auto bar = _bar.Lock();
    auto feature = _feature.Lock();
    auto award = feature ? feature->tollmereModel().awardData : nullptr;
    if (!bar || !award)
        return;
    using Bar = InGameMetaFeatureProgressBar;
    // The fill is computed anew from the whole balance each time, so a missed event does not leave
    // the bar behind.
    const auto fill = GetFillProgressBarDetails(award->gameItemsBalance, award->stageThreshold);
    auto data = std::make_shared<Bar::ProgressBarData>(Bar::ProgressBarData{fill.current, fill.maximum});
    TollmereInGameProgressBarView::TollmereInGameProgressBarViewData view{
        .AwardedRolls = award->awardedItemsAmount, .ItemValue = Bg::M().Get<ZuvivaTollmereModel>()->InGameItemValue};
    // The animated form takes a list of fill steps, here just the one, while the plain form takes
    // the data itself.
    if (animate)
        view.FillProgressBarDetails = Bar::FillProgressBarWithAnimationDetails{{data}, nullptr, {}, {}, {}};
    else
        view.FillProgressBarDetails = Bar::FillProgressBarDetails{data};
    bar->UpdateView(std::move(view), animate);
}

// A zero threshold returns an empty 0 of 0 and so keeps the modulo from dividing by zero. With a
// threshold of 50, a balance of 30 gives 30 of 50, 50 gives 50 of 50, and 70 gives 70 % 50, that
// is 20 of 50.
TollmereMatchAddOn::ProgressBarFill TollmereMatchAddOn::GetFillProgressBarDetails(int balance, int stageThreshold) {
    if (stageThreshold == 0)
        return {0, 0};
    // A balance that has just reached the threshold shows a full bar, not an empty one.
    return {balance > stageThreshold ? balance % stageThreshold : balance, stageThreshold};
}

} // namespace zuviva
