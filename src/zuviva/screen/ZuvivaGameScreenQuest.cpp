/*
 * Shows the quest's progress bar during a match and plays its updates. ShowQuestBanner builds the
 * banner from a template and keeps references to its parts; UpdateQuestBanner later animates those
 * same parts and does nothing when no banner was built. An optional boost plays out in full before
 * the bar itself moves.
 */
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "comms/models/game/GameModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBoostViews.h"

namespace zuviva {

namespace {

constexpr std::string_view QUEST_BANNER_TEMPLATE = "features/quest/ingame_banner";

} // namespace

void ZuvivaGameScreen::ShowQuestBanner(bool shouldAnimate) {
    // A banner shown before goes whole, its boost's circle and path with its bar.
    if (const auto shown = _questBannerRoot.Lock())
        shown->Destroy();
    // Cleared before the early returns below, so UpdateQuestBanner never works on parts of the
    // banner just destroyed.
    _questBannerRoot = {};
    _questBanner = {};
    _questBoost = {};
    _questBoostTweens = {};
    const auto game = Game();
    const auto quest = DiceQuestController::ForViews();
    // A match whose quest the app does not hold yet has no bar: it comes with the next match.
    const auto state = game && game->hasQuestSupport && quest ? quest->GetBarStateByCurrentQuest() : std::nullopt;
    if (!state)
        return;
    const auto slot = GetNode()->FindDescendant("QuestSlot");
    if (!slot) {
        engine::LogError("The match screen has no place for the quest's bar");
        return;
    }
    // The state at the start is noted on the game once there is a place for the bar, even if the
    // template turns out to hold no bar view.
    game->barStateOnStartGame = std::pair{state->Stage, state->Percent};
    auto banner = engine::Application::Current()->Library().Instantiate(QUEST_BANNER_TEMPLATE, slot);
    _questBannerRoot = banner;
    _questBanner = banner->GetComponentInChildren<InGameQuestBoostView>(true);
    _questBoost = banner->GetComponentInChildren<QuestLobbyBoostIndicator>(true);
    _questBoostTweens = banner->GetComponent<InGameBoostReceivedTweens>();
    if (!_questBanner)
        return;
    // Hidden until UpdateQuestBanner is given a boost level.
    if (_questBoost)
        _questBoost->GetNode()->SetActive(false);
    _questBanner->Initialize(*state);
    // The flag is passed inverted.
    _questBanner->PlayInAnimation(!shouldAnimate);
}

engine::Task<> ZuvivaGameScreen::UpdateQuestBanner(QuestProgressBarState state, std::optional<int> boostLevel,
                                                   bool shouldAnimate) {
    const auto banner = _questBanner;
    if (!banner)
        co_return;
    if (boostLevel && _questBoost && _questBoostTweens) {
        const auto boost = _questBoost;
        boost->Initialize(*boostLevel);
        boost->GetNode()->SetActive(true);
        PlayHaptic("LightImpact");
        boost->PlayOnQuestPointsRecievedAnimation();
        co_await _questBoostTweens->PlayTweensOnTransform(boost->GetNode());
        PlayHaptic("MediumImpact");
        // Tested again because the banner may have been replaced or destroyed during the wait.
        if (boost)
            boost->GetNode()->SetActive(false);
    }
    if (banner)
        co_await banner->UpdateView(state, shouldAnimate);
}

} // namespace zuviva
