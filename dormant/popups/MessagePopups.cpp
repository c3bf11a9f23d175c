/*
 * Fills message, question, error and download popups with their texts and turns their buttons into
 * a recorded answer, an owner's callback or a request to hide. Describe binds the scene's fields
 * and button actions, the owner then sets texts and callbacks, and Show starts whatever runs by
 * itself, such as a closing timer. Closing goes through HideThroughStack, so the popup manager
 * decides what happens next; the disconnect popup only runs its owner's action.
 */
#include "dormant/popups/MessagePopups.h"

#include "assets/RemoteAssetManager.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/geometry/SceneObjects.h"
#include "ui/text/TextField.h"
#include "ui/tooltips/LegacyPlacement.h"

#include <fmt/format.h>

#include <tuple>

namespace zuviva::legacy {
namespace {

/// Moves the rectangle's top edge to `offset` from its upper anchor, keeping its bottom edge.
void SetUpperOffset(engine::RectTransform& rect, float offset) {
    // Position and height are tied by the pivot, so both must change to hold the bottom still.
    // With position -100, height 200 and pivot 0.5 the bottom is -200; an offset of -60 gives
    // height 140 and position -130, which puts the top at -60.
    const float bottom = rect.AnchoredPosition().y - rect.SizeDelta().y * rect.Pivot().y;
    const float height = offset - bottom;
    rect.SetSizeDelta({rect.SizeDelta().x, height});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, bottom + height * rect.Pivot().y});
}

// A button that is unset, or has no text below it, is left as it is, so callers need no check of
// their own.
void SetCaption(const engine::Ref<engine::ui::Button>& button, const std::string& text) {
    if (!button)
        return;
    if (auto caption = button->GetNode()->GetComponentInChildren<engine::ui::Text>(true))
        caption->SetText(text);
}

} // namespace

void MessagePopup::Describe(engine::ComponentDescription<MessagePopup>& description) {
    DescribePopupBase(description);
    // The message text is required because SetMessage uses it unchecked; the button and canvas are
    // optional, and their uses test for them.
    description.Required("m_message_text", &MessagePopup::m_message_text)
        .Field("m_button", &MessagePopup::m_button)
        .Field("m_canvas", &MessagePopup::m_canvas)
        .Action("OKClicked", &MessagePopup::OKClicked);
}

void MessagePopup::SetMessage(std::string message) {
    m_message_text->SetText(TextField::ExpandInlineSprites(std::move(message)));
}

// No value keeps the caption from the scene, while an empty string replaces it with nothing.
void MessagePopup::SetButtonCaption(const std::optional<std::string>& new_text) {
    if (new_text)
        SetCaption(m_button, *new_text);
}

void MessagePopup::DisableButton() {
    if (m_button)
        m_button->GetNode()->SetActive(false);
}

void MessagePopup::SetDepth(int depth) {
    // A canvas not bound in the scene is looked up on the popup's own node and kept. If there is
    // none either, the depth has no effect.
    if (!m_canvas)
        m_canvas = GetNode()->GetComponent<engine::ui::Canvas>();
    if (m_canvas)
        m_canvas->SetSortingOrder(depth);
}

void MessagePopup::OKClicked() {
    // Set before the hide request, so that code run by the hiding already reads Ok_clicked() as
    // true.
    m_ok_clicked = true;
    HideThroughStack();
}

void QuestionPopup::Describe(engine::ComponentDescription<QuestionPopup>& description) {
    DescribePopupBase(description);
    description.Field("m_title", &QuestionPopup::m_title)
        .Required("m_title_text", &QuestionPopup::m_title_text)
        .Required("m_question_text", &QuestionPopup::m_question_text)
        .Required("m_yes_text", &QuestionPopup::m_yes_text)
        .Required("m_no_text", &QuestionPopup::m_no_text)
        .Field("m_addMode", &QuestionPopup::m_addMode)
        .Field("m_isOverPopups", &QuestionPopup::m_isOverPopups)
        .Action("YesButtonClicked", &QuestionPopup::YesButtonClicked)
        .Action("NoButtonClicked", &QuestionPopup::NoButtonClicked);
}

