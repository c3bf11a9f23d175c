/*
 * Fills a loaded banner content and makes it tappable. `Inject` stores its arguments first, since
 * the steps after it read them from the members, then runs the template's own `BannerInject`, the
 * timer, the sound, the scale and the tap. The template step may bind the press itself;
 * `_pressBound` then turns the later `HandleClick` into a no-op. A press ends in `Clicked`, which
 * passes the zone to the `IMSController`. The factory picks the injector from the template name.
 */
#include "ims/banners/IMSBannerInjector.h"

#include "common/format/FormatUtils.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ims/IMSController.h"
#include "ims/banners/BannerBundle.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/views/IMSBannerView_v2.h"
#include "ui/text/TextField.h"

namespace zuviva {

void IMSBannerInjector::SetParameters(engine::Ref<IMSBannerView_v2> view, engine::Ref<engine::Node> asset,
                                      IMSInteractionZonePtr zone, std::string viewTemplate) {
    _bannerView = std::move(view);
    _loadedAsset = std::move(asset);
    _iZone = std::move(zone);
    _viewTemplate = std::move(viewTemplate);
}

void IMSBannerInjector::Inject(engine::Ref<IMSBannerView_v2> view, engine::Ref<engine::Node> asset,
                               IMSInteractionZonePtr zone, std::string viewTemplate) {
    SetParameters(std::move(view), std::move(asset), std::move(zone), std::move(viewTemplate));
    // The check comes before `BannerInject`, whose overrides dereference the zone without a test
    // of their own.
    if (!_loadedAsset || !_iZone)
        return;
    BannerInject();
    // The timer is handed over only when the content has a "TimerText"; "TimerBG" may be missing
    // and is passed on as found.
    if (auto text = BannerBundle::FindElement(_loadedAsset, "TimerText"); text && _bannerView)
        _bannerView->ManageTimer(_iZone, BannerBundle::FindElement(_loadedAsset, "TimerBG"), text);
    BannerBundle::PlaySound(_loadedAsset);
    // Content drawn larger than its place says by how much, so that it is shown at its place's size.
    _scaleFactorValue = 1;
    if (auto scale = BannerBundle::FindElement(_loadedAsset, "ScaleFactor"); scale && scale->LocalScale().x > 0)
        _scaleFactorValue = scale->LocalScale().x;
    // A "ScaleFactor" element with an x scale of 2 shrinks the content to 0.5 in x and y. A
    // missing element, or a scale of zero or less, leaves the factor at 1, so the division never
    // meets zero.
    _loadedAsset->SetLocalScale({1 / _scaleFactorValue, 1 / _scaleFactorValue, 1});
    _loadedAsset->SetLocalPosition(glm::vec3(0));
    if (_iZone->action.id != BgIMSConsts::ACTION_CLOSE_CONTINUE)
        HandleClick();
}

void IMSBannerInjector::InjectGraphics(engine::Ref<IMSBannerView_v2> view, engine::Ref<engine::Node> asset,
                                       IMSInteractionZonePtr zone) {
    SetParameters(std::move(view), std::move(asset), std::move(zone), {});
    if (_loadedAsset && _iZone && _iZone->action.id != BgIMSConsts::ACTION_CLOSE_CONTINUE)
        HandleClick();
}

void IMSBannerInjector::BindActionButtonPress(bool onlyWithContent) {
    // A close-continue banner takes no tap; one without content leaves its tap to the common handler.
    if (_iZone->action.id == BgIMSConsts::ACTION_CLOSE_CONTINUE ||
        (onlyWithContent && _iZone->dynamicContent.content.empty()))
        return;
    auto button = BannerBundle::FindElement(_loadedAsset, "ActionButton");
    // Without an "ActionButton" nothing is bound and `_pressBound` stays false, so `HandleClick`
    // can still make the whole content the target.
    if (!button)
        return;
    auto press = button->GetComponent<BannerPress>().Lock();
    if (!press)
        press = button->AddComponent<BannerPress>().Lock();
    // The press holds the injector weakly: a tap after the injector has gone does nothing, and the
    // content does not keep it alive.
    press->Bind([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->Clicked(0);
    });
    // This press is the content's one tap handler: a press held long must not act again when it is let go.
    _pressBound = true;
}

void IMSBannerInjector::HandleClick() {
    if (_pressBound)
        return;
    auto target = BannerBundle::FindElement(_loadedAsset, "ActionButton");
    if (!target)
        target = _loadedAsset;
    // An existing press component is reused, because a second one on the same node would act on
    // the same tap.
    auto press = target->GetComponent<BannerPress>().Lock();
    if (!press)
        press = target->AddComponent<BannerPress>().Lock();
    press->Bind([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->Clicked(0);
    });
    _pressBound = true;
}

void IMSBannerInjector::Clicked(int index) {
    // Without a view, or during its delay, the tap is dropped before anything is changed or
    // executed.
    if (!_bannerView || _bannerView->DuringDelay())
        return;
    _bannerView->CancelDoubleClick();
    if (auto engine = IMSController::Instance(); engine && _iZone)
        engine->ExecuteAction(_iZone, index);
}

void IMSBonusBannerInjector::BannerInject() {
    BindActionButtonPress(true);
    if (_iZone->dynamicContent.content.empty())
        return;
    const auto& item = _iZone->dynamicContent.content.front();
    auto amount = BannerBundle::FindElement(_loadedAsset, "CoinsAmount");
    // An item without "gds" leaves the text that the content came with.
    if (!amount || !item.Has("gds"))
        return;
    if (auto text = amount->GetComponentInChildren<engine::ui::Text>(true))
        text->SetText(TextField::ExpandInlineSprites("<sprite=1>") +
                      FormatUtils::FormatShortBalance(item["gds"].AsLong()));
}

void IMSDirectSBuyInjector::BannerInject() {
    BindActionButtonPress(true);
    BannerBundle::FillFigures(_loadedAsset, *_iZone);
}

void IMSInjectorFactory::Describe(engine::ComponentDescription<IMSInjectorFactory>&) {}

std::shared_ptr<IMSInjectorFactory> IMSInjectorFactory::Instance() {
    return _instances.First();
}

void IMSInjectorFactory::OnCreated() {
    _instances.Add(std::static_pointer_cast<IMSInjectorFactory>(SharedFromThis()));
}

void IMSInjectorFactory::OnDestroyed() {
    // Leaves the list before the base class tears down, so that `Instance` no longer finds this
    // factory.
    _instances.Remove(this);
    engine::Component::OnDestroyed();
}

std::shared_ptr<IMSBannerInjector> IMSInjectorFactory::CreateByTemplate(std::string_view templateName) {
    if (templateName == "S1")
        return std::make_shared<IMSDirectSBuyInjector>();
    if (templateName == "BBO")
        return std::make_shared<IMSBonusBannerInjector>();
    // An unknown template is no error here; the caller has to test for null.
    return nullptr;
}

std::shared_ptr<IMSBannerInjector> IMSInjectorFactory::CreateByLocation(std::string_view) {
    return nullptr;
}

} // namespace zuviva
