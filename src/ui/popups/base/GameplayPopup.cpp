/*
 * Carries a popup from creation to destruction and lets it close once, with or without the exit
 * clip. ClosePopup offers the close to the queue, which comes back through AnimatePopupExit or
 * DestroyPopup; a popup the queue doesn't know runs ClosePopupAsync itself. The first close sets
 * `_isClosing`, which turns later ones away.
 */
#include "ui/popups/base/GameplayPopup.h"

#include "engine/log/Log.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

// Taken by value, because the coroutine uses the arguments after its caller may have returned.
engine::Task<> PlayClipToEnd(engine::Ref<engine::ClipPlayer> player, engine::ClipKey clip, std::string owner) {
    if (!player)
        co_return;
    try {
        co_await player->PlayAsync(clip);
    } catch (const engine::TaskCanceled&) {
    } catch (const std::exception& error) {
        engine::LogError("{}: the clip {} failed: {}", owner, clip.name, error.what());
    }
}

void GameplayPopup::Describe(engine::ComponentDescription<GameplayPopup>& description) {
    description.Action("ClosePopup", &GameplayPopup::ClosePopup);
}

void GameplayPopup::OnCreated() {
    auto node = GetNode();
    _animation = node->GetComponent<engine::ClipPlayer>();
    _canvasGroup = node->GetComponent<engine::ui::CanvasGroup>();
    if (!_canvasGroup)
        _canvasGroup = node->AddComponent<engine::ui::CanvasGroup>();
}

void GameplayPopup::OnStart() {
    _onPopupAdded.Raise();
}

void GameplayPopup::OnDestroyed() {
    _onPopupRemoved.Raise();
    // Every waiter resumes, not just the last one to ask.
    _closeWaiters.Release();
}

bool GameplayPopup::IsDisplayed() const {
    auto node = GetNode().Lock();
    return node && !IsDestroyRequested() && node->ActiveInHierarchy();
}

void GameplayPopup::AnimatePopupEnter() {
    PlayOpeningSound();
}

void GameplayPopup::OnPopupEnabled() {
    GetNode()->SetActive(true);
}

void GameplayPopup::DestroyPopup(bool, bool) {
    ClosePopupImmediately();
}

engine::Task<bool> GameplayPopup::AnimatePopupExit() {
    return ClosePopupAsync();
}

void GameplayPopup::ClosePopup() {
    if (_isClosing)
        return;
    // Shown outside the queue, it closes on its own.
    if (!BgPopupManager::CloseThroughQueue(*this))
        auto closing = ClosePopupAsync();
}

engine::Task<bool> GameplayPopup::ClosePopupAsync() {
    if (_isClosing)
        co_return false;
    // Set before the first wait, so a second close during the clip returns false.
    _isClosing = true;
    if (_canvasGroup)
        _canvasGroup->SetInteractable(false);
    co_await PlayCloseAnimation();
    // The node can go while the clip plays, so it is looked up after the wait.
    if (auto node = GetNode().Lock(); node && !node->IsDestroyRequested())
        node->DestroyAndDetach();
    co_return true;
}

// During a running exit this does nothing, and the popup goes when its clip ends.
void GameplayPopup::ClosePopupImmediately() {
    if (_isClosing)
        return;
    _isClosing = true;
    if (_canvasGroup)
        _canvasGroup->SetInteractable(false);
    if (auto node = GetNode().Lock(); node && !node->IsDestroyRequested())
        node->DestroyAndDetach();
}

engine::Task<> GameplayPopup::PlayCloseAnimation() {
    co_await PlayClipToEnd(_animation, {std::string(kCloseClip)}, DebugName());
}

engine::Task<> GameplayPopup::WaitForPopupClose(engine::CancellationToken token) {
    // Waiters are released in OnDestroyed, so a popup already gone or going gets a finished task
    // instead of a new waiter.
    if (!IsPresent() || GetState() == State::Destroying)
        return []() static -> engine::Task<> { co_return; }();
    return PopupCloseWaiters::Wait(_closeWaiters, std::move(token));
}

} // namespace zuviva
