#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/quest/views/QuestStageContainers.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class ClipPlayer;
class Node;
} // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class GoodsContainer;

/// The machine: its animator plays stage n's entry at "machineState" n*10+1 and its action and exit at n*10+2.
class TileQuestMachineView final : public engine::Component {
public:
    static constexpr std::string_view ANIMATOR_MACHINE_STATE_INT_NAME = "machineState";
    static constexpr int ANIMATOR_MACHINE_IN_ANIMATION_CONST = 1;
    static constexpr int ANIMATOR_MACHINE_ACTION_AND_OUT_ANIMATION_CONST = 2;

    static void Describe(engine::ComponentDescription<TileQuestMachineView>& description);

    engine::Task<> PlayInAnimationForState(int stateNum);
    engine::Task<> PlayActionAndOutAnimationForState();
    int CurrentState() const { return _currentStage; }

private:
    /// Waits until the machine is shown; false, logged, when its animator has no controller to play.
    engine::Task<bool> AnimatorReady();
    engine::Task<> WaitForAnimatorCurrentClip();

    engine::Ref<engine::Animator> _animator;
    int _currentStage = 0;
};

/// The bar of the stage in the machine, with its percent.
class TileQuestProgressBar final : public engine::Component {
public:
    static constexpr std::string_view PERCENT = "%";

    static void Describe(engine::ComponentDescription<TileQuestProgressBar>& description);

    void SetView(float percent, bool shouldAnimate);
    void SetBarFillWithAnimation(float percent);
    void SetBarFillWithoutAnimation(float percent);
    /// Truncated: 0.999 reads "99%".
    static std::string GetPercentText(float percent);

private:
    engine::Ref<engine::ui::Image> _barFillImage;
    engine::Ref<engine::ui::Text> _precentageText;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::Linear;
};

/// A dot per stage: green before the current one, yellow for it, empty after. The dots are `_dots`'s children.
class TileQuestProgressDotsView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TileQuestProgressDotsView>& description);

    /// `stage` counts from 0.
    void SetView(int stage);
    const std::string& GetSprite(int index, int stage) const;

private:
    engine::Ref<engine::Node> _dots;
    std::string _emptyDotSprite;
    std::string _greenDotSprite;
    std::string _yellowDotSprite;
};

/// The machine's display: the bar, the dots, and the collect button with the stage's caption.
class TileQuestMachineUIView final : public engine::Component {
public:
    static constexpr std::string_view TERM_BUTTON_DEFAULT_LOCALIZE = "Quest/TilesFactory/Button/DefaultText";

    static void Describe(engine::ComponentDescription<TileQuestMachineUIView>& description);

    /// `stage` counts from 1. Collect is on only at exactly 100%.
    void SetView(int stage, float percent, bool shouldAnimateBarFill);
    /// `stage` counts from 0; the captions are `_buttonTextList` split at "|".
    std::string GetButtonText(int stage) const;
    void SetCollectButtonStateByStageStage();
    void SetCollectButtonStateManually(bool shouldEnable);
    static std::string termButtonOfStage(int stageNum);
    const engine::Ref<GenericButtonView>& Button() const { return _button; }

private:
    engine::Ref<TileQuestProgressDotsView> _progressDotsView;
    engine::Ref<TileQuestProgressBar> _progressBar;
    engine::Ref<GenericButtonView> _button;
    std::string _buttonTextList;
    std::string _buttonDefaultText = "CLAIM";
    int stagesHasTextNumber = 0;
    bool _isCollectButtonInteractable = false;
};

/// The prize of the quest's last stage, on a screen that stays grey until the last stage is reached.
class TileQuestFinalPrizeView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TileQuestFinalPrizeView>& description);

    void InitializeFinalStage(const IMSGoodsList* goods);
    /// Starts on its own; gold plays the turn-gold clip, whose event changes the picture.
    void SetScreenColor(bool shouldSetToGold);
    void ChengeSpriteToGoldAnimationEvent();

private:
    std::string _turnGoldAnimation;
    engine::Ref<engine::ui::Image> _screenImage;
    std::string _greyScreenSprite;
    std::string _goldScreenSprite;
    engine::Ref<GoodsContainer> _goodsContainer;
};

} // namespace zuviva
