#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/quest/models/QuestProgressBarState.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Bundle;
class Node;
class Sprite;
} // namespace engine

namespace engine::ui {
class Image;
}

namespace zuviva {

class GoodsContainer;
class InGameQuestBoostView;
struct GameModel;

/// The quest's panel beside the match's results: the bar fills from where the match started to where it ended, a
/// stage completed in the match shows its prize, and a completed quest brings its collect button.
class QuestEndGameView final : public engine::Component {
public:
    static constexpr std::string_view END_GAME_QUEST_TITLE = "endGame_logo";

    static void Describe(engine::ComponentDescription<QuestEndGameView>& description);

    void Initialize(std::function<void()> onCollectClick);
    /// The quest's own title, from its in-game bundle, when the match counted for a running quest.
    void LoadAndSetQuestImages();
    void OnAssetBundleLoad(const engine::Bundle& bundle);
    void SetQuestTitleImage(const engine::Sprite& sprite);
    /// Starts on its own.
    void PlayInAnimation();
    void PlayOutAnimation();

private:
    void InitializeCollectButton(std::function<void()> onClick);
    /// The start state and the final one; none without a current quest.
    std::optional<QuestProgressBarState> InitializeProgressBar();
    engine::Task<> PlayIn();
    engine::Task<> FillProgressBarAnimation(QuestProgressBarState start);
    engine::Task<> TurnOnQuestGoods();
    engine::Task<> PlayClip(std::string name);

    engine::Ref<InGameQuestBoostView> _progressBar;
    engine::Ref<GoodsContainer> _goods;
    engine::Ref<engine::Node> _collectButton;
    engine::Ref<engine::ui::Image> _questTitle;
    std::string _progressBarInAnimation;
    std::string _rewardAnimation;
    std::string _collectButtonInAnimation;
    std::string _progressBarOutAnimation;
    std::optional<QuestProgressBarState> _questBarProgress;
};

/// Puts the quest's panel, and the match's boost with its bag count, in `container` when the match counted for a
/// quest; the panel's collect button calls `leave`. Gives what brings the panel in, or nothing without a panel.
std::function<void()> ShowEndGameQuestPanel(engine::Ref<engine::Node> container, std::function<void()> leave);

} // namespace zuviva
