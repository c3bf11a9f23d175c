/*
 * Builds the popup for one interaction zone, from validation to removal. CreateAsync checks the
 * zone's template, instantiates the hidden frame, and InitializeTemplate puts the template inside
 * it and hands it the zone through IPromotionPopupTemplate; Show then passes the finished popup to
 * the queue. The zone pointer is shared by the frame and its template, and each runs its own
 * countdown from the same view limit. PromoTemplate fills a row of offer views,
 * PromotionPopupLastOfferSplitter later redraws the last of them with fewer packs, and
 * BonusTemplate shows goods with a claim button. Parsing, tracking, sounds and actions go through
 * the OfferServices callbacks, which are tested before use because they may be unset.
 */
#include "economy/offers/PromotionPopup.h"

#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"
#include "core/log/AppLog.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/offers/IMSOfferView.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/handler/BgIMSPopupType.h"
#include "ims/model/BgIMSConsts.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/controls/ButtonsOverView.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace zuviva {
namespace {

const char* kExpiredKey = "challenge expired txt";

// Both countdowns, the frame's and the template's, end with this text. The literal is used only
// when no text service is set.
std::string ExpiredText() {
    const auto& text = OfferServices::Instance().text;
    return text ? text(kExpiredKey) : std::string("EXPIRED");
}

int OfferCount(const IMSInteractionZone& zone) {
    return static_cast<int>(zone.dynamicContent.content.size());
}

// Without a running application this answers false, so validation reports the template as missing
// instead of dereferencing null.
bool HasTemplate(const std::string& key) {
    auto* app = engine::Application::Current();
    return app && app->Library().Has(key);
}

/// The preloader stays up for as long as the scope.
struct PreloaderScope {
    PreloaderScope() {
        if (auto& show = OfferServices::Instance().showPreloader)
            show(0.8f);
    }
    ~PreloaderScope() {
        if (auto& hide = OfferServices::Instance().hidePreloader)
            hide();
    }
    // A copy would call hidePreloader a second time when it goes out of scope, so one scope stands
    // for one show and one hide.
    PreloaderScope(const PreloaderScope&) = delete;
    PreloaderScope& operator=(const PreloaderScope&) = delete;
};

} // namespace

