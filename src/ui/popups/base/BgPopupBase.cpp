/*
 * Carries a popup from being added to being destroyed. On adding, it wires the close button and
 * announces itself to the manager; entering then picks a transition by name, and its completion
 * starts the optional timer. Closing goes to the manager's queue first and runs the exit directly
 * only if the queue declines. The exits end in `DestroyPopup`, and destruction raises the removal
 * event and releases whoever awaits the close.
 */
#include "ui/popups/base/BgPopupBase.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <stdexcept>

namespace zuviva {

namespace {

// Used by the slides and by the scale-out exit; scaling in has its own configurable time.
constexpr engine::Seconds kSlideTime{0.5};

// From the centre, 720 up is half the reference screen plus half a popup of full height, so such a
// popup starts just out of view.
glm::vec3 Top() {
    return {0, BgPopupBase::kReferenceResolution.y, 0};
}
glm::vec3 Left() {
    return {-BgPopupBase::kReferenceResolution.x, 0, 0};
}

/// Puts the popup where its layer's centre is plus `offset`: a UI node through its rectangle, which owns its x and y.
void PlaceAt(const engine::Ref<engine::Node>& node, glm::vec3 offset) {
    if (auto rect = node->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({offset.x, offset.y});
    else
        node->SetLocalPosition(offset);
}

engine::Tween SlideTo(const engine::Ref<engine::Node>& node, glm::vec3 offset, engine::Ease ease) {
    // This must choose between rectangle and node just as `PlaceAt` does, or the start and the end
    // of a slide would be measured in different coordinates.
    if (auto rect = node->GetComponent<engine::RectTransform>())
        return engine::Tweens::MoveAnchored(rect, {offset.x, offset.y}, kSlideTime).SetEase(ease);
    return engine::Tweens::MoveLocal(node, offset, kSlideTime).SetEase(ease);
}

} // namespace

void BgPopupBase::Describe(engine::ComponentDescription<BgPopupBase>& description) {
    // The shared fields are described by a template so that a derived popup can list them under
    // its own type.
    DescribePopupBase(description);
}

void BgPopupBase::OnAdded() {
    BgViewBehaviour::OnAdded();
    TryRegisterCloseButton();
    if (auto manager = BgPopupManager::Current())
        manager->onPopupAdded.Raise(engine::Ref<engine::Component>::From(*this));
}

void BgPopupBase::TryRegisterCloseButton() {
    // A second call cannot wire the button twice, while a call that found no button leaves the
    // list empty and can be repeated.
    if (!_popupDefaultBehaviour.Empty())
        return;
    _closeButton = GetNode()->GetComponentInChildren<zuviva::CloseButton>();
    if (!_closeButton)
        return;
    if (auto button = _closeButton->Button())
        _popupDefaultBehaviour.Add(button->clicked, [this] { OnCloseClick(); });
}

void BgPopupBase::RemoveListeners() {
    BgViewBehaviour::RemoveListeners();
    _popupDefaultBehaviour.Remove();
}

bool BgPopupBase::IsDisplayed() const {
    auto node = GetNode().Lock();
    return node && !IsDestroyRequested() && node->ActiveInHierarchy();
}

void BgPopupBase::OnPopupEnabled() {
    GetNode()->SetActive(true);
}

// Both conditions must hold to skip the entrance: a popup that had entered but is now inactive
// plays it again.
void BgPopupBase::AnimatePopupEnter() {
    // A popup that comes back once the one above it closed does not enter again.
    if (_isTransitionInEnd && GetNode()->ActiveInHierarchy())
        return;
    OnEnterAnimationStart();
    PlayOpeningSound();
    try {
        // An unknown name throws before the node is touched, so the fallback starts from an
        // unchanged popup and a misspelt transition costs only the animation.
        EnterByName(_transitionIn);
    } catch (const std::exception& error) {
        engine::LogError("{}: {}; it is shown without a transition", DebugName(), error.what());
        EnterByName(NO_TRANSITION);
    }
}

void BgPopupBase::EnterByName(std::string_view name) {
    auto node = GetNode();
    if (name == SCALE_FROM_CENTER) {
        PlaceAt(node, {_scaleFromCenterOffset, 0});
        if (IsDestroyRequested())
            return;
        // Starts at 70% size; `OutBack` overshoots full size slightly before settling on it.
        node->SetLocalScale(glm::vec3(0.7f));
        auto tween =
            engine::Tweens::Scale(node, 1.0f, engine::Seconds(_scaleFromCenterAnimTime)).SetEase(engine::Ease::OutBack);
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies parameters into its frame, while captures would die with the closure.
        auto entered = [](engine::Tween tween, engine::Ref<BgPopupBase> self) static -> engine::Task<> {
            co_await tween;
            self->OnEnterAnimationComplete();
        };
        auto flow = entered(tween, engine::Ref<BgPopupBase>::From(*this));
    } else if (name == SLIDE_DOWN || name == SLIDE_IN_FROM_LEFT) {
        PlaceAt(node, name == SLIDE_DOWN ? Top() : Left());
        auto tween = SlideTo(node, {0, 0, 0}, _defaultEase);
        auto entered = [](engine::Tween tween, engine::Ref<BgPopupBase> self) static -> engine::Task<> {
            co_await tween;
            self->OnEnterAnimationComplete();
        };
        auto flow = entered(tween, engine::Ref<BgPopupBase>::From(*this));
    } else if (name == NO_TRANSITION) {
        PlaceAt(node, {0, 0, 0});
        node->SetLocalScale(glm::vec3(1));
        OnEnterAnimationComplete();
    } else if (name == FADE_IN) {
        PlaceAt(node, {0, 0, 0});
        OnEnterAnimationComplete();
    } else {
        throw std::invalid_argument("The enter transition \"" + std::string(name) + "\" is not implemented");
    }
}

void BgPopupBase::OnEnterAnimationComplete() {
    // An override has to call this base version, or the popup never counts as entered and its
    // timer never starts. The time runs from the end of the entrance: a duration of 3 after a
    // half-second slide closes about 3.5 seconds after the start.
    _isTransitionInEnd = true;
    if (_duration > 0) {
        auto timer = CloseAfter(_duration);
    }
}

engine::Task<> BgPopupBase::CloseAfter(float seconds) {
    co_await engine::DelayRealtime(engine::Seconds(seconds), DestroyToken());
    // A popup that is hidden when the time runs out is left alone.
    if (IsDisplayed())
        Close();
}

void BgPopupBase::Close() {
    if (_isClosing)
        return;
    // Set before the queue is asked, so a further `Close` during the exit returns at once.
    _isClosing = true;
    if (!BgPopupManager::CloseThroughQueue(*this))
        auto closing = AnimatePopupExit();
}

engine::Task<bool> BgPopupBase::AnimatePopupExit() {
    // The exit can be started without `Close`, so it has a guard of its own; a second caller gets
    // false while the first exit goes on.
    if (_isAnimatingExit)
        co_return false;
    _isAnimatingExit = true;
    try {
        if (_transitionOut != NO_TRANSITION && HasCloseAnimation()) {
            OnExitAnimationStart();
            co_await PlayCloseAnimation();
            DestroyPopup(true, false);
            co_return true;
        }
        // Awaited inside the `try`, so that an exception from the exit reaches the handlers below.
        co_return co_await ExitByName(_transitionOut);
    } catch (const engine::TaskCanceled&) {
        // Cancellation passes on to the awaiter, without the error line or the removal that other
        // failures get.
        throw;
    } catch (const std::exception& error) {
        engine::LogError("{}: {}; it is removed without a transition", DebugName(), error.what());
    }
    DestroyPopup(true, false);
    co_return true;
}

// The name is taken by value because the coroutine outlives the call and must not depend on the
// caller's string.
engine::Task<bool> BgPopupBase::ExitByName(std::string name) {
    auto node = GetNode();
    const auto slide = [&](glm::vec3 to) { return SlideTo(node, to, _defaultEase); };
    if (name == SLIDE_UP) {
        OnExitAnimationStart();
        co_await slide(Top());
        DestroyPopup(true, false);
    } else if (name == SLIDE_OUT_TO_RIGHT) {
        if (!_slidingOut) {
            OnExitAnimationStart();
            _slidingOut = true;
            // 1.25 times 1280 is 1600, which leaves 320 to spare beyond the 1280 that a popup of
            // full width needs to clear the screen.
            co_await slide({1.25f * kReferenceResolution.x, 0, 0});
            DestroyPopup(true, false);
        }
    } else if (name == NO_TRANSITION) {
        OnExitAnimationStart();
        // Waiting a frame keeps the node from being destroyed in the middle of the call that asked
        // for the exit.
        co_await engine::NextFrame();
        DestroyPopup(true, false);
    } else if (name == SCALE_OUT_FADE) {
        if (!_slidingOut) {
            OnExitAnimationStart();
            _slidingOut = true;
            co_await engine::Tweens::Scale(node, 0.1f, kSlideTime).SetEase(_defaultEase);
            DestroyPopup(true, false);
        }
    } else if (name == FADE_OUT) {
        if (!_fadingOut) {
            OnExitAnimationStart();
            _fadingOut = true;
            DestroyPopup(false, false);
        }
    } else if (name == SLIDE_OUT_DOWN) {
        if (!_slideDownOut) {
            OnExitAnimationStart();
            _slideDownOut = true;
            co_await slide({0, -1.25f * kReferenceResolution.y, 0});
            DestroyPopup(true, false);
        }
    } else {
        throw std::invalid_argument("The exit transition \"" + name + "\" is not implemented");
    }
    co_return true;
}

void BgPopupBase::DestroyPopup(bool, bool callDestroyDirect) {
    auto node = GetNode().Lock();
    // Several paths can lead here for one popup; only the first removes it.
    if (!node || node->IsDestroyRequested())
        return;
    if (!callDestroyDirect) {
        // Running tweens are stopped first so that they do not go on driving a node that is
        // leaving.
        engine::Tweens::Kill(*node);
        _slidingOut = false;
        _fadingOut = false;
    }
    node->DestroyAndDetach();
}

void BgPopupBase::OnDestroyed() {
    // Listeners hear of the removal before the waiters are released, so code resuming from
    // `WaitForPopupClose` can rely on their work being done.
    _onPopupRemoved.Raise();
    _closeWaiters.Release();
    BgViewBehaviour::OnDestroyed();
}

engine::Task<> BgPopupBase::WaitForPopupClose(engine::CancellationToken token) {
    // A popup on its way out may have released its waiters already, and a new one would wait for a
    // signal that does not come again, so a finished task is returned instead.
    if (!IsPresent() || GetState() == State::Destroying)
        return []() static -> engine::Task<> { co_return; }();
    return PopupCloseWaiters::Wait(_closeWaiters, std::move(token));
}

} // namespace zuviva
