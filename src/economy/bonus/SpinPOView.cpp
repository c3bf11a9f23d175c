/*
 * Runs a popup that sells one spin of a prize wheel and pays out what was bought. Setup fills the
 * wheel and the texts, then starts the entrance; a press on the spin button asks the store for the
 * package, and its answer comes back through OnPurchaseCompleted into Spin. The wheel decides
 * nothing: it turns to the coins of the purchased goods, the collect panel shows those goods, and
 * Collect sends them flying and closes the popup. Several steps are coroutines that can overlap,
 * so the buttons' interactable state, `_goods` and `_collected` tell each one how far the popup
 * has come. Coins held back from the counters are tracked in `_heldCoins` until Collect or
 * destruction releases them.
 */
#include "economy/bonus/SpinPOView.h"

#include "assets/images/TexturePackerSkin.h"
#include "assets/web/LoaderTools.h"
#include "common/collections/RandomExtensions.h"
#include "common/format/Currency.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/offers/IMSOfferView.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/HeldGems.h"
#include "ui/assets/images/DynamicImage.h"

#include <optional>
#include <random>
#include <stdexcept>

namespace zuviva {
namespace {

/// The atlas at that content path; none for no path. Throws `std::invalid_argument` for a missing or broken one.
std::optional<TextureAtlas> ReadAtlas(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    const auto text = engine::Service<engine::ContentFolder>().Read(path);
    if (!text)
        throw std::invalid_argument("the atlas " + path + " is missing");
    return TextureAtlas::FromJson(*text);
}

} // namespace

// The atlas path alone is registered with Field, since the popup works without one: with an empty
// path LoadBackgroundImage returns before it hides anything.
void SpinPOView::Describe(engine::ComponentDescription<SpinPOView>& description) {
    using V = SpinPOView;
    description.Required("_goodsView", &V::_goodsView)
        .Required("_collectCoinsText", &V::_collectCoinsText)
        .Required("_collectPanel", &V::_collectPanel)
        .Required("_closeButton", &V::_closeButton)
        .Required("_collectButton", &V::_collectButton)
        .Required("_spinButton", &V::_spinButton)
        .Required("_maxRewardText", &V::_maxRewardText)
        .Required("_spinPriceText", &V::_spinPriceText)
        .Field("_specialAtlasJson", &V::_specialAtlasJson)
        .Required("_wheelIn", &V::_wheelIn)
        .Required("_wheelOut", &V::_wheelOut)
        .Required("_wheelLoop", &V::_wheelLoop)
        .Required("_wheelSpin", &V::_wheelSpin)
        .Required("_wheelCollectIn", &V::_wheelCollectIn)
        .Required("_wheelCollectOnHit", &V::_wheelCollectOnHit)
        .Action("PurchaseSpin", &V::PurchaseSpin)
        .Action("OnCollectClick", &V::OnCollectClick)
        .Action("OnCloseClick", &V::OnCloseClick);
}

std::string SpinPOView::PriceText(float price) {
    return Currency::Format(static_cast<double>(price), "USD", CurrencyFormat::LONG_2_DIGIT);
}

// Empty wedges are skipped and the search starts at 0, so wedges worth 500, none and 2,000 give
// 2,000, and a wheel without goods gives 0.
std::int64_t SpinPOView::MaxReward(const WheelForMoneyModel& wheel) {
    std::int64_t best = 0;
    for (const auto& goods : wheel.SpinPoSegmentsMatrix)
        if (goods)
            best = std::max(best, goods->CoinsValue());
    return best;
}

// `wheel` must not be null, since it is read as soon as the wheel view is found. A sheet that
// cannot be loaded does not make this fail; only a missing wheel view does.
engine::Task<bool> SpinPOView::Initialize(IMSInteractionZonePtr interactionZone,
                                          std::shared_ptr<WheelForMoneyModel> wheel) {
    _interactionZone = std::move(interactionZone);
    _wheel = std::move(wheel);
    _wheelView = GetNode()->GetComponentInChildren<MegaBonusWheelView>(true);
    if (!_wheelView) {
        engine::LogError("SpinPOView: Could not fetch wheel view");
        GetNode()->SetActive(false);
        co_return false;
    }
    _collectPanel->SetActive(false);
    _wheelView->Initialize(_wheel->SpinPoSegmentsMatrix, true);
    _maxRewardText->SetText(Currency::Format(static_cast<double>(MaxReward(*_wheel)), "", CurrencyFormat::LONG));
    _priceText = PriceText(_wheel->SpinPoPrice);
    _spinPriceText->SetText(_priceText);
    // Held off before the wait for the sheet, because PurchaseSpin refuses to run while this
    // button is off. Enter switches it on again.
    _spinButton->SetInteractable(false);
    co_await LoadBackgroundImage();
    // It shows the balance as it stands when it opens, less what is still on its way to the counters.
    if (Bg::HasC()) {
        // With a balance of 10,000 and 1,500 still in flight the counter shows 8,500, and the rest
        // is added as it lands.
        const auto inFlight = Bg::C().FlyGoodsToPlace ? Bg::C().FlyGoodsToPlace->CoinsInFlight() : 0;
        std::ignore = Bg::V().UpdateCoinsBalanceView(Bg::M().player->balance() - inFlight);
    }
    // The entrance runs once the popup is on screen: the popup is shown only after it is set up.
    (void)Enter();
    co_return true;
}

// Of the checks after the entrance clip, `_goods` tells that a prize is already on show, while the
// close button, which Spin switches off before the turn, tells that a wheel is still turning.
// Without them the loop clip would replace the spin or collect clip and the spin button would come
// back on.
engine::Task<> SpinPOView::Enter() {
    _spinButton->SetInteractable(false);
    if (!_animation) {
        _spinButton->SetInteractable(true);
        co_return;
    }
    co_await PlayClip(_wheelIn);
    if (IsDestroyRequested())
        co_return;
    // A spin bought, or a close begun, while the wheel came in has taken the popup on.
    if (_goods || _isClosing || !_closeButton->Interactable())
        co_return;
    _spinButton->SetInteractable(true);
    _animation->Play(_wheelLoop);
}

// The key is taken by value, so the coroutine has its own copy while it is suspended.
engine::Task<> SpinPOView::PlayClip(engine::ClipKey clip) {
    co_await PlayClipToEnd(_animation, std::move(clip), "SpinPOView");
}

engine::Task<> SpinPOView::PlayCloseAnimation() {
    co_await PlayClip(_wheelOut);
}

// The atlas is read and checked before anything is hidden, so a popup that cannot be dressed never
// leaves the screen for it. Failures to read the atlas or fetch the sheet are logged and end here,
// and Initialize goes on.
engine::Task<> SpinPOView::LoadBackgroundImage() {
    if (!_interactionZone || _interactionZone->source.empty())
        co_return;
    std::optional<TextureAtlas> atlas;
    try {
        atlas = ReadAtlas(_specialAtlasJson);
    } catch (const std::exception& error) {
        engine::LogError("SpinPOView: the offer's sheet cannot be cut, so it shows without it: {}", error.what());
        co_return;
    }
    if (!atlas)
        co_return;
    // The popup waits hidden, behind the preloader, for the sheet that dresses it; without it, it shows as it is.
    const engine::Ref<engine::Node> node = GetNode();
    // Remembered so that a popup that was already inactive is not switched on by the load.
    const bool wasActive = node->ActiveSelf();
    node->SetActive(false);
    const auto& services = OfferServices::Instance();
    if (services.showPreloader)
        services.showPreloader(0.6f);
    // The guard runs on every way out: a dressed popup, a logged failure or a cancellation. It
    // captures the node instead of `this` and tests it, because the popup may be gone by the time
    // the sheet arrives.
    const engine::ScopeGuard done([node, wasActive] {
        if (auto& hide = OfferServices::Instance().hidePreloader)
            hide();
        if (node)
            node->SetActive(wasActive);
    });
    try {
        // The skin is applied inside the guard's scope, so the images are dressed before the node
        // is shown again.
        ApplySkin(co_await BgIMSViewExtensions::LoadIMSMultipleSprites(std::move(*atlas), _interactionZone->source,
                                                                       ImageCache::Disk));
    } catch (const engine::TaskCanceled&) {
        // A cancellation passes on to the awaiting Initialize, rather than counting as a sheet
        // that could not be had.
        throw;
    } catch (const std::exception& error) {
        engine::LogError("SpinPOView: the offer's sheet {} could not be had; it shows without it: {}",
                         _interactionZone->source, error.what());
    }
}

void SpinPOView::ApplySkin(const SkinSprites& sprites) {
    const Skin skin(sprites.begin(), sprites.end());
    ImageUtils::PopulateDynamicImages(*GetNode(), &skin);
    GetNode()->Walk([&sprites](engine::Node& node) {
        auto image = node.GetComponent<engine::ui::Image>().Lock();
        // Just images that are fully clear and whose sprite name is in the sheet are made opaque.
        // One drawn at alpha 0.5 keeps it, and a clear one that the sheet does not name stays
        // clear.
        if (image && image->GetColor().a == 0 && sprites.contains(image->SpriteName())) {
            auto color = image->GetColor();
            color.a = 1;
            image->SetColor(color);
        }
        return true;
    });
}

void SpinPOView::PurchaseSpin() {
    if (!_spinButton->Interactable() || !_wheel)
        return;
    // Without a zone the tracking data keeps its defaults and the purchase still goes ahead.
    PurchaseTrackingData tracking;
    if (_interactionZone) {
        tracking.imsMetaData = _interactionZone->metadata;
        tracking.popupIndex = _interactionZone->popupIndex;
        if (!_interactionZone->action.values.empty())
            tracking.imsActionValue = _interactionZone->action.values.front();
    }
    const auto& services = OfferServices::Instance();
    if (services.buyPackageThen) {
        // The callback holds a Ref that it can test, since the store may answer after the popup is
        // destroyed. `self` then tests false and no member of the popup is touched.
        engine::Ref<SpinPOView> self(std::static_pointer_cast<SpinPOView>(SharedFromThis()));
        services.buyPackageThen(_wheel->SpinPoInternalPackageId, std::move(tracking),
                                [self](const PurchaseSuccessData& data) {
                                    if (self) {
                                        self->OnPurchaseCompleted(data);
                                        return;
                                    }
                                    // The popup has gone: the purchase is shown all the same.
                                    if (auto& open = OfferServices::Instance().openSuccessPopup)
                                        open(data);
                                });
    }
    if (services.reportEvent)
        services.reportEvent("Pressed Spin PO");
}

// SpinToPrize comes through here too, so a made-up purchase takes the same path as a bought one.
void SpinPOView::OnPurchaseCompleted(const PurchaseSuccessData& purchaseData) {
    (void)Spin(purchaseData);
}

// The purchase data is taken by value because the coroutine outlives the caller's reference. A
// purchase without goods becomes an empty list, so the collect panel and `_goods` have an object
// to work with.
engine::Task<> SpinPOView::Spin(PurchaseSuccessData purchaseData) {
    auto goods = purchaseData.GoodsFromPurchase ? purchaseData.GoodsFromPurchase : std::make_shared<IMSGoodsList>();
    // Done before the first wait, so that the win is held back for the whole turn.
    HoldCoins(goods->CoinsValue());
    _spinButton->SetInteractable(false);
    // It is not switched on again here: from now on the player leaves through the collect button.
    _closeButton->SetInteractable(false);
    if (_wheelView) {
        // The wheel looks for a wedge whose value equals this one exactly, so it must be the coins
        // of the goods themselves, not a rounded or formatted amount.
        _wheelView->SetAwardedCoinsAmount(static_cast<float>(goods->CoinsValue()));
        if (_animation)
            _animation->Play(_wheelSpin);
        // A prize that no wedge shows skips the turn; the goods are granted all the same and shown below.
        co_await _wheelView->SpinWheel();
    }
    ShowCollectPopup(goods);
}

void SpinPOView::SpinWheelWithRandomPrize() {
    if (!_wheel || _wheel->SpinPoSegmentsMatrix.empty())
        return;
    std::mt19937 random(RandomExtensions::NewSeed());
    const auto& segments = _wheel->SpinPoSegmentsMatrix;
    // The wedge drawn may be null; SpinToPrize turns that into an empty prize.
    SpinToPrize(
        segments[static_cast<std::size_t>(RandomExtensions::NextInt(random, static_cast<int>(segments.size())))]);
}

void SpinPOView::SpinWheelWithCoinsOnlyPrize() {
    if (_wheel)
        for (const auto& goods : _wheel->SpinPoSegmentsMatrix)
            if (goods && goods->InventoryCount() == 0 && goods->InventoryItems.empty()) {
                SpinToPrize(goods);
                return;
            }
    // Reached when no wedge qualifies, and also when there is no wheel yet.
    engine::LogError("Could not find a coins only prize");
}

// Builds the purchase record without changing the player's balance: at a balance of 1,000 a prize
// of 250 is recorded as 1,000 before and 1,250 after.
void SpinPOView::SpinToPrize(const std::shared_ptr<IMSGoodsList>& goods) {
    const auto prize = goods ? goods : std::make_shared<IMSGoodsList>();
    const std::int64_t balance = Bg::M().player->balance();
    engine::LogInfo("Prize is: {}", prize->CoinsValue());
    OnPurchaseCompleted({.BalanceAfterPurchase = balance + prize->CoinsValue(),
                         .BalanceBeforePurchase = balance,
                         .GoodsFromPurchase = prize});
}

// `goods` must not be null. The goods view is filled before FitCollectBox runs, because the box is
// sized by the item views found there, and the panel is shown after its contents are set.
void SpinPOView::ShowCollectPopup(std::shared_ptr<IMSGoodsList> goods) {
    _goods = std::move(goods);
    _goodsView->Init(_goods, CurrencyFormat::LONG);
    FitCollectBox();
    _collectCoinsText->SetText(Currency::Format(static_cast<double>(_goods->CoinsValue()), "", CurrencyFormat::LONG));
    _collectPanel->SetActive(true);
    _collectButton->SetInteractable(true);
    if (_animation)
        _animation->Play(_wheelCollectIn);
}

void SpinPOView::FitCollectBox() {
    // Without packs or vouchers the row's band closes, so that COLLECT stands under the coins.
    const auto row = _goodsView->GetNode();
    const auto rowRect = row->GetComponent<engine::RectTransform>();
    const auto box = row->Parent() ? row->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rowRect || !box)
        return;
    // The height is saved once, before the first resize, so repeated calls do not shrink the box
    // further. With a box of 600 and a row of 180, a prize without items gives 420 each time, and
    // one with items gives 600 again.
    if (!_collectBoxHeight)
        _collectBoxHeight = box->Size().y;
    const bool hasItems = !_goodsView->ItemViews().empty();
    box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                   *_collectBoxHeight - (hasItems ? 0.0f : rowRect->Size().y));
}

