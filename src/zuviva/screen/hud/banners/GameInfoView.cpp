/*
 * Runs the match's info bar, its stars multiplier with a tooltip, and the parsing of the table
 * that gives each variant's title its look. `StartGame` sets the bar up for a match,
 * `CheckAndUpdateMultiplier` then brings the star and any open tooltip in line with `visualStars`,
 * and `PlayEndGame` closes the tooltip before the bar leaves. `_starsTooltip` is the shared state:
 * it marks the popup as open, and it is cleared both by the task that opened the popup and by
 * `PlayEndGame`. The codec at the end turns content text into the rows that
 * `GameInfoVariantTitleView::Initialize` searches.
 */
#include "zuviva/screen/hud/banners/GameInfoView.h"

#include "common/format/Currency.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "progression/stars/MultiplierStarView.h"
#include "progression/stars/StarsBarTooltipPopup.h"
#include "progression/stars/StarsModel.h"
#include "ui/ContentLists.h"
#include "zuviva/match/model/rules/GameVariantNames.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/screen/hud/HudEffects.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace zuviva {

void GameIdView::Describe(engine::ComponentDescription<GameIdView>& description) {
    description.Required("_gameIdText", &GameIdView::_gameIdText);
}

void GameIdView::SetGameId(std::int64_t gameId) {
    _gameIdText->SetText(fmt::format("Game ID: {}", gameId));
}

void GameInfoVariantTitleView::Describe(engine::ComponentDescription<GameInfoVariantTitleView>& description) {
    description.Required("_variantTitlesData", &GameInfoVariantTitleView::_variantTitlesData)
        .Field("_background", &GameInfoVariantTitleView::_background)
        .Field("_icon", &GameInfoVariantTitleView::_icon)
        .Required("_text", &GameInfoVariantTitleView::_text)
        .Required("_jokerIcon", &GameInfoVariantTitleView::_jokerIcon);
}

void GameInfoVariantTitleView::Initialize(ZuvivaGameVariant gameVariant, bool isJoker) {
    // The first row with this variant wins. A row without looks is treated like a missing one: the
    // error is logged and the title keeps what it showed before.
    const auto entry = std::ranges::find(_variantTitlesData, gameVariant, &VariantTitleDataByGameVariant::GameVariant);
    if (entry == _variantTitlesData.end() || !entry->VariantTitleData) {
        engine::LogError("no title data for game variant {}", GameVariantName(gameVariant));
        return;
    }
    const VariantTitleData& data = *entry->VariantTitleData;
    _text->SetText(std::string(Helper::GetFormattedGameVariantName(gameVariant)));
    _text->SetStyle(data.TextMaterial.name);
    if (_background)
        _background->SetSprite(isJoker ? data.JokerBackground.name : data.BasicBackground.name);
    // In a joker game the one `_jokerIcon` replaces the variant's own icon, whatever the variant.
    if (_icon)
        _icon->SetSprite(isJoker ? _jokerIcon.name : data.Icon.name);
}

void GameInfoView::Describe(engine::ComponentDescription<GameInfoView>& description) {
    description.Required("_variantTitleView", &GameInfoView::_variantTitleView)
        .Field("_roundIndexText", &GameInfoView::_roundIndexText)
        .Field("_targetScoreText", &GameInfoView::_targetScoreText)
        .Required("_betText", &GameInfoView::_betText)
        .Field("_quitButton", &GameInfoView::_quitButton)
        .Field("_starsMultiplierArea", &GameInfoView::_starsMultiplierArea)
        .Field("_starsMultiplierInfo", &GameInfoView::_starsMultiplierInfo)
        .Field("_star", &GameInfoView::_star)
        .Field("_starsBarTooltipAsset", &GameInfoView::_starsBarTooltipAsset)
        .Action("OnQuitButtonClick", &GameInfoView::OnQuitButtonClick)
        .Action("ShowStarsTooltip", &GameInfoView::ShowStarsTooltip);
}

// Either component may be missing from the node, so the code that uses them checks for null or, as
// `HudClips::Play` does, returns at once without a player.
void GameInfoView::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    _graphicRaycaster = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

void GameInfoView::OnStart() {
    // The quit button may sit in another panel, such as the settings menu, so it is wired here.
    if (_quitButton)
        _quitButton->clicked.Subscribe(*this, [this] { OnQuitButtonClick(); });
    // The back key quits the match for as long as the bar exists, as the quit button does.
    _backKey.Register([self = engine::Ref<GameInfoView>::From(*this)] {
        // The key handler is held outside the view, so it checks that the view still exists before
        // calling it.
        if (self)
            self->OnBackButtonClicked();
    });
}

// Gives back the key taken in `OnStart`, so that the back key no longer reaches this bar.
void GameInfoView::OnDestroyed() {
    _backKey.Release();
}

