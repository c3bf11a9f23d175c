/*
 * Shows short messages one at a time, each made from a template under the manager's node. A toast
 * is set up, then shown, and a timer calls HideToast; when the exit animation ends, the toast
 * reports to OnToastClosed, which destroys it and starts a pause. During that pause, or while a
 * toast is up, ordinary requests are refused rather than queued. The timers and the pause share
 * the token of _routines, so cancelling it drops them together.
 */
#include "dormant/popups/ToastManager.h"

#include "core/storage/BackgroundController.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/assets/TemplateRef.h"
#include "ui/tooltips/LegacyPlacement.h"

#include <tuple>

namespace zuviva::legacy {
namespace {

/// The length of a UTF-8 text in UTF-16 units: characters beyond the basic plane count twice.
std::size_t Utf16Length(const std::string& text) {
    std::size_t length = 0;
    for (const unsigned char byte : text) {
        // Continuation bytes add nothing, and a lead byte of 0xF0 or more starts a four-byte
        // character, a surrogate pair in UTF-16. An a, an accented e and an emoji take 1, 2 and 4
        // bytes and give 1 + 1 + 2 = 4.
        if ((byte & 0xC0) == 0x80)
            continue;
        length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

// Zero or a negative time selects the default.
float ShowTime(float time) {
    return time > 0 ? time : ToastManager::SHOW_TIME;
}

} // namespace

void ToastBase::Describe(engine::ComponentDescription<ToastBase>&) {}

void ToastBase::OnCreated() {
    m_canvas_group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    m_rect_transform = GetNode()->GetComponent<engine::RectTransform>();
    m_text = GetNode()->GetComponentInChildren<engine::ui::Text>(true);
}

engine::Ref<engine::RectTransform> ToastBase::Rect() const {
    return m_rect_transform;
}

std::string ToastBase::Text() const {
    return m_text ? m_text->Value() : std::string();
}

// The width is estimated from the length, not measured: 10 units give the margins plus ten
// character widths. The template needs a RectTransform for this.
void ToastBase::AutoSetup(const std::string& text, std::optional<glm::vec3> position) {
    const float width =
        ToastManager::DEFAULT_MARGINS_WIDTH + ToastManager::DEFAULT_CHAR_WIDTH * static_cast<float>(Utf16Length(text));
    m_rect_transform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    Place(text, position);
}

// A height of 0 or less leaves the height as it is.
void ToastBase::Setup(const std::string& text, float width, std::optional<glm::vec3> position, float height) {
    m_rect_transform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    if (height > 0)
        m_rect_transform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    Place(text, position);
}

void ToastBase::Place(const std::string& text, std::optional<glm::vec3> position) {
    if (m_text)
        m_text->SetText(text);
    PlaceLocal(*GetNode(), position.value_or(GetPosition()));
    // The opening animation grows the toast from this zero scale; ShowImmediately sets it to full
    // size itself.
    GetNode()->SetLocalScale({0, 0, 0});
    undergoneSetup = true;
}

// A toast without AutoSetup or Setup is refused and stays as it was, so one of the two has to run
// before either way of showing.
bool ToastBase::Ready(const engine::Ref<ToastManager>& manager) {
    if (!undergoneSetup) {
        engine::LogError("tried to show a toast without proper setup first");
        return false;
    }
    m_manager = manager;
    GetNode()->SetActive(true);
    return true;
}

void ToastBase::Show(const engine::Ref<ToastManager>& manager) {
    if (Ready(manager))
        PlayOpenAnimation();
}

void ToastBase::ShowImmediately(const engine::Ref<ToastManager>& manager) {
    if (!Ready(manager))
        return;
    UpdateToastAlpha(1);
    GetNode()->SetLocalScale({1, 1, 1});
    OnEnterAnimDone();
}

// Both tweens last equally long, but the end is reported by the fade alone, so OnEnterAnimDone
// runs once.
void ToastBase::PlayOpenAnimation() {
    UpdateToastAlpha(0);
    const engine::Seconds open(ToastManager::OPEN_TIME);
    engine::Tweens::Scale(GetNode(), glm::vec3{1, 1, 1}, open).SetEase(engine::Ease::OutBack);
    engine::Tweens::To(
        *this, [this] { return Alpha(); }, [this](float value) { UpdateToastAlpha(value); }, 1.0f, open)
        .OnComplete([this] { OnEnterAnimDone(); });
}

void ToastBase::Close() {
    PlayCloseAnimation();
}

// The fade starts from the current alpha, so a toast closed while still opening does not jump to
// full first. Its end leads through OnExitAnimDone to the manager, which destroys the toast.
void ToastBase::PlayCloseAnimation() {
    const engine::Seconds close(ToastManager::CLOSE_TIME);
    engine::Tweens::Scale(GetNode(), glm::vec3{0, 0, 0}, close).SetEase(engine::Ease::InBack);
    engine::Tweens::To(
        *this, [this] { return Alpha(); }, [this](float value) { UpdateToastAlpha(value); }, 0.0f, close)
        .OnComplete([this] { OnExitAnimDone(); });
}

void ToastBase::OnExitAnimDone() {
    if (auto manager = m_manager.Lock())
        manager->OnToastClosed(*this);
}

void ToastBase::UpdateToastAlpha(float value) {
    if (m_canvas_group)
        m_canvas_group->SetAlpha(value);
}

void ToastManager::Describe(engine::ComponentDescription<ToastManager>& description) {
    description.Required("toastTemplate", &ToastManager::toastTemplate);
}

void ToastManager::OnCreated() {
    _instance = engine::Ref<ToastManager>::From(*this);
    m_canvas_group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

void ToastManager::OnStart() {
    if (auto controller = BackgroundController::Instance())
        controller->OnGoingToBackground.Subscribe(*this, [this] { RemoveToast(); });
}

void ToastManager::OnDestroyed() {
    _routines.Cancel();
    if (!_instance || _instance.Lock().get() == this)
        _instance = {};
}

engine::Ref<ToastBase> ToastManager::MakeToast() {
    auto node = TemplateRef(toastTemplate).Instantiate(GetNode());
    activeToast = node->GetComponent<ToastBase>();
    return activeToast;
}

// A refused message is dropped, and ToastDenied is the sole sign of it. The timer starts together
// with the opening animation, so the time given includes it.
void ToastManager::ShowOneLinerToast(const std::string& message, float time) {
    if (IsToastShown() || !_canShowToast) {
        ToastDenied.Raise();
        return;
    }
    auto toast = MakeToast();
    toast->AutoSetup(message);
    toast->Show(engine::Ref<ToastManager>::From(*this));
    ToastOpen.Raise();
    std::ignore = CloseAfter(ShowTime(time), _routines.Token());
}

void ToastManager::ShowMultiLineToast(const std::string& message, float width, std::optional<glm::vec3> position,
                                      float height, float time) {
    if (IsToastShown() || !_canShowToast) {
        ToastDenied.Raise();
        return;
    }
    auto toast = MakeToast();
    toast->Setup(message, width, position, height);
    toast->Show(engine::Ref<ToastManager>::From(*this));
    ToastOpen.Raise();
    std::ignore = CloseAfter(ShowTime(time), _routines.Token());
}

// Replaces a shown toast and ignores the pause. HideToast has to come before MakeToast, which
// overwrites activeToast, and the old timer has to be cancelled, or it would close the new toast
// early. The old one may still be fading out while the new one is up.
void ToastManager::ShowInstantToast(const std::string& message, float time) {
    if (IsToastShown()) {
        HideToast();
        StopAllRoutines();
        _canShowToast = true;
    }
    auto toast = MakeToast();
    toast->AutoSetup(message);
    toast->ShowImmediately(engine::Ref<ToastManager>::From(*this));
    ToastOpen.Raise();
    std::ignore = CloseAfter(ShowTime(time), _routines.Token());
}

void ToastManager::HideToast() {
    if (auto toast = activeToast.Lock()) {
        engine::LogInfo("TOAST --- Closing Toast: {}", toast->Text());
        toast->Close();
    }
}

// Destroys the toast without its exit animation, so OnToastClosed is not reached: no ToastClose is
// raised and no pause follows. The flag is reset by hand because the pause that would do it has
// just been cancelled.
void ToastManager::RemoveToast() {
    StopAllRoutines();
    _canShowToast = true;
    if (auto toast = activeToast.Lock())
        toast->GetNode()->DestroyAndDetach();
    activeToast = {};
}

void ToastManager::OnToastClosed(ToastBase& toast) {
    // A toast replaced by ShowInstantToast ends its exit after the new one has become active; the
    // comparison keeps the new reference from being cleared.
    if (activeToast.Lock().get() == &toast)
        activeToast = {};
    toast.GetNode()->DestroyAndDetach();
    ToastClose.Raise();
    std::ignore = PauseBetweenToasts(_routines.Token());
}

// A cancelled source stays cancelled, so a fresh one is needed for the timers started after this.
void ToastManager::StopAllRoutines() {
    _routines.Cancel();
    _routines = engine::CancellationSource();
}

// Closes whichever toast is active when the time is up, not the one it was started for. Whoever
// replaces a toast therefore has to cancel this wait.
engine::Task<> ToastManager::CloseAfter(float seconds, engine::CancellationToken token) {
    co_await engine::Delay(engine::Seconds(seconds), token);
    HideToast();
}

// While the flag is down, the one-line and multi-line calls are refused even though no toast may
// be left on screen.
engine::Task<> ToastManager::PauseBetweenToasts(engine::CancellationToken token) {
    _canShowToast = false;
    co_await engine::Delay(engine::Seconds(MIN_TIME_BETWEEN_TOASTS), token);
    _canShowToast = true;
}

} // namespace zuviva::legacy
