#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"

#include <optional>
#include <string>

#include <glm/vec3.hpp>

namespace zuviva::legacy {

class ToastManager;

/// One toast: it sizes itself to its text or to a given width, pops in and shrinks away.
class ToastBase : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ToastBase>& description);

    /// Sized to its text: margins plus a width per 16-bit unit of the text.
    void AutoSetup(const std::string& text, std::optional<glm::vec3> position = std::nullopt);
    /// Of the given width, and of the given height when that is above 0.
    void Setup(const std::string& text, float width, std::optional<glm::vec3> position = std::nullopt,
               float height = 0);
    virtual void Show(const engine::Ref<ToastManager>& manager);
    virtual void ShowImmediately(const engine::Ref<ToastManager>& manager);
    virtual void PlayOpenAnimation();
    virtual void OnEnterAnimDone() {}
    virtual void Close();
    virtual void PlayCloseAnimation();
    virtual void OnExitAnimDone();
    virtual glm::vec3 GetPosition() const { return {0, 219, 0}; }
    void UpdateToastAlpha(float value);

    std::string Text() const;
    bool IsSetUp() const { return undergoneSetup; }
    engine::Ref<engine::RectTransform> Rect() const;
    float Alpha() const { return m_canvas_group ? m_canvas_group->Alpha() : 1.0f; }

protected:
    void OnCreated() override;

private:
    void Place(const std::string& text, std::optional<glm::vec3> position);
    bool Ready(const engine::Ref<ToastManager>& manager);

    engine::Ref<ToastManager> m_manager;
    engine::Ref<engine::ui::CanvasGroup> m_canvas_group;
    engine::Ref<engine::RectTransform> m_rect_transform;
    engine::Ref<engine::ui::Text> m_text;
    bool undergoneSetup = false;
};

/// Keeps one toast at a time over its screen and leaves a pause between toasts; a refused toast is not queued.
class ToastManager : public engine::Component {
public:
    static constexpr float OPEN_TIME = 0.35f;
    static constexpr float SHOW_TIME = 1.5f;
    static constexpr float CLOSE_TIME = 0.2f;
    static constexpr float MIN_TIME_BETWEEN_TOASTS = 2;
    static constexpr float DEFAULT_CHAR_WIDTH = 26.2f;
    static constexpr float DEFAULT_MARGINS_WIDTH = 107;

    static void Describe(engine::ComponentDescription<ToastManager>& description);

    static engine::Ref<ToastManager> Instance() { return _instance; }
    static inline engine::Event<> ToastOpen;
    static inline engine::Event<> ToastDenied;
    static inline engine::Event<> ToastClose;

    /// Times are seconds; 0 or less means `SHOW_TIME`.
    void ShowOneLinerToast(const std::string& message, float time = 0);
    void ShowMultiLineToast(const std::string& message, float width, std::optional<glm::vec3> position = std::nullopt,
                            float height = 0, float time = 0);
    void ShowInstantToast(const std::string& message, float time = 0);
    void HideToast();
    virtual void RemoveToast();
    void OnToastClosed(ToastBase& toast);

    bool IsToastShown() const { return static_cast<bool>(activeToast); }
    bool CanShowToast() const { return _canShowToast; }
    const engine::Ref<ToastBase>& ActiveToast() const { return activeToast; }
    const engine::Ref<engine::ui::CanvasGroup>& CanvasGroup() const { return m_canvas_group; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Ref<ToastBase> MakeToast();
    void StopAllRoutines();
    engine::Task<> CloseAfter(float seconds, engine::CancellationToken token);
    engine::Task<> PauseBetweenToasts(engine::CancellationToken token);

    std::string toastTemplate;
    engine::Ref<ToastBase> activeToast;
    bool _canShowToast = true;
    engine::Ref<engine::ui::CanvasGroup> m_canvas_group;
    engine::CancellationSource _routines;

    static inline engine::Ref<ToastManager> _instance;
};

} // namespace zuviva::legacy