// `_collected` is not reset, so the goods are paid out once even if ShowCollectPopup runs again
// and switches the button back on.
void SpinPOView::OnCollectClick() {
    if (!_collectButton->Interactable() || _collected)
        return;
    _collectButton->SetInteractable(false);
    _collected = true;
    (void)Collect();
}

void SpinPOView::HoldCoins(std::int64_t coins) {
    if (coins <= 0 || !Bg::HasC() || !Bg::C().FlyGoodsToPlace)
        return;
    Bg::C().FlyGoodsToPlace->HoldCoins(coins);
    // Counts just what was really handed to the controller, so that ReleaseCoins gives back the
    // same total.
    _heldCoins += coins;
}

void SpinPOView::ReleaseCoins() {
    // The amount is zeroed as it is read, so the second of the two calls, from Collect and from
    // OnDestroyed, releases nothing.
    if (const auto held = std::exchange(_heldCoins, 0); held != 0 && Bg::HasC() && Bg::C().FlyGoodsToPlace)
        Bg::C().FlyGoodsToPlace->ReleaseCoins(held);
}

engine::Task<> SpinPOView::Collect() {
    // The displayed gem balance is the purse's; the purchase itself credits no gems there.
    if (_goods && _goods->GemsValue() > 0)
        HeldGems::Add(_goods->GemsValue(), true);
    // The goods fly on while the popup goes: the counters count up as they land, and the packs find their place.
    const bool flies = _goods && Bg::HasC() && Bg::C().FlyGoodsToPlace;
    if (flies)
        std::ignore = Bg::C().FlyGoodsToPlace->FlyGoodsFromParent(_goods, GetNode(), false);
    // The hold ends after the flight has been asked for and before CoinsInFlight is read, so the
    // balance below is worked out with this popup's hold already gone.
    ReleaseCoins();
    // Coins that found nothing to fly from still end on the counters.
    if (Bg::HasC()) {
        const auto inFlight = flies ? Bg::C().FlyGoodsToPlace->CoinsInFlight() : 0;
        std::ignore = Bg::V().UpdateCoinsBalanceView(Bg::M().player->balance() - inFlight);
    }
    co_await PlayClip(_wheelCollectOnHit);
    // The popup may have been destroyed while the clip played, and then there is nothing left to
    // close.
    if (!IsDestroyRequested())
        ClosePopup();
}

// Spin switches the close button off, so a close action that arrives during the turn or over the
// collect panel is ignored.
void SpinPOView::OnCloseClick() {
    if (_closeButton->Interactable())
        ClosePopup();
}

void SpinPOView::PlayOpeningSound() {
    GameplayPopup::PlayOpeningSound();
    if (auto& play = OfferServices::Instance().playSound)
        play(SfxType::IMS_Popup);
}

void SpinPOView::OnDestroyed() {
    // Covers a popup that goes away after a purchase but before COLLECT; its coins would otherwise
    // stay held back from the counters.
    ReleaseCoins();
    if (auto& refresh = OfferServices::Instance().refreshLobby)
        refresh();
    GameplayPopup::OnDestroyed();
}

} // namespace zuviva