void GameInfoView::StartGame(const GameInfoData& data, bool shouldAnimate) {
    _variantTitleView->Initialize(data.variant, data.isJoker);
    _betText->SetText(Currency::Format(data.bet, "", CurrencyFormat::LONG_NO_DECIMAL));
    if (_targetScoreText)
        _targetScoreText->SetText(std::to_string(data.target));
    UpdateRoundIndex(data.round, false);
    // A negative multiplier means that the match has no stars: -1 hides the area, while 0 or 3
    // shows it.
    const bool stars = data.starsMultiplier >= 0;
    if (_starsMultiplierArea)
        _starsMultiplierArea->SetActive(stars);
    if (stars && _star) {
        _star->UpdateMultiplier(data.starsMultiplier, true);
        // The star starts out as winning whatever the standing; the first
        // `CheckAndUpdateMultiplier` that finds the player not leading flips it and plays the
        // change animation.
        _star->SetWinOrLooseState(true);
    }
    if (_graphicRaycaster)
        _graphicRaycaster->SetBlocksRaycasts(true);
    if (shouldAnimate && _animation)
        _animation->Play(ANIMATION_CLIP_GAME_START);
}

void GameInfoView::UpdateRoundIndex(int round, bool shouldAnimate) {
    if (!_roundIndexText)
        return;
    _roundIndexText->SetText("Round " + std::to_string(round));
    if (shouldAnimate)
        (void)engine::Tweens::Scale(_roundIndexText->GetNode(), 1.25f, engine::Seconds(0.15))
            .SetLoops(2, engine::LoopType::Yoyo);
}

void GameInfoView::SetQuitButtonInteractable(bool isInteractable) {
    if (_quitButton)
        _quitButton->SetInteractable(isInteractable);
}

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

// Compares the star with the current data and touches only what differs. Without a `visualStars`
// callback, data or a star it does nothing, and the tooltip is not refreshed either.
void GameInfoView::CheckAndUpdateMultiplier() {
    const auto data = visualStars ? visualStars() : nullptr;
    if (!data || !_star)
        return;
    bool changed = false;
    if (_star->Multiplier() != data->CurrentMultiplier) {
        _star->UpdateMultiplier(data->CurrentMultiplier, false);
        changed = true;
    }
    // The change animation plays at most once a call. If the multiplier goes from 2 to 3 and the
    // lead is lost together, both are applied first and this branch plays it; the `else` covers a
    // change of multiplier alone.
    if (_star->IsWinningStar() != data->IsLeadingInPoints) {
        _star->SetWinOrLooseState(data->IsLeadingInPoints);
        _star->PlayMultiplierChangeAnimation();
    } else if (changed) {
        _star->PlayMultiplierChangeAnimation();
    }
    // Reached even when the star did not change, so an open tooltip gets the newest data on each
    // such call.
    UpdateStarsTooltipIfOpen();
}

void GameInfoView::UpdateStarsTooltipIfOpen() {
    const auto data = visualStars ? visualStars() : nullptr;
    if (_starsTooltip && data)
        _starsTooltip->UpdateBar(*data);
}

bool GameInfoView::IsStarsTooltipOpen() const {
    return static_cast<bool>(_starsTooltip);
}

void GameInfoView::ShowStarsTooltip() {
    if (_starsTooltip)
        return;
    // The task is not awaited, as a button action has nothing to wait for. It sets `_starsTooltip`
    // before its first suspension, so a second press finds the tooltip open and returns above.
    std::ignore = OpenStarsTooltip();
}

// Makes the popup under this node, records it as open and completes when its `Open` task does. A
// set `instantiate` callback is used in place of the application's library, so the application is
// needed only without it. Missing data or an empty asset name ends the task quietly.
engine::Task<> GameInfoView::OpenStarsTooltip() {
    const auto data = visualStars ? visualStars() : nullptr;
    auto* app = engine::Application::Current();
    if (!data || (!instantiate && !app) || _starsBarTooltipAsset.empty())
        co_return;
    auto node = instantiate ? instantiate(_starsBarTooltipAsset, GetNode())
                            : app->Library().Instantiate(_starsBarTooltipAsset, GetNode());
    auto tooltip = node ? node->GetComponent<StarsBarTooltipPopup>() : engine::Ref<StarsBarTooltipPopup>();
    // A node that lacks the popup component is destroyed here, or it would stay under the bar with
    // nothing to close it.
    if (!tooltip) {
        engine::LogError("GameInfoView: {} is no stars tooltip", _starsBarTooltipAsset);
        if (node)
            node->Destroy();
        co_return;
    }
    // Without `_starsMultiplierInfo` the popup stays where it was instantiated.
    if (_starsMultiplierInfo)
        node->SetWorldPosition(_starsMultiplierInfo->WorldPosition());
    if (auto rect = node->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
    _starsTooltip = tooltip;
    // Cleared on every way out, so that the next press opens a new one.
    struct Forget {
        engine::Ref<GameInfoView> view;
        engine::Ref<StarsBarTooltipPopup> tooltip;
        // The view may be gone by the time the popup ends, hence the check. The comparison keeps
        // this task from clearing a newer tooltip: `PlayEndGame` may already have emptied the
        // field, and another popup may have been recorded since.
        ~Forget() {
            if (view && view->_starsTooltip.Lock() == tooltip.Lock())
                view->_starsTooltip = {};
        }
    } forget{engine::Ref<GameInfoView>::From(*this), tooltip};
    co_await tooltip->Open(*data, false, matchToken ? matchToken() : engine::CancellationToken{});
}

engine::Task<> GameInfoView::PlayEndGame() {
    // The exchange empties the field before the wait, so `IsStarsTooltipOpen` is false from here
    // on. A tooltip that is already closing is not closed a second time.
    if (auto tooltip = std::exchange(_starsTooltip, {}); tooltip && !tooltip->IsClosing())
        co_await tooltip->Close();
    if (_graphicRaycaster)
        _graphicRaycaster->SetBlocksRaycasts(false);
    co_await HudClips::Play(_animation, {std::string(ANIMATION_CLIP_GAME_END)});
}

} // namespace zuviva

