/*
 * Runs a drop-down of target values: a head with the chosen value, a list of option views and a
 * click area over the lobby. A press on an option goes up to the picker, which turns it into an
 * index, updates the head and marks, raises the event and then plays the closing clip. The open
 * flag changes only after a clip has ended, so the clip player's state is what tells that the list
 * is moving. The click area and the back key are switched together, and disabling the picker
 * resets both without waiting.
 */
#include "lobby/screen/GameTableTargetPicker.h"

#include <algorithm>

#include <fmt/format.h>

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "lobby/screen/LobbyTableFilter.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "ui/ContentLists.h"
#include "zuviva/match/model/rules/Helper.h"

namespace zuviva {

namespace {
/// Past the end of the closing clip, which samples to its last keys there.
constexpr double kFoldedTime = 60;
} // namespace

// The parts bound with `Field` instead of `Required` are the ones that `SetVisuals` and
// `SetSelected` test before use.
void GameTableTargetView::Describe(engine::ComponentDescription<GameTableTargetView>& description) {
    description.Required("_targetValueText", &GameTableTargetView::_targetValueText)
        .Field("_targetNameText", &GameTableTargetView::_targetNameText)
        .Field("_selectedMark", &GameTableTargetView::_selectedMark)
        .Action("OnSelect", &GameTableTargetView::OnSelect);
}

void GameTableTargetView::SetVisuals(int value, const std::string& targetName) {
    // Kept as a number beside the text, because the picker reads it back when the option is
    // pressed and when it places the mark.
    Target = value;
    _targetValueText->SetText(fmt::format("{}", value));
    if (_targetNameText)
        _targetNameText->SetText(targetName);
}

void GameTableTargetView::SetSelected(bool selected) {
    if (_selectedMark)
        _selectedMark->SetActive(selected);
}

// The option does not store its own position. It looks for itself in the picker's list by
// identity, since `SelectNewTarget` works by index, and an option that is not in that list does
// nothing.
void GameTableTargetView::OnSelect() {
    auto picker = GetNode()->GetComponentInParent<GameTableTargetPicker>(true);
    if (!picker)
        return;
    const auto options = picker->Targets();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].Lock().get() == this)
            std::ignore = picker->SelectNewTarget(static_cast<int>(i));
}

void GameTableTargetPicker::Describe(engine::ComponentDescription<GameTableTargetPicker>& description) {
    description.Required("_selectedTargetValueText", &GameTableTargetPicker::_selectedTargetValueText)
        .Field("_selectedTatgetNameText", &GameTableTargetPicker::_selectedTatgetNameText)
        .Required("_clickableOverlay", &GameTableTargetPicker::_clickableOverlay)
        .Required("_openAnimation", &GameTableTargetPicker::_openAnimation)
        .Required("_closeAnimation", &GameTableTargetPicker::_closeAnimation)
        .Field("_targetNames", &GameTableTargetPicker::_targetNames)
        .Action("OpenOrClose", &GameTableTargetPicker::OnOpenOrClosePress);
}

// The views are looked up once and cached; only an empty result is looked up again, so options
// added after a successful lookup are not seen. The list is returned by value, which lets a
// coroutine hold on to it across a wait.
std::vector<engine::Ref<GameTableTargetView>> GameTableTargetPicker::Targets() {
    // The list is closed, and so hidden, most of the time: its options count all the same.
    if (_targetViews.empty())
        for (const auto& view : GetNode()->GetComponentsInChildren<GameTableTargetView>(true))
            _targetViews.emplace_back(view);
    return _targetViews;
}

void GameTableTargetPicker::OnStart() {
    // Runs before the first fill and leaves the area hidden, with the back key released, until the
    // list has been opened.
    StretchOverlayOverLobby();
    ShowOverlay(false);
    if (auto lobby = GetNode()->GetComponentInParent<ZuvivaLobbyView>())
        lobby->VariantChanged.Subscribe(*this, [this] { UpdateVisuals(); });
    // The subscription reports later variant changes only, so the first fill is made by hand.
    UpdateVisuals();
}

void GameTableTargetPicker::UpdateVisuals() {
    auto lobby = GetNode()->GetComponentInParent<ZuvivaLobbyView>();
    if (!lobby)
        return;
    // Needed only for the message below, which falls back to the selected index when there is no
    // room. A missing room yields no targets, so all options are then hidden.
    const LobbyModel& model = *Bg::M().lobby;
    const auto targets = LobbyTableFilter::DistinctTargets(lobby->SelectedRoom(), lobby->SelectedGameVariant());
    const auto options = Targets();
    // A mismatch is reported, yet the fill goes on with what fits. With three options and the
    // targets 100 and 200, the third option hides; with four targets, the last one gets no option.
    if (targets.size() != options.size())
        Bg::HandleError(fmt::format("Table configuration for room {} and variant {} should have {} different target "
                                    "points values",
                                    lobby->SelectedRoom() ? lobby->SelectedRoom()->id : model.SelectedRoomIndex,
                                    Helper::GetFormattedGameVariantName(lobby->SelectedGameVariant()), options.size()));
    const auto names = ContentLists::Split(_targetNames, ';');
    // Options beyond the offered targets would show stale values: they step aside.
    for (std::size_t i = 0; i < options.size(); ++i) {
        // A hidden option keeps its earlier `Target`, because `SetVisuals` runs only for positions
        // that have a target. A missing name gives an empty text.
        options[i]->GetNode()->SetActive(i < targets.size());
        if (i < targets.size())
            options[i]->SetVisuals(targets[i], i < names.size() ? names[i] : std::string{});
    }
}

