#pragma once

#include "engine/async/Task.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/saga/QuestModelReceiver.h"
#include "ui/assets/TemplateRef.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/views/BgViewBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Node;
} // namespace engine

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace zuviva {

class FeatureSkin;
class GoodsContainer;
class QuestInfoPopup;
class TableGroupView;

/// The panel of a completed saga quest: the final prize and one collect button that claims every stage still
/// waiting and then the last one, and closes its popup after the last claim is granted.
class QuestCompletedView final : public BgViewBehaviour, public IModelReceiver<QuestModel> {
public:
    static constexpr float COLLECT_LOCK_SECONDS = 3.2f;
    static constexpr std::string_view ERROR_TEXT = "an error occurred. Please try again later.";

    static void Describe(engine::ComponentDescription<QuestCompletedView>& description);

    void SetModel(std::shared_ptr<QuestModel> model) override;
    void SetClosableParent(std::weak_ptr<IClosable> closableParent) { _closableParent = std::move(closableParent); }
    void ShowCompletedAnimation();
    void OnCollectClick();
    void OnCollectResponse(const QuestClaimResult& result);

    /// The final prize was granted: the goods and where they fly from.
    std::function<void(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> from)>
        OnFinalCollectButtonResponse;

    const engine::Ref<engine::ui::Button>& CollectButton() const { return _collectButton; }

protected:
    void OnAdded() override;

private:
    engine::Task<> CloseAfterDelay();

    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<GoodsContainer> _finalStageGoods;
    float _delayBeforeClose = 2;
    std::shared_ptr<QuestModel> _model;
    std::weak_ptr<IClosable> _closableParent;
};

/// The saga quest's popup: the title and countdown, the route of stages with their prizes, the quest's tables, the
/// rules and, for a completed quest, the panel that claims what is left. Its art comes from the quest's lounge
/// bundle.
class DynamicQuestPopup final : public BgPopupBase, public IQuestPopup, public IClosable {
public:
    enum class State { Running = 0, Completed = 1 };

    static void Describe(engine::ComponentDescription<DynamicQuestPopup>& description);

    /// The popup, filled and re-skinned, made inactive for the queue to show; fails when the template or the
    /// bundle's art cannot be had.
    static engine::Task<engine::Ref<DynamicQuestPopup>> CreateAsync(std::shared_ptr<QuestModel> model,
                                                                    std::string bundlePath);
    /// The template of a quest's kind; empty for the tile quest, which brings its own.
    static TemplateRef ResolvePrefab(const QuestModel& model);
    /// The one template of the saga, cannon, dice and board quests.
    static inline TemplateRef view = "features/quest/saga/saga_quest";
    /// The table group of the popup made last.
    static inline engine::Ref<TableGroupView> tables;

    void SetModel(std::shared_ptr<QuestModel> model);
    void UpdateTimerText(int timerRemainingCount) override;
    void DisableTimerText() override;
    void CloseView() override;
    void OnCloseClick() override;
    /// A fresh rules popup for the quest, from the one the template holds; none when it has none.
    engine::Ref<QuestInfoPopup> CreateInfo(std::shared_ptr<QuestModel> model);
    void OnTimerEnd();

    State state() const { return _state; }
    const std::shared_ptr<QuestModel>& model() const { return _model; }
    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::FullHD; }

protected:
    void OnAdded() override;
    void OnRemoved() override;
    void OnEnterAnimationComplete() override;
    void PlayOpeningSound() override;

private:
    /// What a new popup does before it is filled: its transitions, the balance and the table group.
    void OnMade();
    static engine::Task<> Fill(engine::Ref<DynamicQuestPopup> popup, std::shared_ptr<QuestModel> model,
                               std::string bundlePath);
    void ApplySkin(const FeatureSkin& skin);
    void UpdateGoodsAndPlayCollectTween(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> parent);
    engine::Task<> FlyGoodsToPlace(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> parent);

    engine::Ref<engine::Node> _completedContainer;
    engine::Ref<QuestCompletedView> _completedView;
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Node> _timerParent;
    engine::Ref<engine::ui::Text> _timerText;
    std::shared_ptr<QuestModel> _model;
    State _state = State::Running;
    std::optional<std::string> _callToActionText;
    /// The collect replies that this popup flies, from its entry until it leaves the screen.
    ViewListeners _collectListeners;
};

} // namespace zuviva