void QuestionPopup::SetTexts(const std::optional<std::string>& title, std::string question_text, std::string yes_text,
                             std::string no_text) {
    if (title) {
        m_title_text->SetText(*title);
    } else {
        m_title_text->GetNode()->SetActive(false);
        if (m_title)
            m_title->SetActive(false);
        // Only the top edge moves, so the question's box changes height instead of sliding. The
        // new height is worked out from the present bottom edge, so a repeated call gives the same
        // box.
        if (auto rect = m_question_text->GetNode()->GetComponent<engine::RectTransform>())
            SetUpperOffset(*rect, -60);
    }
    m_question_text->SetText(std::move(question_text));
    m_yes_text->SetText(std::move(yes_text));
    m_no_text->SetText(std::move(no_text));
}

void QuestionPopup::SetTitle(std::string title) {
    m_title_text->SetText(std::move(title));
}

void QuestionPopup::YesButtonClicked() {
    // The action is read at the click, so the owner may set it through Yes_action() at any time
    // before the answer.
    Answer(yes_action);
}
void QuestionPopup::NoButtonClicked() {
    Answer(no_action);
}

void QuestionPopup::Answer(const std::function<void()>& action) {
    if (isClicking)
        return;
    // Set before the action runs, so a second click or a back key arriving from inside the action
    // is ignored. Nothing clears it, so one popup object gives one answer.
    isClicking = true;
    if (action)
        action();
    // Read after the action, which may therefore still change it. A question marked as over the
    // popups does not ask the stack to hide, and its owner has to remove it.
    if (!m_isOverPopups)
        HideThroughStack();
}

void SimplePopup::Describe(engine::ComponentDescription<SimplePopup>& description) {
    DescribePopupBase(description);
}

void SimplePopup::OnStart() {
    PopupBase::OnStart();
    // The base call has already wired the button; this search only reports its absence. The name
    // must stay the same as the one PopupBase::OnStart looks for.
    if (!SceneObjects::FindDeepChild(*GetNode(), "CloseButton"))
        engine::LogError("there is no close button on this popup and it cannot be closed");
}

void ErrorMessagePopup::Describe(engine::ComponentDescription<ErrorMessagePopup>& description) {
    DescribePopupBase(description);
    description.Required("m_error_text", &ErrorMessagePopup::m_error_text)
        .Required("m_stack_text", &ErrorMessagePopup::m_stack_text)
        .Action("OKClicked", &ErrorMessagePopup::OKClicked);
}

void ErrorMessagePopup::SetError_message(std::string text) {
    m_error_text->SetText(std::move(text));
}
void ErrorMessagePopup::SetStack_error_message(std::string text) {
    m_stack_text->SetText(std::move(text));
}

void AutoMessagePopup::Describe(engine::ComponentDescription<AutoMessagePopup>& description) {
    DescribePopupBase(description);
    description.Required("m_message_text", &AutoMessagePopup::m_message_text)
        .Field("m_canvas", &AutoMessagePopup::m_canvas)
        .Action("ClosePopup", &AutoMessagePopup::ClosePopup);
}

// Call this before Show, which starts the timer with the time stored here. With 3 seconds, the
// 0.55 seconds of the opening animation count too, leaving about 2.45 at full size.
void AutoMessagePopup::SetAllData(std::string message, float time_to_close, std::function<void()> close_done,
                                  int depth) {
    m_popup_closed_done = std::move(close_done);
    m_time_to_close = time_to_close;
    if (!m_canvas)
        m_canvas = GetNode()->GetComponent<engine::ui::Canvas>();
    if (m_canvas)
        m_canvas->SetSortingOrder(depth);
    m_message_text->SetText(TextField::ExpandInlineSprites(std::move(message)));
}

