/*
 * Pairs a header with a set of rules for each variant and shows one pair as chosen. Creation
 * builds the list of pairs, start picks the first variant from the lobby, and the header buttons
 * pick later ones through the same path. While enabled, it listens to each inner rules popup for
 * the press on its last page.
 */
#include "lobby/ingame/LobbyRulesPopup.h"

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "lobby/ingame/GameplayRulesPopup.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "zuviva/match/model/rules/GameVariantNames.h"

namespace zuviva {

void LobbyRulesPopup::Describe(engine::ComponentDescription<LobbyRulesPopup>& description) {
    description.Required("_headers", &LobbyRulesPopup::_headers)
        .Required("_rules", &LobbyRulesPopup::_rules)
        .Field("_smallHeaderSize", &LobbyRulesPopup::_smallHeaderSize)
        .Field("_duration", &LobbyRulesPopup::_duration)
        .Field("_ease", &LobbyRulesPopup::_ease)
        .Action("OnBlockSelected", &LobbyRulesPopup::OnBlockSelected)
        .Action("OnDrawSelected", &LobbyRulesPopup::OnDrawSelected)
        .Action("OnAllFivesSelected", &LobbyRulesPopup::OnAllFivesSelected)
        .Action("ClosePopup", &LobbyRulesPopup::ClosePopup);
}

void LobbyRulesPopup::OnCreated() {
    GameplayPopup::OnCreated();
    // Each variant's header and rules are the children named as content names the variant.
    for (const auto& [name, variant] : engine::EnumNames<ZuvivaGameVariant>::values) {
        auto header = _headers->FindChild(name);
        auto rules = _rules->FindChild(name);
        auto popup = rules ? rules->GetComponent<GameplayRulesPopup>() : engine::Ref<GameplayRulesPopup>();
        // A variant that lacks either part is left out of the list, so the others still work;
        // whichever part it does have is never switched or scaled here.
        if (!header || !popup) {
            engine::LogError("The lobby rules have no header or no rules for {}", name);
            continue;
        }
        // Leaves closing to this popup: the inner one then only raises its event.
        popup->SetEmbedded(true);
        _popups.push_back({.Variant = variant, .Header = header, .Popup = popup});
    }
}

void LobbyRulesPopup::OnStart() {
    GameplayPopup::OnStart();
    // Used when there is no lobby view to ask: the first complete pair, or Block when there is
    // none, in which case nothing is switched.
    auto variant = _popups.empty() ? ZuvivaGameVariant::Block : _popups.front().Variant;
    if (Bg::HasC())
        if (auto node = Bg::V().lobby().Lock())
            if (auto lobby = node->GetComponent<ZuvivaLobbyView>())
                variant = lobby->SelectedGameVariant();
    EnableRulesPopupByVariantType(variant);
}

void LobbyRulesPopup::OnEnabled() {
    // The last page of any variant closes the whole popup; the inner page's own close then finds it closing.
    for (const auto& wrapper : _popups)
        if (wrapper.Popup)
            _closeSubscriptions.push_back(wrapper.Popup->RulesPopupClose.Subscribe(*this, [this] { ClosePopup(); }));
}

void LobbyRulesPopup::OnDisabled() {
    for (std::size_t i = 0; i < _closeSubscriptions.size() && i < _popups.size(); ++i)
        if (_popups[i].Popup)
            _popups[i].Popup->RulesPopupClose.Unsubscribe(_closeSubscriptions[i]);
    // OnEnabled appends, and ids are matched to popups by index, so old ids left here would put
    // the next round out of step.
    _closeSubscriptions.clear();
}

void LobbyRulesPopup::EnableRulesPopupByVariantType(ZuvivaGameVariant variant) {
    // Kept even if no pair has this variant; then each set of rules is hidden and each header
    // shrinks.
    _selected = variant;
    for (const auto& wrapper : _popups)
        ChangeVariantState(wrapper, wrapper.Variant == variant);
}

void LobbyRulesPopup::ChangeVariantState(const PopupWrapper& wrapper, bool shouldTurnOn) {
    // Activating the node enables the rules popup on it, which goes back to its first page, so
    // returning to a variant does not resume where the player left off.
    if (wrapper.Popup)
        wrapper.Popup->GetNode()->SetActive(shouldTurnOn);
    ChangeHeaderScale(wrapper.Header, shouldTurnOn ? HeaderSizeActions::Enlarge : HeaderSizeActions::Shrink);
}

void LobbyRulesPopup::ChangeHeaderScale(const engine::Ref<engine::Node>& header, HeaderSizeActions action) {
    if (!header)
        return;
    const float scale = action == HeaderSizeActions::Enlarge ? 1.0F : _smallHeaderSize;
    // With the default values a header that loses the choice goes to 0.75 of full size in 0.2
    // seconds.
    engine::Tweens::Scale(header, scale, engine::Seconds(_duration)).SetEase(_ease);
}

} // namespace zuviva
