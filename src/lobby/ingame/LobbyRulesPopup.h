#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Event.h"
#include "ui/popups/base/GameplayPopup.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <optional>
#include <vector>

namespace zuviva {

class GameplayRulesPopup;

/// The rules of every variant behind a row of variant headers, opened from the lobby: the chosen variant's pages show
/// and its header stands full size, the others shrink. The last page's button of any variant closes it.
class LobbyRulesPopup : public GameplayPopup {
public:
    /// A variant's header and its rules, a child of this popup rather than a popup of the queue.
    struct PopupWrapper {
        ZuvivaGameVariant Variant = ZuvivaGameVariant::Block;
        engine::Ref<engine::Node> Header;
        engine::Ref<GameplayRulesPopup> Popup;
    };
    enum class HeaderSizeActions { Enlarge = 0, Shrink = 1 };

    static void Describe(engine::ComponentDescription<LobbyRulesPopup>& description);

    void OnVariantSelected(ZuvivaGameVariant variant) { EnableRulesPopupByVariantType(variant); }
    /// The headers' buttons.
    void OnBlockSelected() { OnVariantSelected(ZuvivaGameVariant::Block); }
    void OnDrawSelected() { OnVariantSelected(ZuvivaGameVariant::Draw); }
    void OnAllFivesSelected() { OnVariantSelected(ZuvivaGameVariant::AllFives); }
    void EnableRulesPopupByVariantType(ZuvivaGameVariant variant);
    void ChangeVariantState(const PopupWrapper& wrapper, bool shouldTurnOn);
    void ChangeHeaderScale(const engine::Ref<engine::Node>& header, HeaderSizeActions action);

    const std::vector<PopupWrapper>& Popups() const { return _popups; }
    std::optional<ZuvivaGameVariant> SelectedVariant() const { return _selected; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// The headers and the rules are the children of these two, named after their variants.
    engine::Ref<engine::Node> _headers;
    engine::Ref<engine::Node> _rules;
    float _smallHeaderSize = 0.75F;
    float _duration = 0.2F;
    engine::Ease _ease = engine::Ease::Linear;

    std::vector<PopupWrapper> _popups;
    std::vector<engine::SubscriptionId> _closeSubscriptions;
    std::optional<ZuvivaGameVariant> _selected;
};

} // namespace zuviva
