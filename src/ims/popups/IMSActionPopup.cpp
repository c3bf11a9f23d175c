/*
 * Shows an in-app message picture that works as one big button, built either from the popup's own
 * template or on top of a promotion frame. Both ways end in Fill, which stores the zone and
 * dresses the buttons. Once on screen, OnAdded arms the button and checks that the zone's action
 * can run, closing the popup at once if it cannot. A press then starts Execute, which waits for
 * the action or a time limit and closes the popup in either case.
 */
#include "ims/popups/IMSActionPopup.h"

#include "common/result/Result.h"
#include "core/log/AppLog.h"
#include "economy/offers/PromotionPopup.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/tracking/TrackingImpressionsController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/views/BgViewFactory.h"
#include "ui/views/controls/ButtonBehaviour.h"
#include "ui/views/controls/ButtonsOverView.h"

namespace zuviva {

namespace {

// Null when the current controller is absent or of another type, so callers check before use.
std::shared_ptr<BgIMSHandler> Handler() {
    return std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance());
}

engine::Task<> Wait(double seconds) {
    co_await engine::Delay(engine::Seconds{seconds});
}

// Wraps the synchronous Fill as a task, the form the factory callback has to return.
engine::Task<> InitPopup(engine::Ref<IMSActionPopup> popup, IMSInteractionZonePtr zone,
                         std::optional<engine::Sprite> picture) {
    popup->Fill(std::move(zone), std::move(picture));
    co_return;
}

} // namespace

void IMSActionPopup::Describe(engine::ComponentDescription<IMSActionPopup>& description) {
    DescribePopupBase(description);
    description.Required("_bgImage", &IMSActionPopup::_bgImage)
        .Required("_button", &IMSActionPopup::_button)
        .Field("closeButton", &IMSActionPopup::closeButton)
        .Field("noThanksButton", &IMSActionPopup::noThanksButton)
        .Action("OnClick", &IMSActionPopup::OnClick);
}

engine::Task<engine::Ref<IMSActionPopup>> IMSActionPopup::CreateAsync(IMSInteractionZonePtr zone, bool showPreloader) {
    if (zone)
        zone->LoadingStartTime = engine::Time::Utc();
    // The picture is loaded before the popup is made, so Fill gets it ready to show.
    auto picture = co_await BgIMSViewExtensions::LoadIMSSprite(zone);
    co_return co_await BgViewFactory::CreateAsync<IMSActionPopup>(
        BgViewFactory::templates.imsActionPopup,
        std::function<engine::Task<>(engine::Ref<IMSActionPopup>)>(
            [zone, picture](engine::Ref<IMSActionPopup> popup) { return InitPopup(popup, zone, picture); }),
        showPreloader, {});
}

engine::Task<engine::Ref<IMSActionPopup>> IMSActionPopup::CreateWithTemplateAsync(IMSInteractionZonePtr zone) {
    auto promotion = co_await PromotionPopup::CreateAsync(zone);
    auto node = promotion->GetNode();
    try {
        auto image = promotion->BackgroundImage();
        image->SetRaycastTarget(true);
        auto buttonNode = image->GetNode();
        engine::Ref<CallbackButton> button = buttonNode->GetComponent<CallbackButton>();
        if (!button)
            button = buttonNode->AddComponent<CallbackButton>();
        button->SetTargetGraphic(image);
        // Added in code rather than from the template, so picture and button are assigned by hand.
        // The close and no-thanks nodes stay null, which makes SetCloseButton leave the frame's
        // own buttons alone.
        auto popup = node->AddComponent<IMSActionPopup>();
        popup->_bgImage = image;
        popup->_button = buttonNode;
        // The frame has loaded the picture already.
        popup->Fill(std::move(zone), std::nullopt);
        promotion->HostedBy(popup);
        co_return popup;
    } catch (...) {
        // The frame already exists here, so a failure has to remove it before the error goes on to
        // the caller.
        node->DestroyAndDetach();
        throw;
    }
}

void IMSActionPopup::Fill(IMSInteractionZonePtr zone, std::optional<engine::Sprite> picture) {
    _iZone = std::move(zone);
    SetTransitions(std::string(SCALE_FROM_CENTER), std::string(SLIDE_OUT_TO_RIGHT));
    if (picture)
        _bgImage->SetSprite(std::move(*picture));
    // The picture, the close and the no-thanks button take the pointer's feedback and the double-tap lock.
    for (const auto& node : {_button, closeButton, noThanksButton})
        ButtonsOverView::AddTo(node);
    // Reads the zone stored above, so it cannot move ahead of that assignment.
    SetCloseButton();
}

void IMSActionPopup::OnAdded() {
    BgPopupBase::OnAdded();
    // The action runs on the first press, not on the release.
    if (auto button = _button ? _button->GetComponent<CallbackButton>() : engine::Ref<CallbackButton>{})
        _listeners.Add(button->onDownCallback, [this] { OnClick(); });
    if (_iZone && _iZone->trackImpressions)
        TrackingImpressionsController::instance().FireImpressionTracking(_iZone);
    auto handler = Handler();
    if (!_iZone || !handler || !handler->ValidateAction(_iZone, 0)) {
        engine::LogError("Removing IMSActionPopup due to invalid action");
        // Replaced before Close, so a rejected popup leaves without the slide-out that Fill has
        // set.
        SetTransitions(std::string(NO_TRANSITION), std::string(NO_TRANSITION));
        Close();
    }
}

void IMSActionPopup::PlayOpeningSound() {
    BgPopupBase::PlayOpeningSound();
    BgIMSViewExtensions::PlayIMSPopupSound();
}

void IMSActionPopup::OnEnterAnimationComplete() {
    BgPopupBase::OnEnterAnimationComplete();
}

void IMSActionPopup::SetCloseButton() {
    if (!closeButton || !noThanksButton || !_iZone)
        return;
    const auto buttons = PromotionRules::CloseButtonsFor(_iZone->closeBtnType);
    closeButton->SetActive(buttons.x);
    noThanksButton->SetActive(buttons.noThanks);
}

void IMSActionPopup::OnClick() {
    // A press while the popup still comes in, or after the first, does nothing.
    if (_clicked || !IsTransitionInEnd() || !_iZone)
        return;
    // Set before the action starts, and not reset here: one popup runs its action at most once.
    _clicked = true;
    _listeners.Remove();
    std::ignore = Execute(_iZone, ACTION_TIMEOUT_SECONDS);
}

// Waits for whichever comes first, the action's end or the timeout. With the 8 second limit, an
// action of 3 seconds closes the popup after 3, and one of 20 seconds after 8; the timeout does
// not cancel the action.
engine::Task<> IMSActionPopup::Execute(IMSInteractionZonePtr zone, float timeoutSeconds) {
    if (auto handler = Handler()) {
        engine::TaskCompletionSource<> settled;
        handler->ExecuteActionAsync(zone, 0)
            .Then([settled]() mutable { settled.SetResult(); })
            .Catch([settled](std::exception_ptr error) mutable {
                // A failure is reported and then settles the wait like a success, so the popup
                // closes without sitting out the timeout.
                AppLog::ReportError("The in-app message action failed: " + ErrorText(error));
                settled.SetResult();
            });
        co_await engine::WhenAny(settled.GetTask(), Wait(timeoutSeconds));
    }
    // The popup may have lost its node or begun to close during the wait, so both are checked
    // again.
    if (GetNode() && !IsClosing())
        Close();
}

} // namespace zuviva
