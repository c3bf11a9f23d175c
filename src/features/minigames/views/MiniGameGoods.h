#pragma once

#include "features/minigames/views/MiniGameView.h"

namespace engine::ui {
class Button;
class ScrollView;
} // namespace engine::ui

namespace zuviva {

class QuorvaleGoodView;

/// Keeps a drawn good's place: its index in the whole bundle.
class OrderedGood final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<OrderedGood>&) {}
    int order = 0;
    engine::Ref<engine::Node> obj;
};

/// Draws a goods bundle as one of the host's good views per good, in the bundle's order whatever the order by kind.
class MiniGameGoodsContainer final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MiniGameGoodsContainer>& description);

    void CreateGoods(const QuorvaleGoodsList* bundle, bool excludeCoins);
    void DestroyGoodsObjects();
    /// Hands the goods to the app, then waits as long as their flight takes.
    engine::Task<> DeliverGoodsAsync(std::function<void()> onCompleted = {});
    const std::vector<engine::Ref<QuorvaleGoodView>>& GoodViews() const { return goodViewsList; }
    engine::Ref<engine::Node> Container() const;

private:
    void TryCreateGoods(const QuorvaleGoodsList& bundle, const engine::Ref<engine::Node>& parent,
                        std::string_view goodCode);
    void TryCreateFakeGoods(const QuorvaleGoodsList& bundle, const engine::Ref<engine::Node>& parent, int fakeGoodId);
    void PlaceChildInParent(const engine::Ref<engine::Node>& view, int order);
    engine::Ref<engine::Node> MakeGoodView(const engine::Ref<engine::Node>& parent) const;

    engine::Ref<engine::Node> _container;
    std::vector<engine::Ref<QuorvaleGoodView>> goodViewsList;
    std::vector<engine::Ref<OrderedGood>> goodViewsOrderedList;
    std::optional<QuorvaleGoodsList> goods;
};

/// The strip of goods won so far in the tier, where prizes fly to, with the claim button.
class MiniGameGoodsInventory final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameGoodsInventory>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateView();
    void UpdateGoods(const QuorvaleGoodsList& bundle);
    void OnStateChange(const std::string& state);
    /// Flies a copy of the good's view to the anchor.
    void AddToGoodsGroup(const engine::Ref<engine::Node>& goodsObject, float duration);
    void OnClaimClick();

protected:
    void OnStart() override;

private:
    engine::Ref<MiniGameGoodsContainer> _goodsContainer;
    engine::Ref<engine::Node> _anchorTransform;
    engine::Ref<engine::ui::Button> _claimButton;
    engine::Ref<engine::ui::ScrollView> goodsView;
    std::string _clipFlyingGoods;
    std::string _clipGoodsUpdated;
    int goodsMaxAmountView = 4;
};

/// The screen that hands the tier's winnings over, with the jackpot and the crown at the end of the last stage.
class MiniGameCollectView final : public MiniGameReceiver {
public:
    static constexpr std::string_view CROWN_OBJECT_NAME = "crown";
    static void Describe(engine::ComponentDescription<MiniGameCollectView>& description);
    /// The goods as collecting will leave them: tickets past the cap are dropped from the list.
    static QuorvaleGoodsList KeptGoods(const QuorvaleGoodsList& bundle, const MiniGameModel& model);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateView();
    void ShowView();
    void UpdateGoods(const QuorvaleGoodsList& bundle);
    void SetCrown(bool isActive);
    void OnCollectClick();
    void OnPrizesCollected();
    bool IsOpen() const;
    engine::Ref<MiniGameGoodsContainer> GoodsContainer() const { return _goodsContainer; }

protected:
    void OnEnabled() override;

private:
    engine::Task<> Deliver();
    engine::Task<> ReenableCollect();

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _jackpot;
    engine::Ref<MiniGameGoodsContainer> _goodsContainer;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::ui::Text> _assistantText;
    engine::Ref<engine::Animator> _animator;
    std::string _clipCollectClicked;
    engine::Ref<engine::Node> _crown;
};

} // namespace zuviva
