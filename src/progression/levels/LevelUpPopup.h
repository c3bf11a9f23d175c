#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "progression/levels/LevelUpData.h"
#include "ui/popups/base/GameplayPopup.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class ClipPlayer;
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class PlayerModel;
class UICoinsView;

/// Celebrates a new level over the results: the level, its coins and the bonuses it raises. Collecting flies the
/// coins to the popup's counter and closes it; an experience star flies to the results' bar.
class LevelUpPopup : public GameplayPopup {
public:
    static constexpr std::string_view ANIMATION_IN = "progression/levels/XP_LevelUp_In_2";
    static constexpr std::string_view ANIMATION_IDLE = "progression/levels/XP_LevelUp_IdleLoop";
    static constexpr std::string_view ANIMATION_OUT = "progression/levels/XP_LevelUp_Out";

    struct Context {
        std::shared_ptr<PlayerModel> player;
        /// Moves the end-game popup's experience bar, when one is up.
        std::function<void(LevelViewData)> updateEndGameXp;
    };

    static void Describe(engine::ComponentDescription<LevelUpPopup>& description);

    /// Called before the popup starts; `before` is the player's balance from before the level-up.
    void Initialize(LevelUpData levelUpData, PlayerViewData before, Context context);
    void OnCollectButtonClick();
    /// Clip event: the experience star flies to the results' bar.
    void MoveXpStar();

protected:
    void OnStart() override;
    engine::Task<> PlayCloseAnimation() override;

private:
    engine::Task<> Enter();
    engine::Task<> Collect();
    engine::Task<> FlyXpStar();

    engine::Ref<engine::ui::Text> _newLevel;
    engine::Ref<engine::ui::Text> _reward;
    engine::Ref<engine::ui::Text> _hourlyBonusUpTo;
    engine::Ref<engine::ui::Text> _megaBonusUpTo;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::Node> _startPosition;
    engine::Ref<engine::Node> _XpStar;
    engine::Ref<engine::Node> _xpFinalPosition;
    float _duration = 0.6f;
    engine::Ease _xpTweenEase = engine::Ease::Linear;

    LevelUpData _levelUpData;
    PlayerViewData _before;
    Context _context;
};

} // namespace zuviva
