/*
 * Shows purchasable packages and sends their purchase to the store. IMSOfferView takes a package
 * from an in-app message zone or a cashier through Init, turns it into texts with OfferTexts::For,
 * shows or hides its goods and badges, and buys on a tap. IMSOfferInitiator feeds such a view on
 * its own node from a zone and hides the node when there is nothing to offer, while
 * MultipleViewsForGoodsOfferViewHandler reads the package back from the view to choose a layout.
 * The app is reached through the hooks in OfferServices, which are tested before use because one
 * may be empty.
 */
#include "economy/offers/IMSOfferView.h"

#include "common/format/Currency.h"
#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"
#include "economy/goods/views/GoodsContainer.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/ZuvivaGoodsView.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/assets/images/MultiImage.h"
#include "ui/views/controls/ButtonsOverView.h"

#include <tuple>

#include <fmt/format.h>

namespace zuviva {
namespace {

// An unset reference is ignored, which lets a template leave out optional parts.
void Show(const auto& ref, bool visible) {
    if (ref)
        ref->GetNode()->SetActive(visible);
}

std::string Whole(std::int64_t amount) {
    return Currency::Format(static_cast<double>(amount), "", CurrencyFormat::LONG_NO_DECIMAL);
}

} // namespace

OfferServices& OfferServices::Instance() {
    static OfferServices services;
    return services;
}

// The prize prefix is changed in place: "Win" becomes "Win " on the first call and is left alone
// afterwards, since it then ends with a space. An empty or blank prefix is not touched. Zero coins
// or gems, or a package without goods, leave that text unset, which tells the view to hide the
// field.
OfferTexts OfferTexts::For(const CashierItem& item, std::string& beforePrize, const std::string& beforeCost,
                           const std::string& beforePercentage, bool hideZeroCrossedCost) {
    OfferTexts texts;
    const auto coins = item.GoodsList ? item.GoodsList->CoinsValue() : 0;
    if (!beforePrize.empty() && beforePrize.find_first_not_of(' ') != std::string::npos && !beforePrize.ends_with(' '))
        beforePrize += ' ';
    if (coins != 0)
        texts.prize = beforePrize + Whole(coins);
    texts.cost = beforeCost + "$" + item.Price;
    // Prices are text here, so the test matches exactly "0"; the crossed cost is then left unset
    // instead of reading "$0".
    if (!(hideZeroCrossedCost && item.CrossedPrice == "0"))
        texts.crossedCost = beforeCost + "$" + item.CrossedPrice;
    texts.percentage = fmt::format("{}{}%", beforePercentage, item.Percent);
    texts.costDiscount = fmt::format("{}{}%", beforePercentage, item.CostDiscount);
    const auto gems = item.GoodsList ? item.GoodsList->GemsValue() : 0;
    if (gems != 0)
        texts.gems = Whole(gems);
    return texts;
}

// The old timer is disposed of before anything else, so a second call replaces the countdown. With
// an end 90 seconds from now, the text is set at once and the timer is made with a step of 1 and
// 90 repeats. With no whole second left the text is hidden and no timer is made.
bool StartOfferCountdown(std::shared_ptr<Timer>& timer, engine::Object& owner, engine::Ref<engine::ui::Text> text,
                         std::int64_t expires, std::function<void()> onEnd) {
    Timer::Dispose(timer);
    const auto remaining = expires - engine::Time::UtcSeconds();
    if (!text)
        return false;
    if (remaining < 1) {
        text->GetNode()->SetActive(false);
        return false;
    }
    text->GetNode()->SetActive(true);
    text->SetText(Dates::ConvertToDDHHMMSS_Short(static_cast<float>(remaining)));
    timer = Timer::Create(1, static_cast<int>(remaining));
    // The timer holds this handler, so capturing the shared pointer would make the timer keep
    // itself alive; the weak one avoids that cycle.
    std::weak_ptr<Timer> weak = timer;
    timer->onRepeat.Add([text, weak] {
        if (auto running = weak.lock(); running && text)
            text->SetText(Dates::ConvertToDDHHMMSS_Short(static_cast<float>(running->remainingCount())));
    });
    timer->onComplete.Add([onEnd = std::move(onEnd)] {
        if (onEnd)
            onEnd();
    });
    timer->TieTo(owner).Start();
    return true;
}

void IMSOfferView::Describe(engine::ComponentDescription<IMSOfferView>& description) {
    using V = IMSOfferView;
    // Only the button is required, which is why it is used without a null check while the other
    // references are tested first.
    description.Field("_textBeforePrize", &V::_textBeforePrize)
        .Field("_textBeforeCost", &V::_textBeforeCost)
        .Field("_textBeforePercentage", &V::_textBeforePercentage)
        .Field("_textPrize", &V::_textPrize)
        .Field("_textCost", &V::_textCost)
        .Field("_textCrossedCost", &V::_textCrossedCost)
        .Field("_textPercentage", &V::_textPercentage)
        .Field("_textCostDiscount", &V::_textCostDiscount)
        .Field("_textGemsPrize", &V::_textGemsPrize)
        .Required("_actionBtn", &V::_actionBtn)
        .Field("_voucherGroupView", &V::_voucherGroupView)
        .Field("_zuvivaGoodsView", &V::_zuvivaGoodsView)
        .Field("_goodsParent", &V::_goodsParent)
        .Field("_spinIcon", &V::_spinIcon)
        .Field("_interchangeCoinsWithGoods", &V::_interchangeCoinsWithGoods)
        .Field("_goodsContainer", &V::_goodsContainer)
        .Field("_shouldDynamicallySetCrossedTextState", &V::_shouldDynamicallySetCrossedTextState)
        .Field("_coin", &V::_coin)
        .Field("_icon_popular", &V::_icon_popular)
        .Field("_icon_best", &V::_icon_best)
        .Field("_row", &V::_row)
        .Field("_moreCoinsBadge", &V::_moreCoinsBadge)
        .Action("OnBuyClick", &V::OnBuyClick);
}

void IMSOfferView::Init(IMSInteractionZonePtr zone, CashierItemPtr cashierItem) {
    Fill(OfferSource::IMS, std::move(zone), nullptr, std::move(cashierItem));
}

void IMSOfferView::Init(CashierPtr cashier, CashierItemPtr cashierItem) {
    Fill(OfferSource::Cashier, nullptr, std::move(cashier), std::move(cashierItem));
}

// Both Init overloads end here and pass null for the source they do not use, so a reused view
// drops the zone or cashier of its previous offer. A null item leaves the shown texts as they
// were, and a tap then buys nothing.
void IMSOfferView::Fill(OfferSource source, IMSInteractionZonePtr zone, CashierPtr cashier, CashierItemPtr item) {
    _source = source;
    _iZone = std::move(zone);
    _cashier = std::move(cashier);
    _cashierItem = std::move(item);
    _action = _cashierItem ? _cashierItem->ActionId : 0;
    if (_cashierItem)
        UpdateView(_cashierItem->Percent);
}

void IMSOfferView::UpdateView(int percentage) {
    const auto& item = *_cashierItem;
    auto texts = OfferTexts::For(item, _textBeforePrize, _textBeforeCost, _textBeforePercentage,
                                 _shouldDynamicallySetCrossedTextState);
    if (_textPrize) {
        Show(_textPrize, texts.prize.has_value());
        _textPrize->SetText(texts.prize.value_or(""));
    }
    if (_textCost)
        _textCost->SetText(texts.cost);
    if (_textCrossedCost) {
        // Without the flag the template decides whether the crossed price is visible, and its text
        // is then set whatever the price. With the flag, a crossed price of "0" hides the field.
        if (_shouldDynamicallySetCrossedTextState)
            Show(_textCrossedCost, texts.crossedCost.has_value());
        if (texts.crossedCost)
            _textCrossedCost->SetText(*texts.crossedCost);
    }
    if (_textPercentage)
        _textPercentage->SetText(fmt::format("{}{}%", _textBeforePercentage, percentage));
    if (_textCostDiscount)
        _textCostDiscount->SetText(texts.costDiscount);
    if (_textGemsPrize) {
        Show(_textGemsPrize, texts.gems.has_value());
        _textGemsPrize->SetText(texts.gems.value_or(""));
    }
    Show(_moreCoinsBadge, item.Percent > 0);
    Show(_icon_best, item.Best_value);
    Show(_icon_popular, item.Most_popular);
    if (_goodsContainer) {
        _goodsContainer->Initialize(item.GoodsList ? *item.GoodsList : IMSGoodsList{});
    } else {
        // The order matters: InterchangeCoinsWithGoods reads the visibility that UpdateGoodsView
        // has just given the pack group.
        UpdateGoodsView();
        InterchangeCoinsWithGoods();
    }
    if (_spinIcon) {
        const bool wheel = item.GoodsList && item.GoodsList->MGAP;
        Show(_spinIcon, wheel);
        // The picture is chosen by the goods id written as text, so an Id of 12 asks for the
        // sprite "12".
        if (wheel)
            _spinIcon->SetSprite(std::to_string(item.GoodsList->Id));
    }
}

// Each part gets data only when it has something to draw, and is hidden otherwise. Gems without
// packs hide the group, show the gems view and keep the shared parent active; with neither, the
// parent is switched off as well.
void IMSOfferView::UpdateGoodsView() {
    const auto& goods = _cashierItem->GoodsList;
    const bool packs = goods && goods->HasPacks();
    const bool gems = goods && goods->GemsValue() >= 1;
    if (_voucherGroupView) {
        Show(_voucherGroupView, packs);
        if (packs)
            _voucherGroupView->Init(goods, CurrencyFormat::LONG);
    }
    if (_zuvivaGoodsView) {
        Show(_zuvivaGoodsView, gems);
        if (gems)
            _zuvivaGoodsView->Initialize(*goods);
    }
    if (_goodsParent)
        _goodsParent->SetActive(packs || gems);
}

// When the pack group is hidden, the prize text moves to the group's position. Only the group's
// own active flag counts, not that of its parents, and nothing moves unless both nodes have a
// RectTransform.
void IMSOfferView::InterchangeCoinsWithGoods() {
    if (!_interchangeCoinsWithGoods || !_voucherGroupView || !_textPrize || _voucherGroupView->GetNode()->ActiveSelf())
        return;
    auto from = _voucherGroupView->GetNode()->GetComponent<engine::RectTransform>();
    auto to = _textPrize->GetNode()->GetComponent<engine::RectTransform>();
    if (from && to)
        to->SetAnchoredPosition(from->AnchoredPosition());
}

void IMSOfferView::PopulateImages(const OfferPictures& pictures) {
    const auto wear = [](const engine::Ref<engine::ui::Image>& image, const std::optional<engine::Sprite>& sprite) {
        if (image && sprite)
            image->SetSprite(*sprite);
    };
    wear(_row, pictures.row);
    if (auto button = _actionBtn->GetNode()->GetComponent<engine::ui::Image>()) {
        button->SetSprite(pictures.buy_btn);
        _actionBtn->SetSpriteStates(pictures.buy_btn, pictures.buy_btn_over, pictures.btn_buy_pressed);
    }
    wear(_coin, pictures.coin);
    wear(_icon_popular, pictures.icon_popular);
    wear(_icon_best, pictures.icon_best);
    // The badge is dressed only for a package that shows it, so Init must have stored the package
    // before the pictures come.
    if (_cashierItem && _cashierItem->Percent > 0)
        wear(_moreCoinsBadge, pictures.moreCoinsBadge);
}

void IMSOfferView::OnAdded() {
    ButtonsOverView::AddTo(_actionBtn->GetNode());
    // The button may have been bound by an earlier stay on screen, or by a view that held it before: one tap, one buy.
    _actionBtn->clicked.Clear();
    _actionBtn->clicked.Subscribe(*this, [this] { OnBuyClick(); });
}

// The source set by Init decides which metadata goes along: the zone's for an in-app message
// offer, or the cashier's, with an empty text if it has none. The action value comes from the
// package in both cases.
PurchaseTrackingData IMSOfferView::TrackingData() const {
    PurchaseTrackingData tracking;
    if (_source == OfferSource::IMS && _iZone)
        tracking.imsMetaData = _iZone->metadata;
    else if (_source == OfferSource::Cashier && _cashier)
        tracking.imsMetaData = _cashier->ImsMetadata.value_or("");
    if (_cashierItem)
        tracking.imsActionValue = _cashierItem->ImsActionValue;
    return tracking;
}

void IMSOfferView::OnBuyClick() {
    if (!_cashierItem)
        return;
    if (auto& buy = OfferServices::Instance().buyPackage)
        buy(_cashierItem->Id, TrackingData());
}

void IMSOfferInitiator::Describe(engine::ComponentDescription<IMSOfferInitiator>& description) {
    description.Field("iZoneKey", &IMSOfferInitiator::iZoneKey)
        .Field("_bgImage", &IMSOfferInitiator::_bgImage)
        .Field("_timerTxt", &IMSOfferInitiator::_timerTxt);
}

void IMSOfferInitiator::OnAdded() {
    const auto& services = OfferServices::Instance();
    _iZone = services.zoneAt ? services.zoneAt(iZoneKey) : nullptr;
    if (!_iZone) {
        GetNode()->SetActive(false);
        return;
    }
    CashierItemPtr item;
    // The last content entry is the offer used: with three entries the index is 2. Testing for
    // empty content first keeps the index from becoming -1.
    if (services.parseCashierItem && !_iZone->dynamicContent.content.empty())
        item = services.parseCashierItem(*_iZone, static_cast<int>(_iZone->dynamicContent.content.size()) - 1);
    SetTimer();
    // The banner shows at once; its picture comes when it has loaded.
    if (services.loadZoneImage && _bgImage)
        std::ignore = services.loadZoneImage(*_iZone, _bgImage);
    auto view = GetNode()->GetComponent<IMSOfferView>();
    if (!item || !view) {
        // A zone without an offer has nothing to show.
        GetNode()->SetActive(false);
        return;
    }
    view->Init(_iZone, item);
}

void IMSOfferInitiator::SetTimer() {
    if (!_timerTxt)
        return;
    if (!_iZone->viewLimit) {
        // No view limit, no end to count down to.
        _timerTxt->GetNode()->SetActive(false);
        return;
    }
    // The end handler holds the node instead of this component, and tests it, because the node may
    // be gone when the countdown ends.
    engine::Ref<engine::Node> node = GetNode();
    StartOfferCountdown(_timer, *this, _timerTxt, _iZone->viewLimit->expires, [node] {
        if (node)
            node->SetActive(false);
    });
}

void IMSOfferInitiator::OnRemoved() {
    Timer::Dispose(_timer);
    BgViewBehaviour::OnRemoved();
}

void MultipleGoodsOfferView::Describe(engine::ComponentDescription<MultipleGoodsOfferView>& description) {
    description.Required("_coinsText", &MultipleGoodsOfferView::_coinsText)
        .Field("_goodsView", &MultipleGoodsOfferView::_goodsView);
}

void MultipleGoodsOfferView::Initialize(const CashierItem& cashierItem) {
    _coinsText->SetText(Whole(cashierItem.GoodsList ? cashierItem.GoodsList->CoinsValue() : 0));
    if (_goodsView)
        _goodsView->Init(cashierItem.GoodsList, CurrencyFormat::LONG);
}

void MultipleViewsForGoodsOfferViewHandler::Describe(
    engine::ComponentDescription<MultipleViewsForGoodsOfferViewHandler>& description) {
    using H = MultipleViewsForGoodsOfferViewHandler;
    description.Required("_coinsOnlyView", &H::_coinsOnlyView)
        .Required("_coinsAndSinglePackView", &H::_coinsAndSinglePackView)
        .Required("_coinsAndMultiplePacksView", &H::_coinsAndMultiplePacksView);
}

// The view must have been given its package before this runs; otherwise the layouts keep the state
// they already have.
void MultipleViewsForGoodsOfferViewHandler::OnStart() {
    auto view = GetNode()->GetComponent<IMSOfferView>();
    if (!view || !view->Item())
        return;
    const auto& item = *view->Item();
    const int packs = item.GoodsList ? static_cast<int>(item.GoodsList->Packs.size()) : 0;
    // All three are switched off first so that just the chosen one is left on: 0 packs picks the
    // coins-only layout, 1 the single-pack one, and 2 or more the multiple-packs one.
    for (const auto& layout : {_coinsOnlyView, _coinsAndSinglePackView, _coinsAndMultiplePacksView})
        layout->GetNode()->SetActive(false);
    auto chosen = packs == PACKS_AMOUNT_ZERO  ? _coinsOnlyView
                  : packs == PACKS_AMOUNT_ONE ? _coinsAndSinglePackView
                                              : _coinsAndMultiplePacksView;
    chosen->GetNode()->SetActive(true);
    chosen->Initialize(item);
}

} // namespace zuviva
