/*
 * Runs the boneyard panel: it builds the slots, slides them in for a draw, reports taps and slides
 * them out again. Initialize comes first, since opening fills only slots that exist. OpenForDraw
 * prepares tint and open-ends strip and passes on to OpenAsync; CloseAsync reverses it, and an
 * open that arrives during a close waits for it. A tap only raises TileSelected, and
 * SelectTileAtIndex is what empties the slot and lowers the count. The flags _isOpen, _closing and
 * _opening order the slides, and the last also locks input.
 */
#include "zuviva/screen/hud/boneyard/BoneyardView.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/screen/hud/HudEffects.h"
#include "zuviva/screen/hud/boneyard/BoneyardTileElementView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {

void BoneyardView::Describe(engine::ComponentDescription<BoneyardView>& description) {
    description.Required("_availableTilesCounter", &BoneyardView::_availableTilesCounter)
        .Field("_tabTilesCounter", &BoneyardView::_tabTilesCounter)
        .Required("_boneyardHolder", &BoneyardView::_boneyardHolder)
        .Field("_graphicRaycaster", &BoneyardView::_graphicRaycaster)
        .Field("_moveDurationInSeconds", &BoneyardView::_moveDurationInSeconds)
        .Field("_enterMoveEase", &BoneyardView::_enterMoveEase)
        .Field("_exitMoveEase", &BoneyardView::_exitMoveEase)
        .Required("_tilesParent", &BoneyardView::_tilesParent)
        .Required("_boneyardTileElementTemplate", &BoneyardView::_boneyardTileElementTemplate)
        .Required("_tab", &BoneyardView::_tab)
        .Field("_animationDelayOnGameStartInMS", &BoneyardView::_animationDelayOnGameStartInMS)
        .Required("_edgesIndicator", &BoneyardView::_snakeEdgesMatches)
        .Field("_boneyardRenderedTileTemplate", &BoneyardView::_boneyardRenderedTileTemplate);
}

void BoneyardView::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    if (_tab)
        _tabAnimation = _tab->GetComponent<engine::ClipPlayer>();
    if (_snakeEdgesMatches)
        _snakeEdgesMatches->SetActive(false);
    auto* app = engine::Application::Current();
    // The rendered tile is optional: without a template name, a running app or a holder, the panel
    // works without it.
    if (_boneyardRenderedTileTemplate.empty() || !app || !_boneyardHolder)
        return;
    if (!app->Library().Has(_boneyardRenderedTileTemplate)) {
        engine::LogError("The boneyard's tile template {} is not in the content", _boneyardRenderedTileTemplate);
        return;
    }
    // Laid on the sliding part, so that it comes and goes with the panel.
    _boneyardRenderedTile = app->Library().Instantiate(_boneyardRenderedTileTemplate, _boneyardHolder->GetNode());
}

void BoneyardView::OnDestroyed() {
    if (_boneyardRenderedTile)
        _boneyardRenderedTile->Destroy();
}

void BoneyardView::OnStart() {
    if (_boneyardTileElementTemplate)
        _boneyardTileElementTemplate->SetActive(false);
}

// Can be called again: the old slots are destroyed first, and the new ones are numbered from 0 to
// numberOfTiles - 1. The count starts as if every slot held a tile, until the next open recounts
// them.
void BoneyardView::Initialize(int numberOfTiles) {
    for (auto& slot : _boneyardTiles)
        if (slot)
            slot->GetNode()->Destroy();
    _boneyardTiles.clear();
    for (int i = 0; i < numberOfTiles; ++i) {
        auto node = _boneyardTileElementTemplate->Clone(_tilesParent);
        node->SetName("Slot" + std::to_string(i));
        node->SetActive(true);
        auto slot = node->GetComponent<BoneyardTileElementView>();
        slot->Initialize(engine::Ref<BoneyardView>(std::static_pointer_cast<BoneyardView>(SharedFromThis())), i);
        _boneyardTiles.push_back(slot);
    }
    _boneyardHolder->GetNode()->SetActive(false);
    _availableTilesCount = numberOfTiles;
    ShowCount();
}

