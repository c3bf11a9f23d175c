/*
 * Builds the popup that shows what was bought or won, and hands the goods over when the player
 * collects them. `Initialize` has the container turn the goods list into views packed in lines,
 * fits the box around them, puts the coins on hold and picks the title. It has to run before the
 * popup starts or is clicked, since `Enter` reads the old balance and `OnCollectClick`
 * dereferences `_goods`. Collecting credits the gems, starts the flight, gives up the hold and
 * closes. `_heldCoins` ties these steps together: whatever is held is released once, on collect or
 * on destruction.
 */
#include "economy/store/PurchaseSuccessfulPopup.h"

#include "assets/skins/TileSkinViews.h"
#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "economy/goods/views/CurrencyView.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/ZuvivaGoodsView.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Text.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/goods/FlyGoodsToPlaceController.h"

#include <algorithm>

#include <glm/common.hpp>

namespace zuviva {

void PurchaseSuccessfulHorizontalGoodsView::Describe(
    engine::ComponentDescription<PurchaseSuccessfulHorizontalGoodsView>&) {}

// The count goes up here and is not lowered when a child leaves, so a good that flies off does not
// free its place in the line. The scale is reset because the good was made under another parent.
void PurchaseSuccessfulHorizontalGoodsView::AddGood(const engine::Ref<engine::Node>& newGoodObject) {
    newGoodObject->SetParent(GetNode(), false);
    newGoodObject->SetLocalScale({1, 1, 1});
    ++_numOfGoods;
}

void PurchaseSuccessfulGoodsContainer::Describe(engine::ComponentDescription<PurchaseSuccessfulGoodsContainer>& d) {
    using C = PurchaseSuccessfulGoodsContainer;
    // The templates must be named by the scene data, while the line limit may be left out and then
    // stays at 5.
    d.Required("_lineTemplate", &C::_lineTemplate)
        .Required("_coinsTemplate", &C::_coinsTemplate)
        .Required("_gemsTemplate", &C::_gemsTemplate)
        .Required("_rollsTemplate", &C::_rollsTemplate)
        .Required("_packTemplate", &C::_packTemplate)
        .Required("_tileSkinTemplate", &C::_tileSkinTemplate)
        .Field("_maxNumberOfGoodsPerLine", &C::_maxNumberOfGoodsPerLine);
}

// The order of the blocks below is the order on screen and in `_views`, since each view is placed
// as soon as it is made. A null list makes no views.
void PurchaseSuccessfulGoodsContainer::Initialize(const std::shared_ptr<IMSGoodsList>& goods) {
    if (!goods) {
        engine::LogError("Trying to initialize goods => goods list is null");
        return;
    }
    auto currency = [this](const std::string& templateName, GoodType type, std::int64_t amount) {
        // The view is already placed and recorded when its currency component is looked up, so a
        // template without one still takes a place but shows no amount.
        if (auto view = Make(templateName, type)->GetComponentInChildren<CurrencyGoodsView>(true)) {
            view->SetGoodType(type);
            view->Initialize(amount);
        }
    };
    if (goods->CoinsValue() > 0)
        currency(_coinsTemplate, GoodType::Coins, goods->CoinsValue());
    if (goods->HasGems())
        currency(_gemsTemplate, GoodType::Gems, goods->GemsValue());
    // Rolls are found by item type, and the first match alone gives the quantity.
    const auto rolls = std::ranges::find(goods->Items, std::string("MR"), &GoodsItem::type);
    if (rolls != goods->Items.end())
        currency(_rollsTemplate, GoodType::Rolls, rolls->quantity);
    // One skin is drawn whatever the number granted.
    if (!goods->TileSkinIds.empty())
        if (auto skin = Make(_tileSkinTemplate, GoodType::TileSkin)->GetComponentInChildren<TileSkinGoodView>())
            skin->Initialize(goods->TileSkinIds.front());
    for (const auto& pack : goods->Packs)
        if (auto view = Make(_packTemplate, GoodType::Packs)->GetComponentInChildren<GoodsItemView_Pack>(true))
            view->Init(pack);
}

// The view is created under the container and then moved into a line by `Place`. It is recorded
// with its type so that a flight can later start from it.
engine::Ref<engine::Node> PurchaseSuccessfulGoodsContainer::Make(const std::string& templateName, GoodType type) {
    auto view = engine::Application::Current()->Library().Instantiate(templateName, GetNode());
    Place(view);
    _views.emplace_back(type, view);
    return view;
}

// Fills the first line that has room and opens a new one when none has. With the default limit of
// 5, seven goods give lines of 5 and 2. A new line takes its good without checking the limit, so a
// limit of 0 gives each good its own line.
void PurchaseSuccessfulGoodsContainer::Place(const engine::Ref<engine::Node>& view) {
    for (const auto& line : _linesOfGoods)
        if (line && line->NumberOfGoodsInLine() < _maxNumberOfGoodsPerLine) {
            line->AddGood(view);
            return;
        }
    auto node = engine::Application::Current()->Library().Instantiate(_lineTemplate, GetNode());
    auto line = node->GetComponent<PurchaseSuccessfulHorizontalGoodsView>();
    if (!line)
        throw std::runtime_error("the goods line template " + _lineTemplate + " has no line view");
    _linesOfGoods.push_back(line);
    line->AddGood(view);
}

void PurchaseSuccessfulPopup::Describe(engine::ComponentDescription<PurchaseSuccessfulPopup>& description) {
    using P = PurchaseSuccessfulPopup;
    description.Required("_collectButton", &P::_collectButton)
        .Required("_goodsContainer", &P::_goodsContainer)
        .Required("_imgTitle", &P::_imgTitle)
        .Required("_titleTotalPrizes", &P::_titleTotalPrizes)
        .Required("_titlePurchaseSuccessful", &P::_titlePurchaseSuccessful)
        .Required("_animationOut", &P::_animationOut)
        .Required("_box", &P::_box)
        .Field("_gemsCounter", &P::_gemsCounter)
        .Field("_boxMargins", &P::_boxMargins)
        .Field("_smallestBox", &P::_smallestBox)
        .Field("_largestBox", &P::_largestBox)
        .Action("OnCollectClick", &P::OnCollectClick)
        .Action("ClosePopup", &P::ClosePopup);
}

void PurchaseSuccessfulPopup::Initialize(PurchaseSuccessData purchaseData, PurchaseSuccessfulPopupTitleType titleType,
                                         std::string titleImage) {
    // An empty list stands in for missing goods, so that the later reads of `_goods` need no null
    // check.
    _goods = purchaseData.GoodsFromPurchase ? purchaseData.GoodsFromPurchase : std::make_shared<IMSGoodsList>();
    _balanceBeforePurchase = purchaseData.BalanceBeforePurchase;
    _balanceAfterPurchase = purchaseData.BalanceAfterPurchase;
    _goodsContainer->Initialize(_goods);
    if (_gemsCounter)
        _gemsCounter->SetActive(_goods->HasGems());
    // Measures the goods, so it must follow the container's `Initialize`.
    FitBox();
    // A refresh while the popup is up, such as the lobby header's on the new balance, leaves these coins out.
    ReleaseCoins();
    if (Bg::HasC() && Bg::C().FlyGoodsToPlace && _goods->CoinsValue() > 0) {
        // The amount is kept so that the release matches the hold exactly. With 500 coins before
        // and 200 bought, the counters stay at 500 until the 200 fly.
        _heldCoins = _goods->CoinsValue();
        Bg::C().FlyGoodsToPlace->HoldCoins(_heldCoins);
    }
    switch (titleType) {
    case PurchaseSuccessfulPopupTitleType::Custom:
        if (titleImage.empty())
            engine::LogError("A custom title type was chosen for purchase successful popup but no title image was "
                             "provided.");
        else
            _imgTitle->SetSprite(titleImage);
        break;
    case PurchaseSuccessfulPopupTitleType::PurchaseSuccessful:
        _imgTitle->SetSprite(_titlePurchaseSuccessful);
        break;
    case PurchaseSuccessfulPopupTitleType::TotalPrizes:
        _imgTitle->SetSprite(_titleTotalPrizes);
        break;
    default:
        engine::LogError("Not supported title type: {}", static_cast<int>(titleType));
        _imgTitle->SetSprite(_titlePurchaseSuccessful);
    }
    // Runs for every title, as the sprites may differ in size.
    _imgTitle->SetNativeSize();
}

// Sets the total-prizes title first, so that title is what remains when no picture is given.
void PurchaseSuccessfulPopup::Initialize(PurchaseSuccessData purchaseData, std::optional<engine::Sprite> customTitle) {
    Initialize(std::move(purchaseData), PurchaseSuccessfulPopupTitleType::TotalPrizes);
    if (!customTitle)
        return;
    _imgTitle->SetSprite(*std::move(customTitle));
    _imgTitle->SetNativeSize();
}

// With the default sizes the goods have 1000 - 80 by 600 - 228, that is 920 by 372. Goods of 1150
// by 372 get a scale of 0.8, and the box becomes 1000 by 525.6. Goods of 300 by 120 keep their
// size, and their box of 380 by 348 is raised to 700 by 390.
void PurchaseSuccessfulPopup::FitBox() {
    auto goods = _goodsContainer->GetNode();
    auto goodsRect = goods->GetComponent<engine::RectTransform>();
    auto boxRect = _box->GetComponent<engine::RectTransform>();
    if (!goodsRect || !boxRect) {
        engine::LogError("The purchase popup's panel or goods have no rectangle to size");
        return;
    }
    const glm::vec2 wanted{engine::ui::LayoutRebuilder::SizesOf(*goods, 0).preferred,
                           engine::ui::LayoutRebuilder::SizesOf(*goods, 1).preferred};
    // Stays at least 1 each way, so that margins larger than the box cannot make the scale zero or
    // negative.
    const glm::vec2 room = glm::max(_largestBox - _boxMargins, glm::vec2(1));
    // One scale serves both axes and never exceeds 1, so goods keep their proportions and are not
    // enlarged. The floor of 1 under each divisor covers an empty list.
    const float scale = std::min({1.0f, room.x / std::max(wanted.x, 1.0f), room.y / std::max(wanted.y, 1.0f)});
    // The rectangle keeps its unscaled size, because the scale set next shrinks it; applying it
    // here too would count it twice.
    goodsRect->SetSizeDelta(wanted);
    goods->SetLocalScale({scale, scale, 1});
    boxRect->SetSizeDelta(glm::clamp(wanted * scale + _boxMargins, _smallestBox, _largestBox));
}

void PurchaseSuccessfulPopup::OnStart() {
    GameplayPopup::OnStart();
    (void)Enter();
}

// A popup that goes away uncollected must still give its coins back, or the counters would go on
// leaving them out.
void PurchaseSuccessfulPopup::OnDestroyed() {
    ReleaseCoins();
    GameplayPopup::OnDestroyed();
}

engine::Task<> PurchaseSuccessfulPopup::PlayCloseAnimation() {
    co_await PlayClipToEnd(_animation, _animationOut, DebugName());
}

void PurchaseSuccessfulPopup::ReleaseCoins() {
    // The exchange zeroes the amount first, so the call on destruction does nothing after a
    // collect has already released it.
    if (const auto held = std::exchange(_heldCoins, 0); held != 0 && Bg::HasC() && Bg::C().FlyGoodsToPlace)
        Bg::C().FlyGoodsToPlace->ReleaseCoins(held);
}

engine::Task<> PurchaseSuccessfulPopup::Enter() {
    // Every counter starts where the player was before the purchase, so that the goods count them up as they land.
    std::ignore = Bg::V().UpdateCoinsBalanceView(_balanceBeforePurchase);
    if (auto counter = GetNode()->GetComponentInChildren<CurrencyView>())
        counter->SetBalanceText(CurrencyView::CurrencyViewType::Coins, _balanceBeforePurchase);
    // The balances above are set even when there is no animation to play.
    if (!_animation)
        co_return;
    co_await _animation->PlayAsync(ANIMATION_IN);
    _animation->Play(ANIMATION_IDLE);
}

void PurchaseSuccessfulPopup::OnCollectClick() {
    // Keeps a second click from crediting the gems or flying the goods again.
    if (_collected)
        return;
    _collected = true;
    _collectButton->SetInteractable(false);
    if (auto haptics = Platform().haptics)
        haptics->Play(HapticPreset::HeavyImpact);
    if (_goods->HasGems() && addToGemsBalance)
        addToGemsBalance(_goods->GemsValue());
    // The goods fly on while the popup goes: the counters beneath count up as they land.
    const bool flies = Bg::HasC() && Bg::C().FlyGoodsToPlace;
    // Started before the popup's own hold is released, so that no counter can show the coins
    // between the two.
    if (flies)
        std::ignore = Bg::C().FlyGoodsToPlace->FlyGoodsFromParent(_goods, GetNode(), false);
    // The flight holds its coins from here on.
    ReleaseCoins();
    // A balance that moved without coins to fly, or with nothing to fly them, still ends on the counters.
    if (_goods->CoinsValue() <= 0 || !flies)
        std::ignore = Bg::V().UpdateCoinsBalanceView(_balanceAfterPurchase);
    (void)ClosePopupAsync();
}

} // namespace zuviva
