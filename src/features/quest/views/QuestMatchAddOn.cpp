/*
 * Ties a match to the running quest: it reads quest data from the match's messages into a
 * QuestMatchModel and drives the progress banner on the match screen. ReadOpening starts a new
 * record, OnMatchShown builds the banner from it and notes the bar's start state, and
 * ReadMatchResult adds the outcome and the boost bags. ResultsPanel then supplies the panel for
 * the results. The quest controller is fetched through a callback at each use, and a reconnect
 * keeps its progress aside until the match has been rebuilt.
 */
#include "features/quest/views/QuestMatchAddOn.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/controllers/QuestMatchModel.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/QuestEndGameView.h"
#include "zuviva/match/controller/IMatchScreenPlaces.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

namespace Read = MessageReadExtensions;

constexpr std::string_view QUEST_BANNER_TEMPLATE = "features/quest/ingame_banner";
/// A completed stage's item with fewer than this many parts carries no state: it is "C".
constexpr int COMPLETED_STAGE_STRING_MIN_ITEMS = 3;

} // namespace

// _match is filled from the start, so the readers can use the record even before any opening has
// come.
QuestMatchAddOn::QuestMatchAddOn(std::function<std::shared_ptr<DiceQuestController>()> quest)
    : _quest(std::move(quest)), _match(std::make_shared<QuestMatchModel>()) {}

void QuestMatchAddOn::ReadOpening(const MatchOpening& opening) {
    // Every match starts from a clean record, as its own model does.
    _match = std::make_shared<QuestMatchModel>();
    auto* game = _match.get();
    const auto controller = _quest();
    if (!controller)
        return;
    // The quest id sits at a different index in a return to a running match than in a normal
    // opening. A missing value reads as 0, which means that this match does not count for a quest.
    const int questId = Read::TryGetInt(opening.user, opening.isReturn ? RETURN_QUEST_ID_IDX : OPENING_QUEST_ID_IDX, 0);
    game->hasQuestSupport = questId > 0;
    _returnProgress.reset();
    if (questId < 1)
        return;
    game->lastDiceQuestId = game->currentDiceQuestId;
    game->currentDiceQuestId = questId;
    const auto quest = controller->GetDiceQuestById(questId);
    if (!quest) {
        // The quest is unknown to the app, so its data is requested and reading stops.
        // hasQuestSupport stays true, but there is no stage copy, so the results panel will have
        // no prize to show.
        controller->SendGetDiceQuestDataCommand();
        return;
    }
    // A copy: the quest's own stage moves on during the match, and the end of the match compares with this one.
    if (const auto stage = quest->currentStage())
        game->lastDiceQuestStageModel = std::make_shared<QuestStageModel>(*stage);
    if (!opening.isReturn)
        return;
    // The points must be updated before the percentage is read, or the saved progress would be the
    // one from before the disconnection. The stage copy above is taken before this update, so it
    // keeps the earlier stage.
    controller->UpdateDataOnReconnect(*quest, Read::TryGetLong(opening.user, RETURN_QUEST_POINTS_IDX, 0));
    if (const auto stage = quest->currentStage())
        _returnProgress = QuestProgressBarState{stage->index, quest->GetStagePercentageComplete(stage.get())};
}

// Blocks without quest points are skipped. If the app holds 120 points and a block says 150, an
// error with both numbers is reported and the app's 120 stays.
void QuestMatchAddOn::ReadRoundResult(const MatchResult& result) {
    // The round's quest points of every player block against the app's: a difference is reported, nothing changed.
    const auto controller = _quest();
    const auto quest = controller ? controller->GetCurrentQuest() : nullptr;
    for (const auto& entry : result.players.Params()) {
        const auto* block = dynamic_cast<const CompositeParam*>(entry.get());
        if (!block || !Read::IsFullComp(*block, ROUND_QUEST_POINTS_IDX))
            continue;
        if (!quest) {
            AppLog::HandleError("EndRoundCommand: Quest data received but current Quest is null");
            continue;
        }
        const auto points = Read::GetLong(Read::GetComp(*block, ROUND_QUEST_POINTS_IDX), 0);
        if (points != quest->currentQuestPoints)
            AppLog::HandleError(fmt::format(
                "[QuestPoints] [EndRoundCommand] Current quest points are not synchronized between client and "
                "server.Client Quest Points: {}, Server Quest Points: {}",
                quest->currentQuestPoints, points));
    }
}