namespace engine {
namespace {
/// The looks of a row of the variant title's table, in the order of `VariantTitleData`.
constexpr std::array<std::string_view, 4> LOOKS{"BasicBackground", "JokerBackground", "Icon", "TextMaterial"};
// Used only in error messages, but it has to list the same names as `LOOKS`. The `switch` in
// `Parse` relies on the order of `LOOKS`, so a new or moved look means changing all three.
constexpr std::string_view LOOK_LIST = "BasicBackground, JokerBackground, Icon, TextMaterial";
} // namespace

// Reads rows split by semicolons, each a variant, a colon and comma-separated looks, such as `V:
// BasicBackground=a, JokerBackground=b, Icon=c, TextMaterial=d` for a variant V. Malformed text
// throws `BindError`, so no partly read table is returned. Rows keep their order, and a repeated
// variant is not rejected.
std::vector<zuviva::VariantTitleDataByGameVariant>
FieldCodec<std::vector<zuviva::VariantTitleDataByGameVariant>>::Parse(std::string_view text, BindContext& context) {
    using zuviva::ContentLists::Split;
    using zuviva::ContentLists::Trim;
    std::vector<zuviva::VariantTitleDataByGameVariant> rows;
    for (const std::string& row : Split(text, ';')) {
        // Only the first colon splits the row, so a later one stays part of the looks.
        const auto colon = row.find(':');
        if (colon == std::string::npos)
            throw BindError("'" + row + "' names no variant before a colon");
        zuviva::VariantTitleDataByGameVariant entry{
            .GameVariant = FieldCodec<zuviva::ZuvivaGameVariant>::Parse(Trim(row.substr(0, colon)), context)};
        const std::string looks = Trim(std::string_view(row).substr(colon + 1));
        // A variant with nothing after its colon is allowed and gets a row with no
        // `VariantTitleData`.
        if (looks.empty()) {
            rows.push_back(std::move(entry));
            continue;
        }
        zuviva::VariantTitleData data;
        // Each look once, and none left out, so that no variant draws with another's picture by mistake.
        std::array<bool, LOOKS.size()> seen{};
        for (const std::string& pair : Split(looks, ',')) {
            const auto equals = pair.find('=');
            if (equals == std::string::npos)
                throw BindError("'" + pair + "' is no Key=name pair");
            const std::string key = Trim(std::string_view(pair).substr(0, equals));
            const std::string value = Trim(std::string_view(pair).substr(equals + 1));
            const auto look = std::ranges::find(LOOKS, key);
            if (look == LOOKS.end())
                throw BindError("'" + key + "' is none of " + std::string(LOOK_LIST));
            const auto index = static_cast<std::size_t>(look - LOOKS.begin());
            // The exchange marks the look as seen and returns the earlier mark, so a second `Icon`
            // in one row throws here.
            if (std::exchange(seen[index], true))
                throw BindError("the row of " + std::string(zuviva::GameVariantName(entry.GameVariant)) + " sets " +
                                key + " twice");
            switch (index) {
            case 0:
                data.BasicBackground = FieldCodec<ui::SpriteKey>::Parse(value, context);
                break;
            case 1:
                data.JokerBackground = FieldCodec<ui::SpriteKey>::Parse(value, context);
                break;
            case 2:
                data.Icon = FieldCodec<ui::SpriteKey>::Parse(value, context);
                break;
            // Only index 3, `TextMaterial`, gets here, since an unknown key has already thrown.
            default:
                data.TextMaterial = FieldCodec<ui::TextStyleKey>::Parse(value, context);
                break;
            }
        }
        // Unknown and repeated keys have been rejected by now, so this catches what is left: a row
        // with only three of the four looks throws.
        if (!std::ranges::all_of(seen, std::identity{}))
            throw BindError("the row of " + std::string(zuviva::GameVariantName(entry.GameVariant)) +
                            " needs each of " + std::string(LOOK_LIST));
        entry.VariantTitleData = std::move(data);
        rows.push_back(std::move(entry));
    }
    return rows;
}

} // namespace engine
