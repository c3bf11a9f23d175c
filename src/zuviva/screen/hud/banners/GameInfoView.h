#pragma once

#include "core/app/shell/AndroidBackButtonController.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class ClipPlayer;
namespace ui {
class Button;
class CanvasGroup;
} // namespace ui
} // namespace engine

namespace zuviva {

class MultiplierStarView;
class StarsBarTooltipPopup;
struct StarsBarData;

/// What the info bar tells of the match.
struct GameInfoData {
    ZuvivaGameVariant variant = ZuvivaGameVariant::Block;
    bool isJoker = false;
    int bet = 0;
    int target = 0;
    int round = 1;
    /// The first multiplier of a stars table; -1 at a table without stars.
    int starsMultiplier = -1;
};

/// The match's number in small print, for the player to quote when asking for help.
///
///     <GameIdView _gameIdText="#Text"/>
class GameIdView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameIdView>& description);
    void SetGameId(std::int64_t gameId);

private:
    engine::Ref<engine::ui::Text> _gameIdText;
};

/// How the info bar's title draws one variant: the background of its plain and its joker tables, its icon and the
/// style of its name.
struct VariantTitleData {
    engine::ui::SpriteKey BasicBackground;
    engine::ui::SpriteKey JokerBackground;
    engine::ui::SpriteKey Icon;
    engine::ui::TextStyleKey TextMaterial;
    bool operator==(const VariantTitleData&) const = default;
};

/// One row of the title's table; a row without data draws nothing.
struct VariantTitleDataByGameVariant {
    ZuvivaGameVariant GameVariant = ZuvivaGameVariant::Block;
    std::optional<VariantTitleData> VariantTitleData;
    bool operator==(const VariantTitleDataByGameVariant&) const = default;
};

/// The variant's name on the info bar, drawn in its variant's own looks; at a joker table the joker background and
/// the joker icon. The table is content, one row a variant:
///
///     _variantTitlesData="Block: BasicBackground=a, JokerBackground=b, Icon=c, TextMaterial=style; Draw: ..."
class GameInfoVariantTitleView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameInfoVariantTitleView>& description);
    void Initialize(ZuvivaGameVariant gameVariant, bool isJoker);

private:
    std::vector<VariantTitleDataByGameVariant> _variantTitlesData;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _text;
    engine::ui::SpriteKey _jokerIcon;
};

/// The match screen's info bar: the variant, the bet, the round and the target, the quit button and, at a stars
/// table, the multiplier star whose button opens the stars tooltip.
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
    /// Follows the shown stars: the star takes a new number or look with its change clip, and an open tooltip
    /// redraws.
    void CheckAndUpdateMultiplier();
    void UpdateStarsTooltipIfOpen();
    /// The stars area's button.
    void ShowStarsTooltip();
    bool IsStarsTooltipOpen() const;

    /// The match controller answers with the quit popup.
    engine::Event<> QuitRequested;
    /// The stars as the screen shows them, and the token of the running match.
    std::function<std::shared_ptr<const StarsBarData>()> visualStars;
    std::function<engine::CancellationToken()> matchToken;
    /// Makes the tooltip from its template; the running app's library when unset.
    std::function<engine::Ref<engine::Node>(std::string_view, engine::Ref<engine::Node>)> instantiate;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Ref<GameInfoVariantTitleView> _variantTitleView;
    engine::Ref<engine::ui::Text> _roundIndexText;
    engine::Ref<engine::ui::Text> _targetScoreText;
    engine::Ref<engine::ui::Text> _betText;
    engine::Ref<engine::ui::Button> _quitButton;
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::ui::CanvasGroup> _graphicRaycaster;
    engine::Ref<engine::Node> _starsMultiplierArea;
    engine::Ref<engine::Node> _starsMultiplierInfo;
    engine::Ref<MultiplierStarView> _star;
    std::string _starsBarTooltipAsset;
    engine::Ref<StarsBarTooltipPopup> _starsTooltip;
    BackKeyHandler _backKey;

    engine::Task<> OpenStarsTooltip();
};

} // namespace zuviva

namespace engine {
/// Rows between semicolons, each a variant's name, a colon and its looks as "Key=name" pairs between commas; every
/// sprite and style is checked, and each look is required.
template <>
struct FieldCodec<std::vector<zuviva::VariantTitleDataByGameVariant>> {
    static std::vector<zuviva::VariantTitleDataByGameVariant> Parse(std::string_view text, BindContext& context);
};
} // namespace engine
