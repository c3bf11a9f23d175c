#include "economy/store/PurchaseSuccessfulPopup.h"

#include "assets/skins/TileSkinViews.h"
#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/UICoinsView.h"

#include <algorithm>
#include <utility>

namespace zuviva {
namespace {

// A grant is shown as a handful of pieces in flight, not one per coin.
constexpr int kCoinPieces = 6;
constexpr int kGemPieces = 4;
constexpr engine::Seconds kPieceGap{0.08};
constexpr engine::Seconds kFlight{0.6};
// Packs take off one after another and rest where they land until the packs header has risen under them.
constexpr engine::Seconds kPackMoveDelay{0.8};
constexpr engine::Seconds kPackGap{0.5};
constexpr engine::Seconds kPackFlight{1.0};
constexpr engine::Seconds kPacksHeaderIn{2.5};

} // namespace

void PurchaseSuccessfulHorizontalGoodsView::Describe(
    engine::ComponentDescription<PurchaseSuccessfulHorizontalGoodsView>&) {}

void PurchaseSuccessfulHorizontalGoodsView::AddGood(const engine::Ref<engine::Node>& newGoodObject) {
    newGoodObject->SetParent(GetNode(), false);
    newGoodObject->SetLocalScale({1, 1, 1});
    ++_numOfGoods;
}

void PurchaseSuccessfulGoodsContainer::Describe(engine::ComponentDescription<PurchaseSuccessfulGoodsContainer>& d) {
    using C = PurchaseSuccessfulGoodsContainer;
    d.Required("_lineTemplate", &C::_lineTemplate)
        .Required("_coinsTemplate", &C::_coinsTemplate)
        .Required("_gemsTemplate", &C::_gemsTemplate)
        .Required("_rollsTemplate", &C::_rollsTemplate)
        .Required("_packTemplate", &C::_packTemplate)
        .Required("_tileSkinTemplate", &C::_tileSkinTemplate)
        .Field("_maxNumberOfGoodsPerLine", &C::_maxNumberOfGoodsPerLine);
}

void PurchaseSuccessfulGoodsContainer::Initialize(const std::shared_ptr<IMSGoodsList>& goods) {
    if (!goods) {
        engine::LogError("Trying to initialize goods => goods list is null");
        return;
    }
    if (goods->CoinsValue() > 0)
        Make(_coinsTemplate, GoodType::Coins, FormatUtils::FormatBalance(goods->CoinsValue()));
    if (goods->HasGems())
        Make(_gemsTemplate, GoodType::Gems, FormatUtils::FormatBalance(goods->GemsValue()));
    const auto rolls = std::ranges::find(goods->Items, std::string("MR"), &GoodsItem::type);
    if (rolls != goods->Items.end())
        Make(_rollsTemplate, GoodType::Rolls, FormatUtils::FormatBalance(rolls->quantity));
    // One skin is drawn whatever the number granted.
    if (!goods->TileSkinIds.empty())
        if (auto skin = Make(_tileSkinTemplate, GoodType::TileSkin, {})->GetComponentInChildren<TileSkinGoodView>())
            skin->Initialize(goods->TileSkinIds.front());
    for (const auto& pack : goods->Packs)
        Make(_packTemplate, GoodType::Packs, pack && pack->IsJoker ? "JOKER" : "PACK");
}

engine::Ref<engine::Node> PurchaseSuccessfulGoodsContainer::Make(const std::string& templateName, GoodType type,
                                                                 const std::string& amount) {
    auto view = engine::Application::Current()->Library().Instantiate(templateName, GetNode());
    if (auto text = view->GetComponentInChildren<engine::ui::Text>(true); text && !amount.empty())
        text->SetText(amount);
    Place(view);
    _views.emplace_back(type, view);
    return view;
}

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
        .Required("_coinsCounter", &P::_coinsCounter)
        .Required("_gemsCounter", &P::_gemsCounter)
        .Action("OnCollectClick", &P::OnCollectClick)
        .Action("ClosePopup", &P::ClosePopup);
}

void PurchaseSuccessfulPopup::Initialize(PurchaseSuccessData purchaseData, PurchaseSuccessfulPopupTitleType titleType,
                                         std::string titleImage) {
    _goods = purchaseData.GoodsFromPurchase ? purchaseData.GoodsFromPurchase : std::make_shared<IMSGoodsList>();
    _balanceBeforePurchase = purchaseData.BalanceBeforePurchase;
    _balanceAfterPurchase = purchaseData.BalanceAfterPurchase;
    // The granted coins are already in the player's balance; until they fly, every counter leaves them out.
    FlyGoodsToPlaceController::ReleaseCoins(std::exchange(_heldCoins, 0));
    if (!_collected) {
        const std::int64_t owned = Bg::M().player ? Bg::M().player->balance() : _balanceAfterPurchase;
        _heldCoins = std::clamp(_balanceAfterPurchase - _balanceBeforePurchase, std::int64_t{0},
                                std::max<std::int64_t>(0, owned - _balanceBeforePurchase));
        FlyGoodsToPlaceController::HoldCoins(_heldCoins);
    }
    _goodsContainer->Initialize(_goods);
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
}

