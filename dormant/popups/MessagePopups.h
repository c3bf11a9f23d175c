#pragma once

#include "dormant/popups/PopupBase.h"
#include "engine/async/Task.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

#include <functional>
#include <optional>
#include <string>

namespace zuviva::legacy {

/// A message with an OK button; the back key answers OK.
class MessagePopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<MessagePopup>& description);

    void SetMessage(std::string message);
    void SetButtonCaption(const std::optional<std::string>& new_text);
    void DisableButton();
    void SetDepth(int depth);
    void OKClicked();
    bool Ok_clicked() const { return m_ok_clicked; }
    void OnBackButtonClicked() override { OKClicked(); }

    const engine::Ref<engine::ui::Text>& MessageText() const { return m_message_text; }
    const engine::Ref<engine::ui::Button>& Button() const { return m_button; }

private:
    engine::Ref<engine::ui::Text> m_message_text;
    engine::Ref<engine::ui::Button> m_button;
    bool m_ok_clicked = false;
    engine::Ref<engine::ui::Canvas> m_canvas;
};

/// A yes/no question: only the first answer counts, and the back key answers yes.
class QuestionPopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<QuestionPopup>& description);

    /// Without a title (none, not an empty one) the title goes and the question rises to 60 below the top.
    void SetTexts(const std::optional<std::string>& title, std::string question_text, std::string yes_text,
                  std::string no_text);
    void SetTitle(std::string title);
    virtual void YesButtonClicked();
    void NoButtonClicked();
    void OnBackButtonClicked() override { YesButtonClicked(); }

    std::function<void()>& Yes_action() { return yes_action; }
    std::function<void()>& No_action() { return no_action; }
    bool IsOverPopups() const { return m_isOverPopups; }
    void SetOverPopups(bool over) { m_isOverPopups = over; }
    const engine::Ref<engine::ui::Text>& QuestionText() const { return m_question_text; }
    const engine::Ref<engine::Node>& Title() const { return m_title; }

private:
    void Answer(const std::function<void()>& action);

    engine::Ref<engine::Node> m_title;
    engine::Ref<engine::ui::Text> m_title_text;
    engine::Ref<engine::ui::Text> m_question_text;
    engine::Ref<engine::ui::Text> m_yes_text;
    engine::Ref<engine::ui::Text> m_no_text;
    std::function<void()> yes_action;
    std::function<void()> no_action;
    bool isClicking = false;
    int m_addMode = 0;
    bool m_isOverPopups = false;
};

/// A popup that only its close button closes.
class SimplePopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<SimplePopup>& description);
    void CloseButtonClicked() override { HideThroughStack(); }

protected:
    void OnStart() override;
};

/// An error report with its details.
class ErrorMessagePopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<ErrorMessagePopup>& description);

    void SetError_message(std::string text);
    void SetStack_error_message(std::string text);
    /// Asks the stack to hide it, so that the stack stops counting it as shown and blocking input.
    void OKClicked() { HideThroughStack(); }

private:
    engine::Ref<engine::ui::Text> m_error_text;
    engine::Ref<engine::ui::Text> m_stack_text;
};

/// A message that closes itself after its time.
class AutoMessagePopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<AutoMessagePopup>& description);

    void SetAllData(std::string message, float time_to_close, std::function<void()> close_done, int depth);
    void Show(const engine::Ref<PopupManager>& manager) override;
    void ClosePopup() { HideThroughStack(); }

private:
    engine::Task<> CloseAfterTime();

    engine::Ref<engine::ui::Text> m_message_text;
    std::function<void()> m_popup_closed_done;
    float m_time_to_close = 0;
    engine::Ref<engine::ui::Canvas> m_canvas;
};

/// A notice that the connection is lost; its button runs the owner's action and leaves closing to it.
class DisconnectPopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<DisconnectPopup>& description);
    virtual void Init(std::string title, std::string message, std::string button_text,
                      std::function<void()> close_action);

private:
    engine::Ref<engine::ui::Text> m_title_text;
    engine::Ref<engine::ui::Text> m_body_text;
    engine::Ref<engine::ui::Button> m_button;
    ViewListeners _buttonListener;
};

/// A maintenance notice: no darkening behind it and no way out by the back key.
class MaintenancePopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<MaintenancePopup>& description);
    float GetBGDarkness() const override { return 0; }
    void OnBackButtonClicked() override {}
};

/// The progress of a picture's download, with a way to cancel it.
class LoadingAssetPopup : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<LoadingAssetPopup>& description);

    std::function<void(float)> GetProgressFunction();
    void UpdateProgress(float progress_value);
    void Show(const engine::Ref<PopupManager>& manager) override;
    void OnEnterAnimDone() override;
    void Button_Cancel_Clicked();
    void ClosePopup() { HideThroughStack(); }

    std::string& Image_url() { return m_image_url; }
    std::function<void()>& Cancel_delegate() { return cancel_delegate; }
    std::function<void()> OnPopupShown;
    const engine::Ref<engine::ui::Text>& ProgressText() const { return m_progress_text; }
    const engine::Ref<engine::Node>& ProgressImage() const { return progress_image; }

private:
    float Loader_len = 650;
    engine::Ref<engine::Node> progress_image;
    engine::Ref<engine::ui::Text> m_progress_text;
    std::string m_image_url;
    std::function<void()> cancel_delegate;
};

} // namespace zuviva::legacy
