#include "lobby/screen/GameTableTargetPicker.h"

#include <fmt/format.h>

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "lobby/screen/LobbyTableFilter.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "ui/ContentLists.h"
#include "zuviva/match/model/Helper.h"

namespace zuviva {

void GameTableTargetView::Describe(engine::ComponentDescription<GameTableTargetView>& description) {
    description.Required("_targetValueText", &GameTableTargetView::_targetValueText)
        .Field("_targetNameText", &GameTableTargetView::_targetNameText)
        .Field("_selectedMark", &GameTableTargetView::_selectedMark)
        .Action("OnSelect", &GameTableTargetView::OnSelect);
}

void GameTableTargetView::SetVisuals(int value, const std::string& targetName) {
    Target = value;
    _targetValueText->SetText(fmt::format("{}", value));
    if (_targetNameText)
        _targetNameText->SetText(targetName);
}

void GameTableTargetView::SetSelected(bool selected) {
    if (_selectedMark)
        _selectedMark->SetActive(selected);
}

void GameTableTargetView::OnSelect() {
    auto picker = GetNode()->GetComponentInParent<GameTableTargetPicker>();
    if (!picker)
        return;
    const auto options = picker->Targets();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].Lock().get() == this)
            picker->SelectNewTarget(static_cast<int>(i));
}

void GameTableTargetPicker::Describe(engine::ComponentDescription<GameTableTargetPicker>& description) {
    description.Field("_targetNames", &GameTableTargetPicker::_targetNames);
}

std::vector<engine::Ref<GameTableTargetView>> GameTableTargetPicker::Targets() {
    if (_targetViews.empty())
        for (const auto& child : GetNode()->Children())
            if (auto view = child->GetComponent<GameTableTargetView>())
                _targetViews.emplace_back(view);
    return _targetViews;
}

void GameTableTargetPicker::OnStart() {
    if (auto lobby = GetNode()->GetComponentInParent<ZuvivaLobbyView>())
        lobby->VariantChanged.Subscribe(*this, [this] { UpdateVisuals(); });
    UpdateVisuals();
}

void GameTableTargetPicker::UpdateVisuals() {
    auto lobby = GetNode()->GetComponentInParent<ZuvivaLobbyView>();
    if (!lobby)
        return;
    const LobbyModel& model = *Bg::M().lobby;
    const auto targets = LobbyTableFilter::DistinctTargets(lobby->SelectedRoom(), lobby->SelectedGameVariant());
    const auto options = Targets();
    if (targets.size() != options.size())
        Bg::HandleError(fmt::format("Table configuration for room {} and variant {} should have {} different target "
                                    "points values",
                                    lobby->SelectedRoom() ? lobby->SelectedRoom()->id : model.SelectedRoomIndex,
                                    Helper::GetFormattedGameVariantName(lobby->SelectedGameVariant()), options.size()));
    const auto names = ContentLists::Split(_targetNames, ';');
    // Options beyond the offered targets would show stale values: they step aside.
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i]->GetNode()->SetActive(i < targets.size());
        if (i < targets.size())
            options[i]->SetVisuals(targets[i], i < names.size() ? names[i] : std::string{});
    }
}

void GameTableTargetPicker::SelectNewTarget(int newTargetIndex) {
    const auto options = Targets();
    if (newTargetIndex < 0 || newTargetIndex >= static_cast<int>(options.size()))
        return;
    SelectedTargetIndex = newTargetIndex;
    const int target = options[newTargetIndex]->Target;
    SetSelectedTargetVisuals(target, newTargetIndex);
    OnNewTargetSelected.Raise(target, newTargetIndex);
}

void GameTableTargetPicker::SetSelectedTargetVisuals(int target, int targetIndex) {
    const auto options = Targets();
    for (std::size_t i = 0; i < options.size(); ++i)
        options[i]->SetSelected(static_cast<int>(i) == targetIndex && options[i]->Target == target);
}

} // namespace zuviva