void BoneyardView::ShowCount() {
    UpdateAvailableTilesAmountText(_availableTilesCount);
}

void BoneyardView::UpdateAvailableTilesAmountText(int newAmount) {
    // Writes the same number on the panel and on the tab; the tab's counter is optional, hence the
    // check.
    for (const auto& counter : {_availableTilesCounter, _tabTilesCounter})
        if (counter)
            counter->SetText(std::to_string(newAmount));
}

// Returns at once when no close is running. The condition holds its own reference and also ends
// when the view is gone, so it never reads a destroyed panel.
engine::Task<> BoneyardView::WaitForRunningClose() {
    // A fast server can open the next draw while the last one still slides out; let that finish first.
    if (_closing)
        co_await engine::While([self = engine::Ref<BoneyardView>(std::static_pointer_cast<BoneyardView>(
                                    SharedFromThis()))] { return self && self->_closing; },
                               DestroyToken());
}

engine::Task<> BoneyardView::OpenForDraw(std::vector<bool> tiles, std::set<int> openPips, bool isMainPlayer,
                                         bool shouldAnimate) {
    // Marked before the close ended, the strip would be hidden by it and the slots tinted while still sliding out.
    co_await WaitForRunningClose();
    // A panel that is already open keeps its tint and strip, just as OpenAsync leaves its slots
    // alone.
    if (!_isOpen) {
        SetTilesColor(isMainPlayer);
        UpdateEdgesMatchSprites(openPips);
    }
    co_await OpenAsync(std::move(tiles), shouldAnimate);
}

engine::Task<> BoneyardView::OpenAsync(std::vector<bool> tiles, bool shouldAnimate) {
    // Repeated here for callers that come straight to OpenAsync; after OpenForDraw it normally has
    // nothing left to wait for.
    co_await WaitForRunningClose();
    if (_isOpen)
        co_return;
    // Set before the slide is awaited, so a second open during the slide in returns above instead
    // of starting another.
    _isOpen = true;
    _availableTilesCount = 0;
    for (std::size_t i = 0; i < _boneyardTiles.size(); ++i) {
        // Slots beyond the end of the list count as empty: three slots with the list {true, false}
        // give held, empty, empty and a count of 1.
        const bool held = i < tiles.size() && tiles[i];
        _boneyardTiles[i]->ChangeTileIsTakenState(held);
        _availableTilesCount += held ? 1 : 0;
    }
    ShowCount();
    _boneyardHolder->GetNode()->SetActive(true);
    if (shouldAnimate) {
        // A slot that is still on its way in takes no tap: the player picks what has come to rest.
        _opening = true;
        ApplyInputLock();
        // Lifts the lock however the coroutine ends, also when the slide is cancelled or throws;
        // otherwise the slots would stay dead to taps.
        engine::ScopeGuard settled(
            [self = engine::Ref<BoneyardView>(std::static_pointer_cast<BoneyardView>(SharedFromThis()))] {
                if (self) {
                    self->_opening = false;
                    self->ApplyInputLock();
                }
            });
        HudEffects::Current().PlaySound(HudSound::Boneyard_Open);
        auto slide = engine::Tweens::MoveAnchoredAxis(_boneyardHolder, engine::Axis::X, 0,
                                                      engine::Seconds(_moveDurationInSeconds))
                         .SetEase(_enterMoveEase);
        // Waits for both the clip and the slide, so the guard lifts the lock only after the longer
        // of the two.
        co_await engine::WhenAll(HudClips::Play(_animation, {std::string(ANIMATION_CLIP_BONEYARD_IN)}), slide.AsTask());
    } else {
        // Stops a slide that may still run, which would otherwise go on moving the holder after it
        // was put in place.
        engine::Tweens::Kill(*_boneyardHolder);
        _boneyardHolder->SetAnchoredPosition({0, 0});
        HudClips::JumpToEnd(_animation, {std::string(ANIMATION_CLIP_BONEYARD_IN)});
    }
}