void PurchaseSuccessfulPopup::OnStart() {
    GameplayPopup::OnStart();
    (void)Enter();
}

void PurchaseSuccessfulPopup::OnDestroyed() {
    // A popup taken away before its goods flew gives the counters the whole balance at once.
    FlyGoodsToPlaceController::ReleaseCoins(std::exchange(_heldCoins, 0));
    GameplayPopup::OnDestroyed();
}

engine::Task<> PurchaseSuccessfulPopup::Enter() {
    // The counters start where the player was before the purchase, so that the goods count them up as they land.
    std::ignore = Bg::V().UpdateCoinsBalanceView(_balanceBeforePurchase);
    _gemsCounter->SetBalance(player ? player->DisplayedGemsBalance : 0, false);
    if (!_animation)
        co_return;
    co_await _animation->PlayAsync(ANIMATION_IN);
    _animation->Play(ANIMATION_IDLE);
}

void PurchaseSuccessfulPopup::OnCollectClick() {
    if (_collected)
        return;
    _collected = true;
    _collectButton->SetInteractable(false);
    if (auto haptics = Platform().haptics)
        haptics->Play(HapticPreset::HeavyImpact);
    if (_goods->HasGems() && addToGemsBalance)
        addToGemsBalance(_goods->GemsValue());
    (void)Collect();
}

engine::Task<> PurchaseSuccessfulPopup::Collect() {
    auto layer = GetNode()->Parent();
    engine::Seconds longest{0};
    auto fly = [&](const engine::Ref<engine::Node>& from, const engine::Ref<UICoinsView>& counter, int pieces,
                   std::int64_t start, std::int64_t end, bool coins) {
        auto icon = from->FindDescendant("Icon");
        if (!icon)
            icon = from;
        for (int piece = 0; piece < pieces; ++piece) {
            // Each landing moves the counter a share of the way; the last one lands on the new balance exactly.
            const std::int64_t value = start + (end - start) * (piece + 1) / pieces;
            const std::int64_t carried = value - (start + (end - start) * piece / pieces);
            const engine::Seconds delay = kPieceGap * piece;
            longest = std::max(longest, delay + kFlight);
            (void)FlyGoodsToPlaceController::Fly({
                .piece = icon,
                .layer = layer,
                .from = icon->WorldPosition(),
                .to = counter->GetNode()->WorldPosition(),
                .delay = delay,
                .duration = kFlight,
                .linger = engine::Seconds(0.05),
                .onArrive =
                    [counter, value, coins, model = player] {
                        if (coins) {
                            std::ignore = Bg::V().UpdateCoinsBalanceView(value);
                            return;
                        }
                        // TODO(minigames): gems go through the view root once the mini-game model holds them.
                        if (counter)
                            counter->SetBalance(value, true);
                        if (model)
                            model->DisplayedGemsBalance = value;
                    },
                .coins = coins ? carried : 0,
            });
        }
    };
    std::size_t packIndex = 0;
    auto flyPack = [&](const engine::Ref<engine::Node>& view) {
        const std::size_t index = packIndex++;
        const auto& pack = index < _goods->Packs.size() ? _goods->Packs[index] : nullptr;
        auto target = packsFlyTarget ? packsFlyTarget(pack && pack->IsJoker) : engine::Ref<PacksMiniHeaderView>{};
        if (!target)
            return;
        auto image = view->FindDescendant("Image");
        if (!image)
            image = view;
        const engine::Seconds delay = kPackMoveDelay + kPackGap * static_cast<double>(index);
        longest = std::max(longest, delay + kPackFlight);
        (void)FlyGoodsToPlaceController::Fly({
            .piece = image,
            .layer = layer,
            .from = image->WorldPosition(),
            .to = target->Position(),
            .delay = delay,
            .duration = kPackFlight,
            .linger = std::max(engine::Seconds(0.05), kPacksHeaderIn - delay - kPackFlight),
        });
    };
    for (const auto& [type, view] : _goodsContainer->Views()) {
        if (!view)
            continue;
        if (type == GoodType::Coins)
            fly(view, _coinsCounter, kCoinPieces, _balanceBeforePurchase, _balanceAfterPurchase, true);
        else if (type == GoodType::Gems)
            fly(view, _gemsCounter, kGemPieces, _gemsCounter->Balance(), _gemsCounter->Balance() + _goods->GemsValue(),
                false);
        else if (type == GoodType::Packs)
            flyPack(view);
    }
    // The coins now travel with their pieces.
    FlyGoodsToPlaceController::ReleaseCoins(std::exchange(_heldCoins, 0));
    // Whatever was granted beyond the goods shown (a balance that moved more) still ends on the counter.
    if (_goods->CoinsValue() <= 0)
        std::ignore = Bg::V().UpdateCoinsBalanceView(_balanceAfterPurchase);
    co_await engine::Delay(longest + engine::Seconds(0.5), DestroyToken());
    co_await ClosePopupAsync();
}

} // namespace zuviva