namespace PromotionRules {

bool IsValidTemplateId(std::string_view templateId) {
    // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast. Since "/" and "." fail the test, an accepted id stays a single
    // segment of the path that GetAssetKey builds.
    return !templateId.empty() && std::ranges::all_of(templateId, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::string GetAssetKey(int numberOfOffers, std::string_view templateId) {
    // The number of offers picks the folder: 3 offers with template id "A1" give
    // "economy/offers/templates/offers_3/A1".
    return fmt::format("economy/offers/templates/offers_{}/{}", numberOfOffers, templateId);
}

CloseButtons CloseButtonsFor(std::string_view closeBtnType) {
    return {.x = closeBtnType != "L" && closeBtnType != "W", .noThanks = closeBtnType == "L"};
}

std::optional<std::string> UseLimitText(const std::optional<IMSUseLimit>& useLimit) {
    if (!useLimit || useLimit->max < 1)
        return std::nullopt;
    // The count is printed as it comes, without being limited to the maximum: count 1 with max 3
    // reads "1 / 3".
    return fmt::format("{} / {}", useLimit->count, useLimit->max);
}

std::string TimerLocation(const IMSInteractionZone& zone) {
    // A non-empty result implies that the zone has a view limit. ShowTimerOnly relies on this when
    // it reads the expiry.
    if (zone.action.id == BgIMSConsts::ACTION_DIRECT_BUY || zone.action.id == BgIMSConsts::ACTION_CLAIM_DYNAMIC_BONUS ||
        !zone.viewLimit)
        return {};
    return zone.viewLimit->position;
}

} // namespace PromotionRules

void PromotionPopup::Describe(engine::ComponentDescription<PromotionPopup>& description) {
    using P = PromotionPopup;
    DescribePopupBase(description);
    // The timers' node and texts are dereferenced without a null test, so they must stay Required.
    // The close buttons may be absent, and SetCloseButton tests for that.
    description.Required("_bgImage", &P::_bgImage)
        .Field("_closeButton_X", &P::_closeButton_X)
        .Field("_closeButton_noThanks", &P::_closeButton_noThanks)
        .Required("_container", &P::_container)
        .Required("_timers", &P::_timers)
        .Required("_timerB", &P::_timerB)
        .Required("_timerC", &P::_timerC)
        .Required("_timerT", &P::_timerT);
}

bool PromotionPopup::ValidateTemplate(const IMSInteractionZone& zone) {
    // The id is checked before a key is built from it, and also for a zone without offers.
    if (!PromotionRules::IsValidTemplateId(zone.templateId)) {
        AppLog::ReportError("Invalid promotion template id: " + zone.templateId);
        return false;
    }
    // A zone without offers loads no template, as GetTemplate returns none for it, so there is
    // nothing to look up.
    if (OfferCount(zone) == 0)
        return true;
    const auto key = PromotionRules::GetAssetKey(OfferCount(zone), zone.templateId);
    if (!HasTemplate(key)) {
        AppLog::ReportError("Could not get template by key: " + key);
        return false;
    }
    return true;
}

std::optional<std::string> PromotionPopup::GetTemplate(const IMSInteractionZone& zone) {
    if (OfferCount(zone) == 0)
        return std::nullopt;
    if (zone.action.id == BgIMSConsts::ACTION_CLAIM_BONUS) {
        auto key = PromotionRules::GetAssetKey(1, zone.templateId);
        if (HasTemplate(key))
            return key;
        AppLog::ReportError("Could not load template for key: " + key);
        // The default's key is returned without a library lookup, unlike the zone's own key above.
        return PromotionRules::GetAssetKey(1, DEFAULT_BONUS_TEMPLATE);
    }
    return PromotionRules::GetAssetKey(OfferCount(zone), zone.templateId);
}

engine::Task<engine::Ref<PromotionPopup>> PromotionPopup::CreateAsync(IMSInteractionZonePtr zone,
                                                                      engine::Ref<engine::Node> parent) {
    if (!zone)
        throw std::invalid_argument("could not validate template");
    // Its impression tells how long it took to appear.
    zone->LoadingStartTime = engine::Time::Utc();
    // The optional lets the preloader end early, at the reset below. If validation throws,
    // unwinding destroys the scope and hides the preloader just the same.
    std::optional<PreloaderScope> preloader(std::in_place);
    if (!ValidateTemplate(*zone))
        throw std::runtime_error("could not validate template");
    preloader.reset();
    const auto templateName = GetTemplate(*zone);
    auto* app = engine::Application::Current();
    if (!app)
        throw std::runtime_error("no application to build the promotion popup in");
    std::string offers;
    const auto& services = OfferServices::Instance();
    // This loop only gathers text for the log, such as "#1: [coins 5000, gems 10, packs 2], ".
    // Without a parser it ends at once, and items without goods are left out.
    for (int i = 0; i < OfferCount(*zone) && services.parseCashierItem; ++i)
        if (auto item = services.parseCashierItem(*zone, i); item && item->GoodsList)
            offers += fmt::format("#{}: [coins {}, gems {}, packs {}], ", i + 1, item->GoodsList->CoinsValue(),
                                  item->GoodsList->GemsValue(), item->GoodsList->Packs.size());
    engine::LogInfo("[IMSOffer] Template: {}. Number of offers: {}. Offers: {}", zone->templateId, OfferCount(*zone),
                    offers);
    auto node = app->Library().Instantiate(POPUP_TEMPLATE, parent);
    // The popup stays hidden while its template is filled and its picture loads, so that a
    // half-built frame is not seen. The caller gets it in this state.
    node->SetActive(false);
    auto popup = node->GetComponent<PromotionPopup>();
    try {
        popup->InitializeTemplate(templateName, zone);
        if (services.trackImpression)
            services.trackImpression(zone);
    } catch (...) {
        // A template that fails after validation takes the hidden popup with it.
        node->DestroyAndDetach();
        throw;
    }
    // The offer is its picture: the popup waits for it, and one whose picture cannot be had is not shown at all.
    if (!zone->source.empty()) {
        // A zone that names a picture also fails when no image loader is set, because the missing
        // callback counts as a failed load.
        const bool pictured = services.loadZoneImage && co_await services.loadZoneImage(*zone, popup->_bgImage);
        // Other code runs while the load is awaited and may destroy the popup, so both the popup
        // and its node are tested again before use.
        if (!pictured || !popup) {
            if (node)
                node->DestroyAndDetach();
            throw std::runtime_error("could not load the promotion's picture " + zone->source);
        }
    }
    co_return popup;
}

engine::Task<bool> PromotionPopup::Show(IMSInteractionZonePtr zone) {
    // The queue is looked up first, so without one no popup is built that nobody could show.
    auto manager = BgPopupManager::Current();
    if (!manager) {
        AppLog::ReportError("PromotionPopup: no popup queue to show the offer in");
        co_return false;
    }
    try {
        auto popup = co_await CreateAsync(zone);
        manager->DisplayPopup(engine::Ref<engine::Component>(popup), PopupDisplayMode::AddLast);
        co_return true;
    } catch (const std::exception&) {
        AppLog::HandleError("PromotionPopup", std::current_exception());
        co_return false;
    }
}

void PromotionPopup::InitializeTemplate(const std::optional<std::string>& templateName, IMSInteractionZonePtr zone) {
    // The zone must be stored before SetTimers, which reads it. The frame's timers are set even
    // when there is no template to load.
    _iZone = std::move(zone);
    SetTimers();
    if (!templateName)
        return;
    auto instance = engine::Application::Current()->Library().Instantiate(*templateName, _container);
    instance->SetActive(true);
    if (auto rect = instance->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    auto scale = instance->LocalScale();
    // The template is drawn at full size in x and y whatever scale it was saved with; only its z
    // scale is kept.
    instance->SetLocalScale({1, 1, scale.z});
    _templateInstance = instance;
    // A template without the interface stays visible in the frame but receives no zone, and the
    // popup is still created.
    if (auto promotionTemplate = instance->GetComponent<IPromotionPopupTemplate>())
        promotionTemplate->Init(_iZone);
    else
        AppLog::ReportError("Could not get IPromotionPopupTemplate component, promotion popup with template " +
                            _iZone->templateId + " will not be initialized");
}

void PromotionPopup::SetTimers() {
    _timers->SetActive(false);
    ShowTimerOnly(PromotionRules::TimerLocation(*_iZone));
}

// A non-empty location needs a stored zone with a view limit, since the expiry is read from it. A
// location other than "B", "C" or "T" leaves the timers' node on, hides all three places and
// starts no countdown.
void PromotionPopup::ShowTimerOnly(const std::string& location) {
    _timers->SetActive(!location.empty());
    if (location.empty())
        return;
    // A timer's text may sit inside its own frame under the timers' node: that frame shows and hides with it.
    const auto place = [this](const engine::Ref<engine::ui::Text>& text) {
        auto node = text->GetNode();
        auto parent = node->Parent();
        // With timers > frame > text the frame is returned; with the text directly under the
        // timers' node, or nested deeper than one frame, the text's own node is.
        return parent && parent != _timers && parent->Parent() == _timers ? parent : node;
    };
    place(_timerB)->SetActive(location == "B");
    place(_timerC)->SetActive(location == "C");
    place(_timerT)->SetActive(location == "T");
    auto text = location == "B" ? _timerB : location == "C" ? _timerC : location == "T" ? _timerT : nullptr;
    if (!text)
        return;
    StartOfferCountdown(_timer, *this, text, _iZone->viewLimit->expires, [text] {
        if (text)
            text->SetText(ExpiredText());
    });
}

void PromotionPopup::SetCloseButton() {
    // The buttons are switched as a pair: if either is missing, both keep the state they have in
    // the popup's template.
    if (!_closeButton_X || !_closeButton_noThanks)
        return;
    // Without a zone the type is empty, which gives the X alone, so a frame that never received a
    // zone can still be closed.
    const auto buttons = PromotionRules::CloseButtonsFor(_iZone ? _iZone->closeBtnType : "");
    _closeButton_X->SetActive(buttons.x);
    _closeButton_noThanks->SetActive(buttons.noThanks);
}

void PromotionPopup::Close() {
    if (_host)
        _host->Close();
    else
        BgPopupBase::Close();
}

void PromotionPopup::OnAdded() {
    ButtonsOverView::AddTo(_closeButton_X);
    ButtonsOverView::AddTo(_closeButton_noThanks);
    SetCloseButton();
    // A hosting popup wires the close button and tells the queue itself; twice would close it twice.
    if (_host)
        BgViewBehaviour::OnAdded();
    else
        BgPopupBase::OnAdded();
    if (auto& report = OfferServices::Instance().reportEvent)
        report(ANALYTICS_EVENT_PO_DISPLAYED);
}

void PromotionPopup::PlayOpeningSound() {
    BgPopupBase::PlayOpeningSound();
    if (auto& play = OfferServices::Instance().playSound)
        play(SfxType::IMS_Popup);
}

void PromotionPopup::OnPopupEnabled() {
    BgPopupBase::OnPopupEnabled();
    // A hosted frame adds no dimmer. The test of tempBgModal keeps repeated enabling from stacking
    // a second copy.
    if (_host || tempBgModal)
        return;
    // Shown over another popup, the shared dimmer lies under both: a copy right under this one dims the one below.
    auto manager = BgPopupManager::Current();
    auto modal = manager ? manager->ModalBackground().Lock() : nullptr;
    auto node = GetNode();
    auto parent = node->Parent();
    if (!modal || !parent)
        return;
    // With the shared dimmer at index 0 and this popup at 1, nothing lies between them and no copy
    // is needed.
    if (modal->Parent() == parent && node->SiblingIndex() == modal->SiblingIndex() + 1)
        return;
    // The index is read before the clone joins the same parent. With the popup at 2, the copy
    // takes 2 and the popup moves up to 3, directly above it.
    const auto index = node->SiblingIndex();
    tempBgModal = modal->Clone(parent);
    tempBgModal->SetSiblingIndex(index);
    if (auto image = tempBgModal->GetComponent<engine::ui::Image>())
        image->SetAlpha(BgPopupManager::MODAL_BG_ALPHA_PROMO);
    tempBgModal->SetActive(true);
}

void PromotionPopup::OnRemoved() {
    Timer::Dispose(_timer);
    BgPopupBase::OnRemoved();
    // The member is emptied before the copy is destroyed, so a later OnPopupEnabled can make a new
    // one. The copy may already be gone or on its way out, which the lock and the second test
    // cover.
    if (auto modal = std::exchange(tempBgModal, {}).Lock(); modal && !modal->IsDestroyRequested())
        modal->DestroyAndDetach();
}

void PromoTemplate::Describe(engine::ComponentDescription<PromoTemplate>& description) {
    using T = PromoTemplate;
    description.Required("_offers", &T::_offers)
        .Field("timerTxt", &T::timerTxt)
        .Field("useLimitText", &T::useLimitText)
        .Field("useLimitContainer", &T::useLimitContainer);
}

std::vector<engine::Ref<IMSOfferView>> PromoTemplate::Offers() const {
    return _offers->GetComponentsInChildren<IMSOfferView>(true);
}

void PromoTemplate::Init(IMSInteractionZonePtr zone) {
    _iZone = std::move(zone);
    const auto& services = OfferServices::Instance();
    const auto views = Offers();
    // The shorter of the two lists sets the limit: 3 offers with 2 views fill 2 views, and 2
    // offers with 3 views leave the third untouched.
    for (int i = 0; i < OfferCount(*_iZone) && i < static_cast<int>(views.size()); ++i) {
        CashierItemPtr item;
        try {
            item = services.parseCashierItem ? services.parseCashierItem(*_iZone, i) : nullptr;
        } catch (const std::exception& error) {
            // One unreadable offer leaves the others to be bought.
            AppLog::ReportError(fmt::format("Can't buy IMSOfferView:{} value:{}", error.what(), i));
        }
        if (!item)
            continue;
        const auto& values = _iZone->action.values;
        // The action's values are matched to offers by position and may be fewer. An offer without
        // one passes null, and the report below then prints empty strings.
        const auto* value = i < static_cast<int>(values.size()) ? &values[static_cast<std::size_t>(i)] : nullptr;
        // An offer that cannot be bought is still shown: the purchase says why when it is tried.
        if (std::string reason; !BgIMSDataExtensions::IsValid(value, reason))
            AppLog::ReportError(fmt::format("Can't buy IMSOfferView:{} value:{} ExternalPackageId:{}", reason,
                                            value ? value->value : std::string(),
                                            value ? value->externalPackageId : std::string()));
        InitOffer(i, item);
    }
    CreateTimer();
    SetUseLimitText();
}

// Also called by the splitter to draw an offer again with a changed item. An index outside the
// views is ignored.
void PromoTemplate::InitOffer(int offerIndex, const CashierItemPtr& item) {
    const auto views = Offers();
    if (offerIndex >= 0 && offerIndex < static_cast<int>(views.size()))
        views[static_cast<std::size_t>(offerIndex)]->Init(_iZone, item);
}

void PromoTemplate::CreateTimer() {
    if (!timerTxt) {
        AppLog::ReportError("Timer text is null on Promotion popup template: " + _iZone->location);
        return;
    }
    // A view limit can exist and still be marked as not visible; the text's node is then hidden
    // and no countdown starts.
    if (!_iZone->viewLimit || !_iZone->viewLimit->isVisible) {
        timerTxt->GetNode()->SetActive(false);
        return;
    }
    // The callback captures its own copy of the reference, not this template, and tests it because
    // the text may be gone when time runs out.
    auto text = timerTxt;
    StartOfferCountdown(_timer, *this, text, _iZone->viewLimit->expires, [text] {
        if (text)
            text->SetText(ExpiredText());
    });
}

void PromoTemplate::SetUseLimitText() {
    if (!useLimitContainer)
        return;
    const auto text = PromotionRules::UseLimitText(_iZone->useLimit);
    // The whole container is hidden when there is no limit to show, so no empty frame remains
    // around the text.
    useLimitContainer->SetActive(text.has_value());
    if (text && useLimitText)
        useLimitText->SetText(*text);
}

void PromoTemplate::OnRemoved() {
    Timer::Dispose(_timer);
    BgViewBehaviour::OnRemoved();
}

void PromotionPopupLastOfferSplitter::Describe(
    engine::ComponentDescription<PromotionPopupLastOfferSplitter>& description) {
    using S = PromotionPopupLastOfferSplitter;
    description.Required("_template", &S::_template)
        .Field("_maximumNumberOfGoodsForSecondRow", &S::_maximumNumberOfGoodsForSecondRow)
        .Field("_extraOfferGoods", &S::_extraOfferGoods)
        .Field("_extraOfferGameObject", &S::_extraOfferGameObject);
}

// Changes the caller's item: its goods list is replaced by the shortened copy, while only packs
// move to the result. Packs A, B, C, D with packsToTake 3 leave A and return D, C, B. Asking for
// more than there are takes them all, and zero or less takes none.
IMSGoodsList PromotionPopupLastOfferSplitter::RemoveAndGetGoodsFromLastOffer(CashierItem& item, int packsToTake) {
    IMSGoodsList taken;
    if (!item.GoodsList)
        return taken;
    // The offer's bundle may be shared: the reduced one is a copy.
    auto reduced = std::make_shared<IMSGoodsList>(*item.GoodsList);
    for (int i = 0; i < packsToTake && !reduced->Packs.empty(); ++i) {
        taken.Packs.push_back(reduced->Packs.back());
        reduced->Packs.pop_back();
    }
    item.GoodsList = std::move(reduced);
    return taken;
}

// Needs PromoTemplate::Init to have run, since the zone comes from the template. Every early exit
// after the first check hides the extra row, so it is not left on screen empty.
void PromotionPopupLastOfferSplitter::SplitThirdOffer() {
    if (!_extraOfferGameObject || !_extraOfferGoods) {
        AppLog::ReportError(fmt::format(
            "Error splitting last offer: _extraOfferGameObject == null ? {} | _extraOfferGoods == null ? {}",
            !_extraOfferGameObject, !_extraOfferGoods));
        return;
    }
    const auto zone = _template ? _template->IZone() : nullptr;
    if (!zone) {
        AppLog::ReportError("Error splitting last offer: iZone == null ? True | offers == null ? False");
        _extraOfferGameObject->SetActive(false);
        return;
    }
    const auto views = _template->Offers();
    const auto& parse = OfferServices::Instance().parseCashierItem;
    if (OfferCount(*zone) == 0 || views.empty() || !parse) {
        _extraOfferGameObject->SetActive(false);
        return;
    }
    const int last = static_cast<int>(views.size()) - 1;
    auto item = parse(*zone, last);
    const int needed = item && item->GoodsList ? item->GoodsList->NumberOfViewsNeededForGoodsWithoutCoins() : 0;
    // Goods that fit the limit stay in the offer's own row. An item that is missing or has no
    // goods counts as 0 and ends here as well, which is why the item can be dereferenced below.
    if (needed <= _maximumNumberOfGoodsForSecondRow) {
        _extraOfferGameObject->SetActive(false);
        return;
    }
    _extraOfferGameObject->SetActive(true);
    _extraOfferGoods->GetNode()->SetActive(true);
    // With 5 views needed and a limit of 2, 3 packs are taken from the end for the extra row.
    auto extra = RemoveAndGetGoodsFromLastOffer(*item, needed - _maximumNumberOfGoodsForSecondRow);
    _extraOfferGoods->Init(std::make_shared<IMSGoodsList>(std::move(extra)), CurrencyFormat::LONG);
    // The template's Init drew this view with all its goods, so it is drawn again with the
    // shortened item. Without this the moved packs would show twice.
    _template->InitOffer(last, item);
}

void BonusTemplate::Describe(engine::ComponentDescription<BonusTemplate>& description) {
    description.Required("_button", &BonusTemplate::_button)
        .Required("_goodsGroup", &BonusTemplate::_goodsGroup)
        .Field("_coinsText", &BonusTemplate::_coinsText)
        .Action("Onclick", &BonusTemplate::Onclick);
}

void BonusTemplate::Init(IMSInteractionZonePtr zone) {
    _iZone = std::move(zone);
    std::shared_ptr<IMSGoodsList> goods;
    if (_iZone->dynamicContent.content.empty()) {
        AppLog::ReportError("ParseBonusGoods --> No content in iZone");
        goods = std::make_shared<IMSGoodsList>();
    } else if (const auto& parse = OfferServices::Instance().parseGoodList) {
        goods = parse(_iZone->dynamicContent.content.front()["gLt"]);
    }
    // Missing content, an unset parser and a parser that returns null all end in an empty list, so
    // the goods group and the coins text below work on a real object.
    if (!goods)
        goods = std::make_shared<IMSGoodsList>();
    _goodsGroup->Init(goods, CurrencyFormat::LONG);
    if (_coinsText)
        _coinsText->SetText(Currency::Format(static_cast<double>(goods->CoinsValue()), "", CurrencyFormat::LONG));
}

void BonusTemplate::Onclick() {
    if (!_button->Interactable() || !_iZone)
        return;
    // The button is switched off before the action runs, so a second click returns at the test
    // above and does not execute it twice. Nothing in this class switches it on again.
    _button->SetInteractable(false);
    if (auto& execute = OfferServices::Instance().executeAction)
        execute(_iZone);
}

} // namespace zuviva