void AutoMessagePopup::Show(const engine::Ref<PopupManager>& manager) {
    PopupBase::Show(manager);
    std::ignore = CloseAfterTime();
}

engine::Task<> AutoMessagePopup::CloseAfterTime() {
    // The wait is tied to the popup's destroy token because the steps after it use the popup's
    // members.
    co_await engine::Delay(engine::Seconds(m_time_to_close), DestroyToken());
    // The callback runs when the time is up and before the hide request; ClosePopup on its own
    // does not call it.
    if (m_popup_closed_done)
        m_popup_closed_done();
    ClosePopup();
}

void DisconnectPopup::Describe(engine::ComponentDescription<DisconnectPopup>& description) {
    DescribePopupBase(description);
    description.Required("m_title_text", &DisconnectPopup::m_title_text)
        .Required("m_body_text", &DisconnectPopup::m_body_text)
        .Required("m_button", &DisconnectPopup::m_button);
}

void DisconnectPopup::Init(std::string title, std::string message, std::string button_text,
                           std::function<void()> close_action) {
    m_title_text->SetText(std::move(title));
    m_body_text->SetText(std::move(message));
    SetCaption(m_button, button_text);
    // The earlier listener goes first, so a second Init does not leave two actions on one click.
    // With no close action the button is left without a listener from here.
    _buttonListener.Remove();
    if (close_action)
        _buttonListener.Add(m_button->clicked, [action = std::move(close_action)] { action(); });
}

void MaintenancePopup::Describe(engine::ComponentDescription<MaintenancePopup>& description) {
    DescribePopupBase(description);
}

void LoadingAssetPopup::Describe(engine::ComponentDescription<LoadingAssetPopup>& description) {
    DescribePopupBase(description);
    description.Field("Loader_len", &LoadingAssetPopup::Loader_len)
        .Required("progress_image", &LoadingAssetPopup::progress_image)
        .Required("m_progress_text", &LoadingAssetPopup::m_progress_text)
        .Action("Button_Cancel_Clicked", &LoadingAssetPopup::Button_Cancel_Clicked);
}

std::function<void(float)> LoadingAssetPopup::GetProgressFunction() {
    // The function holds a reference to the popup, not a bare pointer, so a download may outlive
    // it: progress that arrives later is dropped.
    return [self = engine::Ref<LoadingAssetPopup>::From(*this)](float progress) {
        if (auto popup = self.Lock())
            popup->UpdateProgress(progress);
    };
}

void LoadingAssetPopup::UpdateProgress(float progress_value) {
    if (!IsPresent())
        return;
    // The bar slides in from the left: with a length of 650, progress 0 puts it at -650, 0.25 at
    // -487.5 and 1 at 0. Progress is a fraction from 0 to 1 and is not clamped here. The text for
    // 0.25 is "%25.00".
    PlaceLocal(*progress_image, {Loader_len * progress_value - Loader_len, 0, 0});
    // The per cent sign leads, as the popup has always shown it.
    m_progress_text->SetText(fmt::format("%{:.2f}", progress_value * 100));
}

void LoadingAssetPopup::Show(const engine::Ref<PopupManager>& manager) {
    PopupBase::Show(manager);
    // Comes after the base Show because UpdateProgress does nothing while the popup is not
    // present.
    UpdateProgress(0);
}

void LoadingAssetPopup::OnEnterAnimDone() {
    PopupBase::OnEnterAnimDone();
    // Runs once the scale animation has ended, about 0.55 seconds after Show, not when Show is
    // called.
    if (OnPopupShown)
        OnPopupShown();
}

void LoadingAssetPopup::Button_Cancel_Clicked() {
    // The download is cancelled by its address, so Image_url() must hold the one that was
    // requested. The owner hears of the cancel next, and the hide request comes last.
    if (auto assets = RemoteAssetManager::Instance())
        assets->CancelGetImage(m_image_url);
    if (cancel_delegate)
        cancel_delegate();
    HideThroughStack();
}

} // namespace zuviva::legacy
