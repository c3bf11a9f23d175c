#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/shell/AndroidBackButtonController.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "ui/popups/base/GameplayPopup.h"
#include "zuviva/match/model/rules/GameVariant.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class IPlayerModel;

/// One player's box on the find-game popup: avatar, name, level and coins, or a spinner while nobody sits there.
class FindGamePlayerBox final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FindGamePlayerBox>& description);

    struct Player {
        std::string nickname;
        int level = 0;
        std::int64_t balance = 0;
        /// Empty keeps the template's picture.
        std::string avatarSprite;
        /// Two-letter country code; anything else shows the unknown flag.
        std::string country;
    };
    /// None shows the spinner.
    void SetModel(std::optional<Player> player);
    void UpdateView();
    void HideSpinner();

private:
    engine::Ref<engine::ui::Text> _playerText;
    engine::Ref<engine::ui::Text> _balance;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::Node> _details;
    engine::Ref<engine::Node> _spinner;
    engine::Ref<engine::ui::Image> _avatar;
    engine::Ref<engine::ui::Image> _flag;
    std::optional<Player> _model;
};

/// The screen between choosing a table and the match: the player's box, the opponent's spinner, the table's variant,
/// target and bet, and rotating tips. Within a grace period only its cancel button acts; then it asks for a game and
/// reports whether the server took the request.
class FindGamePopup final : public GameplayPopup {
public:
    static constexpr std::string_view ANIMATION_CLIP_IN = "lobby/Popup_FindGame_In+Search";
    static constexpr std::string_view ANIMATION_CLIP_OUT = "lobby/Popup_FindGame_Out";
    static constexpr std::string_view ANIMATION_CLIP_OPPONENT_FOUND = "lobby/Popup_FindGame_OpponentFound";

    static void Describe(engine::ComponentDescription<FindGamePopup>& description);

    /// Runs the exchange: false when the player cancelled in the grace period, the connection went, the request could
    /// not be sent or the server refused.
    engine::Task<bool> Show(GameTableData tableData, bool showCloseBtn, int timeBeforeCommandSendInMs);
    /// Fills the opponent's box and plays the opponent-found clip over the entry's last frame.
    engine::Task<> OnGameFound(FindGamePlayerBox::Player opponent);
    /// Within the grace period: plays the entry backwards and then closes; the search ends unsent.
    void Cancel();
    void OnBackButtonClick();
    void OnDisconnected();

    /// Sends the find-game request and gives the server's answer; set by whoever shows the popup.
    std::function<engine::Task<bool>()> sendFindGameCommand;
    /// The search tips for the table's variant.
    std::vector<std::string> tips;

protected:
    engine::Task<> PlayCloseAnimation() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> RunGracePeriod(int milliseconds);
    engine::Task<> RewindAndClose();
    engine::Task<> RotateTips();
    bool CanCancel() const;

    engine::Ref<FindGamePlayerBox> _playerBox;
    engine::Ref<FindGamePlayerBox> _opponentBox;
    engine::Ref<engine::Node> _cancelButton;
    engine::Ref<engine::ui::Text> _gameVariantText;
    engine::Ref<engine::ui::Text> _targetScoreText;
    engine::Ref<engine::ui::Text> _betAmountText;
    engine::Ref<engine::ui::Text> _tipText;
    float _timeBeforeTipSwitch = 3;
    /// How fast a cancel plays the entry backwards.
    float _closePopupAnimationSpeed = 1;

    /// True when the grace period ended by a cancel or a lost connection, false when it ran out.
    engine::TaskCompletionSource<bool> _cancelButtonCompletionSource;
    GameTableData _gameTableData;
    BackKeyHandler _backKey;
    /// Set by a cancel; done once the entry has played backwards.
    std::optional<engine::TaskCompletionSource<>> _rewind;
};

} // namespace zuviva
