/*
 * Declares a view that holds a queue of prompts copied from the model, the prompt last taken from
 * it, and the timer of a running cooldown. Both click entry points advance the queue, while
 * drawing is private and driven by the model's events and by enabling. SetModel has to come first,
 * since prompts and buttons are drawn only once a model is set.
 */
#pragma once

#include "features/minigames/views/MiniGameView.h"

#include "engine/time/Clock.h"

#include <chrono>
#include <deque>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace zuviva {

class Timer;

/// The narrator: speaks the server's prompts one after another, offers the entry with its fee while the plan waits
/// to be entered, and counts a cool-down down.
class MiniGameDialogueView final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameDialogueView>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void OnClose() override;
    void OnClickAny() { NextMessage(); }
    void OnButtonClick() { NextMessage(); }
    /// "47:05:09" up to `daysCutoff` days, "3 Days" beyond.
    static std::string TimespanToHoursDate(std::chrono::seconds span, int daysCutoff);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void DisableAll();
    void Initialize();
    void SetupButtons();
    void OnAssistantChanged();
    void OnStartStage();
    void NextMessage();
    // A null prompt leaves the text as it is and updates just the buttons.
    void SetState(const MiniGameAssistant* prompt);
    void HandleButtons(const std::string& state);
    void ShowEntryFee();
    void CreateTimer();
    void UpdateTimerText();
    void OnTimerComplete();
    void PlayAssistantSound();
    void ShowCharacter();
    engine::Task<> HideCharacter();
    void DisposeTimer();
    std::string Sentence(const MiniGameAssistant& prompt) const;
    bool InCoolDown() const;

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _contentContainer;
    engine::Ref<engine::ui::CanvasGroup> _assistantContainer;
    engine::Ref<engine::Node> _darkness;
    engine::Ref<engine::ui::Text> _title1;
    engine::Ref<engine::ui::Text> _clickToContinueText;
    engine::Ref<engine::ui::Button> _btnStart;
    engine::Ref<engine::ui::Button> _btnRevive;
    engine::Ref<engine::ui::Button> _btnQuit;
    engine::Ref<engine::ui::Button> _btnBackground;
    engine::Ref<engine::Node> gemsStartIcon;
    engine::Ref<engine::ui::Text> gemsStartText;
    engine::Ref<engine::Node> ticketsIcon;
    engine::Ref<engine::ui::Text> ticketsText;
    engine::Ref<engine::ui::Text> _timerText;
    float fadeTime = 0.5f;
    /// Voice sounds, separated by commas.
    std::string _parrotClips;
    std::shared_ptr<Timer> _timer;
    // Prompts not yet shown; an empty queue in the pending state is the signal to offer the start
    // button.
    std::deque<MiniGameAssistant> assistantQueue;
    // Stays set after the queue runs out, so enabling can draw the last prompt again.
    std::optional<MiniGameAssistant> _currentAssistant;
    // Empty until the first sound, which therefore plays without a wait.
    std::optional<engine::Seconds> _lastSound;
    MiniGameAssistant emptyAssistant;
};

} // namespace zuviva
