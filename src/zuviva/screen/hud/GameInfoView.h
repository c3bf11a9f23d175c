#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "zuviva/match/model/GameVariant.h"

namespace engine {
class ClipPlayer;
namespace ui {
class Button;
class CanvasGroup;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// What the info bar tells of the match.
struct GameInfoData {
    ZuvivaGameVariant variant = ZuvivaGameVariant::Block;
    bool isJoker = false;
    int bet = 0;
    int target = 0;
    int round = 1;
};

/// The variant's name on the info bar, on the joker tables' background and icon where jokers are dealt.
class GameInfoVariantTitleView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameInfoVariantTitleView>& description);
    void Initialize(ZuvivaGameVariant gameVariant, bool isJoker);

private:
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _text;
    engine::ui::SpriteKey _basicBackground;
    engine::ui::SpriteKey _jokerBackground;
    engine::ui::SpriteKey _jokerIcon;
};

/// The match screen's info bar: the variant, the bet, the round and the target, and the quit button.
class GameInfoView : public engine::Component {
public:
    static constexpr std::string_view ANIMATION_CLIP_GAME_START = "zuviva/screen/hud/UI_InfoGame_In";
    static constexpr std::string_view ANIMATION_CLIP_GAME_END = "zuviva/screen/hud/UI_InfoGame_Out";

    static void Describe(engine::ComponentDescription<GameInfoView>& description);

    /// Fills the bar for the match; with `shouldAnimate` it slides in.
    void StartGame(const GameInfoData& data, bool shouldAnimate = true);
    void UpdateRoundIndex(int round, bool shouldAnimate);
    void SetQuitButtonInteractable(bool isInteractable);
    bool IsQuitButtonInteractable() const;
    /// The quit button; the back key does the same while the button is interactable.
    void OnQuitButtonClick();
    void OnBackButtonClicked();
    engine::Task<> PlayEndGame();

    /// The match controller answers with the quit popup.
    engine::Event<> QuitRequested;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Ref<GameInfoVariantTitleView> _variantTitleView;
    engine::Ref<engine::ui::Text> _roundIndexText;
    engine::Ref<engine::ui::Text> _targetScoreText;
    engine::Ref<engine::ui::Text> _betText;
    engine::Ref<engine::ui::Button> _quitButton;
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::ui::CanvasGroup> _graphicRaycaster;
};

} // namespace zuviva
