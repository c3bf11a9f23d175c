/*
 * Fills the match's info bar from a `GameInfoData` and runs its entrance and exit. `StartGame`
 * hands the variant and the joker flag to the title view, writes the bet, target and round, and
 * lets touches reach the bar; `PlayEndGame` blocks touches again and waits out the closing clip. A
 * press of the quit button and the back key both end in `OnQuitButtonClick`, which only raises
 * `QuitRequested` and leaves the bar as it is.
 */
#include "zuviva/screen/hud/GameInfoView.h"

#include "common/format/Currency.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "zuviva/match/model/Helper.h"
#include "zuviva/screen/hud/HudEffects.h"

namespace zuviva {

void GameInfoVariantTitleView::Describe(engine::ComponentDescription<GameInfoVariantTitleView>& description) {
    description.Field("_background", &GameInfoVariantTitleView::_background)
        .Field("_icon", &GameInfoVariantTitleView::_icon)
        .Required("_text", &GameInfoVariantTitleView::_text)
        .Field("_basicBackground", &GameInfoVariantTitleView::_basicBackground)
        .Field("_jokerBackground", &GameInfoVariantTitleView::_jokerBackground)
        .Field("_jokerIcon", &GameInfoVariantTitleView::_jokerIcon);
}

// An unnamed variant is logged and returns before any widget is touched, so the title keeps its
// earlier look.
void GameInfoVariantTitleView::Initialize(ZuvivaGameVariant gameVariant, bool isJoker) {
    const auto name = Helper::GetFormattedGameVariantName(gameVariant);
    if (name.empty()) {
        engine::LogError("no title data for game variant {}", static_cast<int>(gameVariant));
        return;
    }
    _text->SetText(std::string(name));
    const auto& background = isJoker ? _jokerBackground : _basicBackground;
    // An empty sprite key leaves the background's present sprite in place instead of clearing it.
    if (_background && !background.name.empty())
        _background->SetSprite(background.name);
    if (_icon) {
        // The icon shows only for a joker game that has an icon key; otherwise its node is
        // switched off, which also hides an icon left by an earlier joker game.
        _icon->GetNode()->SetActive(isJoker && !_jokerIcon.name.empty());
        if (isJoker && !_jokerIcon.name.empty())
            _icon->SetSprite(_jokerIcon.name);
    }
}

void GameInfoView::Describe(engine::ComponentDescription<GameInfoView>& description) {
    description.Required("_variantTitleView", &GameInfoView::_variantTitleView)
        .Field("_roundIndexText", &GameInfoView::_roundIndexText)
        .Field("_targetScoreText", &GameInfoView::_targetScoreText)
        .Required("_betText", &GameInfoView::_betText)
        .Field("_quitButton", &GameInfoView::_quitButton)
        .Action("OnQuitButtonClick", &GameInfoView::OnQuitButtonClick);
}

void GameInfoView::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    _graphicRaycaster = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

void GameInfoView::OnStart() {
    // The quit button may sit in another panel, such as the settings menu, so it is wired here.
    if (_quitButton)
        _quitButton->clicked.Subscribe(*this, [this] { OnQuitButtonClick(); });
}

void GameInfoView::StartGame(const GameInfoData& data, bool shouldAnimate) {
    _variantTitleView->Initialize(data.variant, data.isJoker);
    _betText->SetText(Currency::Format(data.bet, "", CurrencyFormat::LONG_NO_DECIMAL));
    if (_targetScoreText)
        _targetScoreText->SetText(std::to_string(data.target));
    // The first round number is set without the pulse, which is kept for later changes of round.
    UpdateRoundIndex(data.round, false);
    if (_graphicRaycaster)
        _graphicRaycaster->SetBlocksRaycasts(true);
    if (shouldAnimate && _animation)
        _animation->Play(ANIMATION_CLIP_GAME_START);
}

void GameInfoView::UpdateRoundIndex(int round, bool shouldAnimate) {
    if (!_roundIndexText)
        return;
    _roundIndexText->SetText("Round " + std::to_string(round));
    // With two Yoyo loops the text grows to 1.25 and comes back, so it ends at its starting scale.
    // The tween's handle is dropped because nothing waits for it.
    if (shouldAnimate)
        (void)engine::Tweens::Scale(_roundIndexText->GetNode(), 1.25f, engine::Seconds(0.15))
            .SetLoops(2, engine::LoopType::Yoyo);
}

void GameInfoView::SetQuitButtonInteractable(bool isInteractable) {
    if (_quitButton)
        _quitButton->SetInteractable(isInteractable);
}

// Without a quit button this is false, so the back key then does nothing.
bool GameInfoView::IsQuitButtonInteractable() const {
    return _quitButton && _quitButton->Interactable();
}

void GameInfoView::OnQuitButtonClick() {
    QuitRequested.Raise();
}

void GameInfoView::OnBackButtonClicked() {
    if (IsQuitButtonInteractable())
        OnQuitButtonClick();
}

engine::Task<> GameInfoView::PlayEndGame() {
    // Touches are blocked before the wait, so the quit button cannot be pressed while the bar
    // leaves.
    if (_graphicRaycaster)
        _graphicRaycaster->SetBlocksRaycasts(false);
    co_await HudClips::Play(_animation, {std::string(ANIMATION_CLIP_GAME_END)});
}

} // namespace zuviva