// Does the lasting part of the pick first and the closing afterwards, so the head, marks and
// listeners do not depend on the clip. An index outside the options changes nothing.
engine::Task<> GameTableTargetPicker::SelectNewTarget(int newTargetIndex) {
    const auto options = Targets();
    if (newTargetIndex < 0 || newTargetIndex >= static_cast<int>(options.size()))
        co_return;
    SelectedTargetIndex = newTargetIndex;
    // Copied before the event is raised, since a refill of the options in between would overwrite
    // the view's value.
    const int target = options[newTargetIndex]->Target;
    SetSelectedTargetVisuals(target, newTargetIndex);
    OnNewTargetSelected.Raise(target, newTargetIndex);
    // `_isOpen` is still false while the opening clip runs, so the second test covers an option
    // pressed before the list is fully open.
    if (_isOpen || IsAnimating())
        if (auto player = GetNode()->GetComponent<engine::ClipPlayer>())
            co_await player->PlayAsync(_closeAnimation);
    _isOpen = false;
    ShowOverlay(false);
}

// A mark needs both the position and the value to match. With target 100 at index 0 while option 0
// holds 50, the head shows 100 and no option is marked.
void GameTableTargetPicker::SetSelectedTargetVisuals(int target, int targetIndex) {
    _selectedTargetValueText->SetText(fmt::format("{}", target));
    const auto names = ContentLists::Split(_targetNames, ';');
    if (_selectedTatgetNameText)
        _selectedTatgetNameText->SetText(targetIndex >= 0 && targetIndex < static_cast<int>(names.size())
                                             ? names[static_cast<std::size_t>(targetIndex)]
                                             : std::string{});
    const auto options = Targets();
    for (std::size_t i = 0; i < options.size(); ++i)
        options[i]->SetSelected(static_cast<int>(i) == targetIndex && options[i]->Target == target);
}

engine::Task<> GameTableTargetPicker::OpenOrClose() {
    if (IsAnimating())
        co_return;
    // The direction is fixed before the wait and stored after it. During the clip `_isOpen` thus
    // still holds the old state, and `IsAnimating` is what turns further presses away.
    const bool opening = !_isOpen;
    // The screen may have changed size since the last time.
    if (opening)
        StretchOverlayOverLobby();
    // Without a clip player there is nothing to wait for, and the list changes state at once.
    if (auto player = GetNode()->GetComponent<engine::ClipPlayer>())
        co_await player->PlayAsync(opening ? _openAnimation : _closeAnimation);
    // On opening, the click area and back key come into force when the clip ends; on closing they
    // stay until it ends.
    _isOpen = opening;
    ShowOverlay(_isOpen);
}

void GameTableTargetPicker::OnOpenOrClosePress() {
    std::ignore = OpenOrClose();
}

bool GameTableTargetPicker::IsAnimating() const {
    auto player = GetNode()->GetComponent<engine::ClipPlayer>();
    return player && player->IsPlaying();
}

// Does nothing unless the lobby, the area and both rects are there, so the area then keeps its
// last size and place.
void GameTableTargetPicker::StretchOverlayOverLobby() {
    auto lobby = GetNode()->GetComponentInParent<ZuvivaLobbyView>();
    auto overlay = _clickableOverlay.Lock();
    if (!lobby || !overlay)
        return;
    auto screen = lobby->GetNode()->GetComponent<engine::RectTransform>();
    auto rect = overlay->GetComponent<engine::RectTransform>();
    if (!screen || !rect)
        return;
    // The screen's corners as the picker sees them: the area keeps the picker as its parent, and so moves and
    // hides with it, yet covers the whole lobby.
    const auto corners = screen->WorldCorners();
    auto picker = GetNode();
    // Corners 0 and 2 are opposite ones, enough to give size and centre. In the picker's space,
    // (-300, -200) and (500, 400) make an area of 800 by 600 centred on (100, 100).
    const glm::vec2 low = picker->InverseTransformPoint(corners[0]);
    const glm::vec2 high = picker->InverseTransformPoint(corners[2]);
    // With both anchors on one point the size delta is the full size, independent of the parent's
    // own size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // The absolute value keeps the size positive even if the picker's space is mirrored and `high`
    // lies below `low`.
    rect->SetSizeDelta(glm::abs(high - low));
    overlay->SetLocalPosition({(low + high) / 2.0f, overlay->LocalPosition().z});
    rect->AdoptPosition();
    overlay->SetSiblingIndex(0);
}

// The one place that switches the area and the back key, so that neither stays active without the
// other.
void GameTableTargetPicker::ShowOverlay(bool shown) {
    if (auto overlay = _clickableOverlay.Lock())
        overlay->SetActive(shown);
    // While the list is open the back key folds it, ahead of the lobby's quit question.
    if (shown)
        _backKey.Register([self = engine::Ref<GameTableTargetPicker>::From(*this)] {
            if (self)
                self->OnOpenOrClosePress();
        });
    else
        _backKey.Release();
}

// Also covers a clip caught halfway, where `_isOpen` alone would not tell that there is something
// to undo.
void GameTableTargetPicker::OnDisabled() {
    if (!_isOpen && !IsAnimating())
        return;
    // The lobby goes while the list is open: it folds at once, and the back key goes back to the next screen.
    if (auto player = GetNode()->GetComponent<engine::ClipPlayer>()) {
        // Stopped first, so that the running clip does not go on over the folded pose sampled
        // next.
        player->Stop();
        player->Sample(_closeAnimation.name, kFoldedTime);
    }
    _isOpen = false;
    ShowOverlay(false);
}

} // namespace zuviva