engine::Task<> BoneyardView::CloseAsync() {
    // A second close during a running one completes at once; it does not wait for the first to
    // finish.
    if (!_isOpen || _closing)
        co_return;
    // _isOpen stays true until the slide out is over. Meanwhile this flag makes new opens wait,
    // and the settings menu still leaves the tab alone.
    _closing = true;
    HudEffects::Current().PlaySound(HudSound::Boneyard_Close);
    const float panelWidth = GetNode()->GetComponent<engine::RectTransform>()->Size().x;
    // Half of each width: a panel of 1000 and a holder of 600 give 500 + 300 = 800, which puts a
    // holder centred on the panel just past its right edge.
    const float offside = panelWidth / 2 + _boneyardHolder->Size().x / 2;
    auto slide = engine::Tweens::MoveAnchoredAxis(_boneyardHolder, engine::Axis::X, offside,
                                                  engine::Seconds(_moveDurationInSeconds))
                     .SetEase(_exitMoveEase);
    try {
        co_await engine::WhenAll(HudClips::Play(_animation, {std::string(ANIMATION_CLIP_BONEYARD_OUT)}),
                                 slide.AsTask());
    } catch (const engine::TaskCanceled&) {
        // A later open that jumps the holder home ends the slide; the close still counts as done.
    }
    _closing = false;
    _isOpen = false;
    // Catches up with a settings menu opened while the panel was open, since
    // OnSettingsViewOpenedOrClosed ignores the change during that time.
    if (_settings && _settings->IsOpen())
        (void)HudClips::Play(_tabAnimation, {std::string(ANIMATION_CLIP_BONEYARD_TAB_OUT)});
    _snakeEdgesMatches->SetActive(false);
}

// Empties the slot and returns where it stands in the world, so the caller has a position even for
// a slot that was already empty. An unknown index is logged and gives the zero vector.
glm::vec3 BoneyardView::SelectTileAtIndex(int boneyardIndex) {
    auto found = std::ranges::find_if(_boneyardTiles, [&](const auto& slot) { return slot->Index == boneyardIndex; });
    if (found == _boneyardTiles.end()) {
        std::vector<int> indices;
        for (const auto& slot : _boneyardTiles)
            indices.push_back(slot->Index);
        engine::LogError(
            "could not find boneyard tile for index. available boneyard tile indices: {}, requested index: {}",
            fmt::join(indices, ", "), boneyardIndex);
        return glm::vec3{0};
    }
    auto& slot = *found;
    // Counts a slot down only once: choosing the same index again changes neither the picture nor
    // the number.
    if (slot->IsDisplayed()) {
        slot->ChangeTileIsTakenState(false);
        _availableTilesCount = std::max(0, _availableTilesCount - 1);
        ShowCount();
    }
    return slot->GetNode()->WorldPosition();
}

// Changes nothing on the panel itself; the slot keeps its picture until SelectTileAtIndex is
// called for it.
void BoneyardView::OnTileSelected(int tileIndex) {
    TileSelected.Raise(tileIndex);
}

