#pragma once

#include "economy/store/StoreController.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/popups/base/GameplayPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class PlayerModel;
class UICoinsView;

/// One line of goods in the purchase-success popup; its own layout arranges what it holds.
class PurchaseSuccessfulHorizontalGoodsView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PurchaseSuccessfulHorizontalGoodsView>& description);

    void AddGood(const engine::Ref<engine::Node>& newGoodObject);
    int NumberOfGoodsInLine() const { return _numOfGoods; }

private:
    int _numOfGoods = 0;
};

/// Lays a purchase's goods out in lines: coins, gems, rolls, one tile skin, then each pack.
class PurchaseSuccessfulGoodsContainer final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PurchaseSuccessfulGoodsContainer>& description);

    void Initialize(const std::shared_ptr<IMSGoodsList>& goods);
    const std::vector<engine::Ref<PurchaseSuccessfulHorizontalGoodsView>>& Lines() const { return _linesOfGoods; }
    /// The goods views made, in order, for the flights that start at them.
    const std::vector<std::pair<GoodType, engine::Ref<engine::Node>>>& Views() const { return _views; }

private:
    engine::Ref<engine::Node> Make(const std::string& templateName, GoodType type);
    void Place(const engine::Ref<engine::Node>& view);

    std::string _lineTemplate;
    std::string _coinsTemplate;
    std::string _gemsTemplate;
    std::string _rollsTemplate;
    std::string _packTemplate;
    std::string _tileSkinTemplate;
    int _maxNumberOfGoodsPerLine = 5;
    std::vector<engine::Ref<PurchaseSuccessfulHorizontalGoodsView>> _linesOfGoods;
    std::vector<std::pair<GoodType, engine::Ref<engine::Node>>> _views;
};

/// What a purchase or a prize granted, under its title; "collect" flies the coins and gems to their counters, which
/// count up from the balance before the purchase as they land.
class PurchaseSuccessfulPopup final : public GameplayPopup {
public:
    static constexpr std::string_view ANIMATION_IN = "economy/store/purchase_success_in";
    static constexpr std::string_view ANIMATION_IDLE = "economy/store/purchase_success_idle";

    static void Describe(engine::ComponentDescription<PurchaseSuccessfulPopup>& description);

    /// Called right after the queue made the popup. A custom title without an image keeps the template's title.
    void Initialize(PurchaseSuccessData purchaseData, PurchaseSuccessfulPopupTitleType titleType,
                    std::string titleImage = {});
    /// A custom title drawn from a downloaded picture; without one the title reads as total prizes.
    void Initialize(PurchaseSuccessData purchaseData, std::optional<engine::Sprite> customTitle);
    void OnCollectClick();
    bool IsCollected() const { return _collected; }
    const engine::Ref<PurchaseSuccessfulGoodsContainer>& GoodsContainer() const { return _goodsContainer; }
    /// The panel that holds the title, the goods and the button, sized to the goods.
    const engine::Ref<engine::Node>& Box() const { return _box; }
    /// The goods the purchase brought.
    const std::shared_ptr<IMSGoodsList>& Goods() const { return _goods; }

    /// Where a grant's gems are credited: the mini-game model, which holds the displayed gem balance.
    std::function<void(std::int64_t gems)> addToGemsBalance;

protected:
    void OnStart() override;
    void OnDestroyed() override;
    /// Plays `_animationOut`.
    engine::Task<> PlayCloseAnimation() override;

private:
    engine::Task<> Enter();
    void ReleaseCoins();
    /// Sizes the panel to its lines of goods, between its smallest and largest sizes; goods that would pass the
    /// largest are drawn smaller.
    void FitBox();

    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<PurchaseSuccessfulGoodsContainer> _goodsContainer;
    engine::Ref<engine::ui::Image> _imgTitle;
    engine::Ref<engine::Node> _box;
    /// The gems counter, up only when the goods bring gems to it.
    engine::Ref<engine::Node> _gemsCounter;
    /// What the panel holds besides the goods: its rim, the title above them and the button below.
    glm::vec2 _boxMargins{80, 228};
    glm::vec2 _smallestBox{700, 390};
    glm::vec2 _largestBox{1000, 600};
    std::string _titleTotalPrizes;
    std::string _titlePurchaseSuccessful;
    engine::ClipKey _animationOut;
    std::shared_ptr<IMSGoodsList> _goods;
    std::int64_t _balanceBeforePurchase = 0;
    std::int64_t _balanceAfterPurchase = 0;
    /// The purchase's coins, held back from every counter until they fly.
    std::int64_t _heldCoins = 0;
    bool _collected = false;
};

} // namespace zuviva
