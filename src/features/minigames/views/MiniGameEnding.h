#pragma once

#include "features/minigames/views/MiniGameView.h"

namespace engine::ui {
class Button;
class InputField;
class ScrollView;
} // namespace engine::ui

namespace zuviva {

class MiniGameGoodsContainer;

/// One of the two game-over panels: revive for gems, or quit. One shows the goods at stake, the other has none.
class MiniGameGameOverPanel final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MiniGameGameOverPanel>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model);
    void SetupView();
    void ShowView();
    void SetPlayButton();
    void SetActive(bool state);
    bool IsActive() const;
    void OnPlayClick();
    void OnQuitClick();
    void StopSoundFuse();

private:
    void DisableButtons();
    engine::Task<> ReenableButtons();

    engine::Ref<engine::Node> panel;
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::ui::Button> quitButton;
    engine::Ref<engine::Node> playPriceContainer;
    engine::Ref<engine::ui::Text> playCostText;
    engine::Ref<engine::ui::Text> assistantText;
    engine::Ref<MiniGameGoodsContainer> potentialGoodsView;
    engine::Ref<engine::ui::ScrollView> goodsScrollRect;
    std::string clipFuse;
    int goodsMaxAmountView = 4;
    std::shared_ptr<MiniGameModel> _model;
    engine::CancellationSource _reenable;
};

/// The screen after the skull.
class MiniGameGameOverView final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameGameOverView>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateView();

protected:
    void OnEnabled() override;
    void OnDisabled() override { initialized = false; }

private:
    engine::Task<> AnnounceOpened();

    engine::Ref<engine::Node> _container;
    engine::Ref<MiniGameGameOverPanel> withGoodsPanel;
    engine::Ref<MiniGameGameOverPanel> withoutGoodsPanel;
    engine::Ref<engine::Animator> _animator;
    bool initialized = false;
};

/// The prompt with goods at stake: keep playing, or collect now.
class MiniGameMessage final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameMessage>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void ShowView();
    void Close();
    void CollectPrizes();
    void RefreshView();

private:
    engine::Ref<engine::Node> _container;
    engine::Ref<engine::ui::Button> _buttonYes;
    engine::Ref<engine::ui::Button> _buttonNo;
    std::string _clipAttention;
};

/// Closes the game when nothing is at stake, and otherwise asks first.
class MiniGameCloseButton final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameCloseButton>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateView(const std::string& state);
    void CloseButtonPressed();

private:
    engine::Ref<engine::ui::Button> _closeBtn;
};

/// The template's ambient loop, from its first frame until it goes.
class MiniGameSounds final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MiniGameSounds>& description);

protected:
    void OnStart() override { MiniGameViews::PlayClip(_ambient, true); }
    void OnDestroyed() override;

private:
    std::string _ambient;
};

/// Sounds and an end callback for animation events.
class AnimationTools final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AnimationTools>& description);
    void PlayAudioClip(const std::string& clip) const { MiniGameViews::PlayClip(clip); }
    void OnAnimationComplete() {
        if (onAnimationComplete)
            onAnimationComplete();
    }
    std::function<void()> onAnimationComplete;
};

/// A testers' panel, hidden until the template shows its button.
class CheatsView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CheatsView>& description);
    void OnCheatsButtonPressed();

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Button> cheatsButton;
    engine::Ref<engine::Node> cheatsWindow;
};

/// The cheat panel's buttons: gems, tickets, a tier, a stage, or a purge of the plan.
class CheatsEventSubscriber final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CheatsEventSubscriber>& description);
    void ClearButtonEvents();

protected:
    void OnCreated() override;

private:
    engine::Task<> ButtonIdempotence(engine::Ref<engine::ui::Button> button);
    void Wire(const engine::Ref<engine::ui::Button>& button, std::function<void()> send);

    engine::Ref<engine::ui::InputField> gemsBalance;
    engine::Ref<engine::ui::InputField> ticketBalance;
    engine::Ref<engine::ui::InputField> tierId;
    engine::Ref<engine::ui::InputField> stageId;
    engine::Ref<engine::ui::Button> setGemsButton;
    engine::Ref<engine::ui::Button> setTicketsButton;
    engine::Ref<engine::ui::Button> setTierButton;
    engine::Ref<engine::ui::Button> setStageButton;
    engine::Ref<engine::ui::Button> purgeDataButton;
    float blockTime = 1.5f;
};

} // namespace zuviva