// Lights one tile of the strip for each open pip, with a blank head and the pip on its tail. The
// set is sorted and holds no duplicates, so {5, 2} lights two tiles, 2 before 5, and the rest stay
// hidden.
void BoneyardView::UpdateEdgesMatchSprites(const std::set<int>& matchesPips) {
    _snakeEdgesMatches->SetActive(true);
    auto strip = _snakeEdgesMatches->FindChild("Strip");
    // Without a child named Strip, the indicator's own children serve as the tiles.
    auto tiles = (strip ? strip : _snakeEdgesMatches)->Children();
    for (auto& tile : tiles)
        tile->SetActive(false);
    std::size_t i = 0;
    for (int pip : matchesPips) {
        // Pips beyond the number of tiles are logged once and left out; the ones already placed
        // stay visible.
        if (i >= tiles.size()) {
            engine::LogError("the open-ends strip holds {} tiles, fewer than the {} open pips", tiles.size(),
                             matchesPips.size());
            break;
        }
        auto& tile = tiles[i++];
        if (auto head = tile->FindChild("Head"))
            if (auto image = head->GetComponent<engine::ui::Image>())
                image->SetSprite("zuviva/screen/pips/0");
        if (auto tail = tile->FindChild("Tail"))
            if (auto image = tail->GetComponent<engine::ui::Image>())
                image->SetSprite("zuviva/screen/pips/" + std::to_string(std::clamp(pip, 0, 6)));
        tile->SetActive(true);
    }
}

void BoneyardView::SetTilesColor(bool isEnabled) {
    for (auto& slot : _boneyardTiles)
        slot->SetTileState(isEnabled);
}

// Remembers the caller's lock apart from the one held during the slide in, so the end of the slide
// does not lift a lock set from outside.
void BoneyardView::SetInputLock(bool isLocked) {
    _inputLocked = isLocked;
    ApplyInputLock();
}

void BoneyardView::ApplyInputLock() {
    // Either lock is enough to close the input; both must be off to open it.
    const bool open = !_inputLocked && !_opening;
    if (_graphicRaycaster) {
        _graphicRaycaster->SetInteractable(open);
        _graphicRaycaster->SetBlocksRaycasts(open);
    }
}

// Asks the canvas group itself rather than _inputLocked, so a change made directly on the group
// counts too.
bool BoneyardView::IsInputOpen() const {
    return !_opening && (!_graphicRaycaster || _graphicRaycaster->Interactable());
}

void BoneyardView::PlayStartGameAnimation() {
    (void)HoldTabThenSlideIn();
}

engine::Task<> BoneyardView::HoldTabThenSlideIn() {
    if (!_tabAnimation)
        co_return;
    // At speed 0 the clip stands still at its start, which holds the tab in its first pose until
    // the delay is over.
    _tabAnimation->SetSpeed(0);
    _tabAnimation->Play(ANIMATION_CLIP_BONEYARD_TAB_IN);
    // Milliseconds to seconds with a floating-point divisor, so 500 becomes 0.5 and not 0. The
    // wait hangs on the tab player's token, because the tab is what the code touches afterwards.
    co_await engine::Delay(engine::Seconds(_animationDelayOnGameStartInMS / 1000.0), _tabAnimation->DestroyToken());
    if (_tabAnimation)
        _tabAnimation->SetSpeed(1);
}

engine::Task<> BoneyardView::PlayEndGameAnimation() {
    co_await HudClips::Play(_tabAnimation, {std::string(ANIMATION_CLIP_BONEYARD_TAB_OUT)});
}

void BoneyardView::FollowSettingsMenu(const engine::Ref<InGameSettingsView>& settings) {
    _settings = settings;
    // Subscribed with this view as the owner of the handler. The settings reference is kept as
    // well, for CloseAsync to ask whether the menu is open.
    if (_settings)
        _settings->OpenStateChanged.Subscribe(*this, [this](bool opened) { OnSettingsViewOpenedOrClosed(opened); });
}

void BoneyardView::OnSettingsViewOpenedOrClosed(bool isSettingsMenuOpened) {
    // While the panel is open or still sliding out the tab does not react; CloseAsync plays the
    // missed clip at its end.
    if (_isOpen || !_tabAnimation)
        return;
    // The tab makes room for the menu: out when the menu opens, back in when it closes.
    _tabAnimation->Play(isSettingsMenuOpened ? ANIMATION_CLIP_BONEYARD_TAB_OUT : ANIMATION_CLIP_BONEYARD_TAB_IN);
}

} // namespace zuviva
