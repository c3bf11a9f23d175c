/*
 * Builds the quest panel shown with a match's results and runs its animation as a chain of
 * coroutines. ShowEndGameQuestPanel creates the panel, sets up the boost circle and the view, and
 * hands back a function that starts the show later. From there the bar is set to its state at the
 * match's start, fills to the current state, shows a prize if the stage changed, and brings in the
 * collect button if the quest is completed. The states come from the quest controller and its
 * match record, so the match's opening and result must have been read into them first.
 */
#include "features/quest/views/QuestEndGameView.h"

#include "assets/bundles/AssetBundleController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/log/AppLog.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/controllers/QuestMatchModel.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBoostViews.h"

namespace zuviva {

namespace {

constexpr std::string_view PANEL_TEMPLATE = "features/quest/endgame_panel";

} // namespace

void QuestEndGameView::Describe(engine::ComponentDescription<QuestEndGameView>& description) {
    using V = QuestEndGameView;
    description.Required("_progressBar", &V::_progressBar)
        .Required("_goods", &V::_goods)
        .Required("_collectButton", &V::_collectButton)
        .Field("_questTitle", &V::_questTitle)
        .Field("_progressBarInAnimation", &V::_progressBarInAnimation)
        .Field("_rewardAnimation", &V::_rewardAnimation)
        .Field("_collectButtonInAnimation", &V::_collectButtonInAnimation)
        .Field("_progressBarOutAnimation", &V::_progressBarOutAnimation);
}

void QuestEndGameView::Initialize(std::function<void()> onCollectClick) {
    InitializeCollectButton(std::move(onCollectClick));
    LoadAndSetQuestImages();
}

void QuestEndGameView::LoadAndSetQuestImages() {
    const auto controller = DiceQuestController::ForViews();
    const auto quest = controller ? controller->ResolveGameDiceQuest() : nullptr;
    const auto bundles = Bg::HasC() ? Bg::C().assetBundles : nullptr;
    // Without a quest or a bundle controller the panel stays usable with the title it was built
    // with; a missing picture never stops the rest of the set-up.
    if (!quest || !bundles)
        return;
    // An empty path is one the controller refused: the panel keeps its own title.
    const auto path = controller->ResolveQuestBundlePath(*quest, false);
    if (path.empty())
        return;
    // The bundle's own pictures, its atlas's among them: a small title is packed with the others.
    bundles->LoadBundle(path, true,
                        [self = engine::Ref<QuestEndGameView>::From(*this)](std::shared_ptr<engine::Bundle> bundle) {
                            // The load can finish after the panel is gone, so the callback holds a
                            // Ref and tests it instead of relying on a bare `this`.
                            if (self && bundle)
                                self->OnAssetBundleLoad(*bundle);
                        });
}

void QuestEndGameView::OnAssetBundleLoad(const engine::Bundle& bundle) {
    if (const auto title = AssetBundleController::FindBundleSprite(bundle, END_GAME_QUEST_TITLE))
        SetQuestTitleImage(*title);
    else
        engine::LogError("Could not find sprite for {}", END_GAME_QUEST_TITLE);
}

void QuestEndGameView::SetQuestTitleImage(const engine::Sprite& sprite) {
    if (_questTitle)
        _questTitle->SetSprite(sprite);
}

// Hides the button in every case and hooks up the click only if the quest is already completed at
// this moment. FillProgressBarAnimation shows the button later under the same condition but
// subscribes nothing, so the quest's final state has to be known before Initialize runs.
void QuestEndGameView::InitializeCollectButton(std::function<void()> onClick) {
    _collectButton->SetActive(false);
    const auto quest = DiceQuestController::ForViews();
    const auto current = quest ? quest->GetCurrentQuest() : nullptr;
    if (!current || !current->isCompleted())
        return;
    if (auto button = _collectButton->GetComponentInChildren<engine::ui::Button>(true))
        button->clicked.Subscribe(*this, [onClick = std::move(onClick)] {
            if (onClick)
                onClick();
        });
}

void QuestEndGameView::PlayInAnimation() {
    std::ignore = PlayIn();
}

void QuestEndGameView::PlayOutAnimation() {
    std::ignore = PlayClip(_progressBarOutAnimation);
}

// Puts the bar at the match's start state, keeps the final state in _questBarProgress for
// FillProgressBarAnimation, and returns the start. The final state is read from the current stage,
// so it reflects whatever the controller holds when the panel comes in.
std::optional<QuestProgressBarState> QuestEndGameView::InitializeProgressBar() {
    const auto quest = DiceQuestController::ForViews();
    const auto current = quest ? quest->GetCurrentQuest() : nullptr;
    const auto stage = current ? current->currentStage() : nullptr;
    if (!stage) {
        AppLog::HandleError("Trying to initialize quest and game view but current Quest is null");
        return std::nullopt;
    }
    const QuestProgressBarState final{stage->index, current->GetStagePercentageComplete(stage.get())};
    const QuestMatchModel* game = quest->Game();
    // A match whose quest was not known at its start has no start state: the bar stands at the end at once.
    const QuestProgressBarState start =
        game && game->barStateOnStartGame
            ? QuestProgressBarState{game->barStateOnStartGame->first, game->barStateOnStartGame->second}
            : final;
    _progressBar->GetNode()->SetActive(true);
    _progressBar->Initialize(start);
    _questBarProgress = final;
    return start;
}

// The bar gets its start state before the clip plays, so it comes into view showing the old
// progress and moves only afterwards. Without a current stage the clip still plays, but nothing is
// filled and no collect button appears.
engine::Task<> QuestEndGameView::PlayIn() {
    const auto start = InitializeProgressBar();
    co_await PlayClip(_progressBarInAnimation);
    if (start)
        co_await FillProgressBarAnimation(*start);
}

// Moves the bar from `start` to the stored final state. For example, from stage 2 at 0.6 to stage
// 3 at 0.25 it fills stage 2 to 1, shows the prize, jumps to stage 3 at 0, then fills to 0.25. A
// match that passes several stages still makes one such change: stages between the two are not
// shown.
engine::Task<> QuestEndGameView::FillProgressBarAnimation(QuestProgressBarState start) {
    if (!_questBarProgress)
        co_return;
    const auto final = *_questBarProgress;
    if (final.Stage == start.Stage) {
        // This update is not awaited, so within one stage the collect button may come in while the
        // bar is still moving.
        std::ignore = _progressBar->UpdateView(final, true);
    } else {
        co_await _progressBar->UpdateView({start.Stage, 1}, true);
        co_await TurnOnQuestGoods();
        // The jump to the new stage's empty bar is unanimated; animating it would show progress
        // running backwards.
        std::ignore = _progressBar->UpdateView({final.Stage, 0}, false);
        co_await _progressBar->UpdateView(final, true);
    }
    // The quest is fetched again because the waits above give it time to change or go away.
    const auto quest = DiceQuestController::ForViews();
    const auto current = quest ? quest->GetCurrentQuest() : nullptr;
    if (current && current->isCompleted()) {
        _collectButton->SetActive(true);
        std::ignore = PlayClip(_collectButtonInAnimation);
    }
}

// Takes the prize from the stage copy made when the match opened. The quest's current stage has
// already moved on by now and would give the next prize instead of the one just won.
engine::Task<> QuestEndGameView::TurnOnQuestGoods() {
    const auto quest = DiceQuestController::ForViews();
    const QuestMatchModel* game = quest ? quest->Game() : nullptr;
    const auto& stage = game ? game->lastDiceQuestStageModel : nullptr;
    if (!stage || !stage->goods)
        co_return;
    _goods->GetNode()->SetActive(true);
    _goods->Initialize(*stage->goods);
    co_await PlayClip(_rewardAnimation);
}

// The name is taken by value so that the coroutine owns it across its wait. An empty name or a
// node without a player ends at once, which lets the callers await optional animations without
// checking.
engine::Task<> QuestEndGameView::PlayClip(std::string name) {
    if (name.empty())
        co_return;
    if (const auto player = GetNode()->GetComponent<engine::ClipPlayer>())
        co_await player->PlayAsync(name);
}

std::function<void()> ShowEndGameQuestPanel(engine::Ref<engine::Node> container, std::function<void()> leave) {
    const auto quest = DiceQuestController::ForViews();
    const QuestMatchModel* game = quest ? quest->Game() : nullptr;
    if (!container || !game || !game->hasQuestSupport || !quest->GetCurrentQuest())
        return {};
    auto panel = engine::Application::Current()->Library().Instantiate(PANEL_TEMPLATE, container);
    const auto view = panel->GetComponentInChildren<QuestEndGameView>(true);
    if (!view) {
        engine::LogError("The quest's end-game panel has no QuestEndGameView");
        return {};
    }
    if (const auto boost = panel->GetComponentInChildren<QuestLobbyBoostIndicator>(true)) {
        // The circle depends on the number of bags, not on the level: with 0 bags it is hidden,
        // with 3 it shows the look for boostBagId and a counter of 3.
        const bool shown = game->boostBagsAmount > 0;
        boost->GetNode()->SetActive(shown);
        if (shown) {
            boost->Initialize(game->boostBagId);
            boost->SetNotification(game->boostBagsAmount);
        }
    }
    view->Initialize(std::move(leave));
    // The caller may run this long after the panel was made, or after it was destroyed, hence the
    // test of the captured view.
    return [view] {
        if (view)
            view->PlayInAnimation();
    };
}

} // namespace zuviva