// Part 0 of the quest block carries the quest's progress and part 1 the match's boost. They are
// read independently, so an unknown or absent quest does not stop the boost from being read.
void QuestMatchAddOn::ReadMatchResult(const MatchResult& result) {
    // The quest's results in the user's block of the match's end: its status, stages and the match's boost.
    const auto controller = _quest();
    auto* game = _match.get();
    if (!controller || !result.user)
        return;
    const auto& user = *result.user;
    if (!Read::IsFullComp(user, MATCH_QUEST_IDX)) {
        // Without a quest block the current id is cleared and the boost fields keep the values
        // they had.
        game->currentDiceQuestId = 0;
        return;
    }
    const auto& block = Read::GetComp(user, MATCH_QUEST_IDX);
    if (!Read::IsFullComp(block, 0)) {
        game->currentDiceQuestId = 0;
    } else {
        const auto& data = Read::GetComp(block, 0);
        const int questId = Read::GetInt(data, 0);
        if (const auto quest = controller->GetDiceQuestById(questId)) {
            // Status and stage data are applied before the completed stages below, so those
            // per-stage updates act on the refreshed list.
            quest->status = Read::GetInt(data, 1);
            game->diceQuestDeltaBalance = Read::GetLong(data, 2);
            controller->TryUpdateDiceQuestStagesData(questId,
                                                     Read::IsComp(data, 3) ? &Read::GetComp(data, 3) : nullptr);
            // An item's parts are passed on in swapped order: the item (4, 7) becomes
            // UpdateQuestStagesInfo(questId, 7, 4, "C"), and a third part, if there is one,
            // replaces the "C".
            if (Read::IsFullComp(data, 5))
                for (const auto& item : Read::GetComp(data, 5).Params()) {
                    const auto* stage = dynamic_cast<const CompositeParam*>(item.get());
                    if (!stage || stage->Params().empty())
                        continue;
                    const bool hasState = stage->Params().size() >= COMPLETED_STAGE_STRING_MIN_ITEMS;
                    controller->UpdateQuestStagesInfo(questId, Read::GetInt(*stage, 1), Read::GetInt(*stage, 0),
                                                      hasState ? Read::GetString(*stage, 2) : std::string("C"));
                }
        } else {
            controller->SendGetDiceQuestDataCommand();
        }
    }
    // These defaults are set before the boost is looked for, so a result without one leaves 0
    // bags, and the results panel then hides the boost circle.
    game->boostBagId = 0;
    game->boostBagsAmount = 0;
    game->questMomentumFactor = 1;
    if (Read::IsFullComp(block, 1) && Read::IsFullComp(Read::GetComp(block, 1), 0)) {
        const auto& boost = Read::GetComp(Read::GetComp(block, 1), 0);
        game->boostBagId = Read::GetInt(boost, 0);
        game->boostBagsAmount = Read::GetInt(boost, 1);
    }
}

// Needs the record made by ReadOpening. The old banner and every reference to it are dropped
// before the checks, so a match without a quest bar does not keep the bar of the match before.
void QuestMatchAddOn::OnMatchShown(std::shared_ptr<IMatchScreenPlaces> screen, bool animate) {
    // A banner shown before goes whole, its boost's circle and path with its bar.
    if (const auto shown = _bannerRoot.Lock())
        shown->Destroy();
    _bannerRoot = {};
    _banner = {};
    _boost = {};
    _boostTweens = {};
    _screen = screen;
    const auto quest = _quest();
    auto* game = _match.get();
    // A match whose quest the app does not hold yet has no bar: it comes with the next match.
    const auto state = game && game->hasQuestSupport ? quest->GetBarStateByCurrentQuest() : std::nullopt;
    if (!state || !screen)
        return;
    const auto slot = screen->BannerSlot();
    if (!slot) {
        engine::LogError("The match screen has no place for the quest's bar");
        return;
    }
    // Noted only once a place for the banner is known, and before the match adds progress. The
    // results panel fills its bar from this value; without it that bar stands at the final state
    // at once.
    game->barStateOnStartGame = std::pair{state->Stage, state->Percent};
    auto banner = engine::Application::Current()->Library().Instantiate(QUEST_BANNER_TEMPLATE, slot);
    _bannerRoot = banner;
    _banner = banner->GetComponentInChildren<InGameQuestBoostView>(true);
    _boost = banner->GetComponentInChildren<QuestLobbyBoostIndicator>(true);
    _boostTweens = banner->GetComponent<InGameBoostReceivedTweens>();
    if (!_banner)
        return;
    // The boost circle stays hidden until UpdateBanner has a boost level to show.
    if (_boost)
        _boost->GetNode()->SetActive(false);
    _banner->Initialize(*state);
    _banner->PlayInAnimation(!animate);
}

// The exchange empties _returnProgress as it takes the value, so the progress of a reconnect is
// played once and a further rebuild does nothing.
void QuestMatchAddOn::OnMatchRebuilt(std::shared_ptr<IMatchScreenPlaces>) {
    if (const auto progress = std::exchange(_returnProgress, std::nullopt))
        std::ignore = UpdateBanner(*progress, std::nullopt, true);
}

void QuestMatchAddOn::OnMatchEnding() {
    // The quest's bar leaves with the info bar.
    if (_banner)
        _banner->PlayOutAnimation();
}

ResultsPiece QuestMatchAddOn::ResultsPanel() {
    return &ShowEndGameQuestPanel;
}

// Shows the boost first, if a level is given, and moves the bar after its tweens have ended. With
// no level, as after a reconnect, the bar moves straight away.
engine::Task<> QuestMatchAddOn::UpdateBanner(QuestProgressBarState state, std::optional<int> boostLevel, bool animate) {
    const auto banner = _banner;
    if (!banner)
        co_return;
    if (boostLevel && _boost && _boostTweens) {
        // A local copy, because OnMatchShown may replace _boost during the wait below. The copy
        // still refers to the circle this call switched on, and it is tested again before being
        // hidden.
        const auto boost = _boost;
        const auto haptic = [this](std::string_view preset) {
            if (const auto screen = _screen.lock())
                screen->PlayHaptic(preset);
        };
        boost->Initialize(*boostLevel);
        boost->GetNode()->SetActive(true);
        haptic("LightImpact");
        boost->PlayOnQuestPointsReceivedAnimation();
        co_await _boostTweens->PlayTweensOnTransform(boost->GetNode());
        haptic("MediumImpact");
        if (boost)
            boost->GetNode()->SetActive(false);
    }
    // The banner may have been destroyed while the boost was playing, so it is tested a second
    // time.
    if (banner)
        co_await banner->UpdateView(state, animate);
}

} // namespace zuviva
