/*
 * Keeps a queue of popups and shows its head on one of two canvas layers that share a dimmer.
 * Requests put a popup into `_popups` and let ProcessNextPopUp make the head active; closing takes
 * the active one out, destroys it at once or after its exit, and moves on. Popups made by type
 * also stand in a registry, so that a later request can reuse them. `_closing` and
 * `_showNextPopupInProcess` keep these steps from overlapping, and each watched popup's removal
 * event clears what still refers to it.
 */
#include "ui/popups/manager/BgPopupManager.h"

#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/popups/base/GameplayPopup.h"
#include "ui/views/loading/Preloader.h"

#include <algorithm>

namespace zuviva {

namespace {

// Held weakly, so this static does not keep the manager alive and Current() comes back empty once
// it is gone.
std::weak_ptr<BgPopupManager>& CurrentManager() {
    static std::weak_ptr<BgPopupManager> current;
    return current;
}

std::string Describe(const engine::Ref<engine::Component>& popup) {
    auto found = popup.Lock();
    return found ? found->DebugName() : "null";
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}

} // namespace

BgPopupManager::BgPopupManager(PopupHost host) : _host(std::move(host)) {
    // A host may bring its own instantiation. The default looks up the current application at each
    // call, not here.
    if (!_host.instantiate)
        _host.instantiate = [](const std::string& name, const engine::Ref<engine::Node>& parent) {
            return engine::Application::Current()->Library().Instantiate(name, parent);
        };
}

void BgPopupManager::OnCreated() {
    CurrentManager() = std::static_pointer_cast<BgPopupManager>(SharedFromThis());
    SetModalAlpha(MODAL_BG_ALPHA);
}

void BgPopupManager::OnDestroyed() {
    // No queue is left to run empty, so its waiters end by cancellation.
    for (auto& waiter : _queueEmptyWaiters)
        waiter.SetCanceled();
    _queueEmptyWaiters.clear();
}

engine::Ref<BgPopupManager> BgPopupManager::Current() {
    return engine::Ref<BgPopupManager>(CurrentManager().lock());
}

// Subscribes to a popup's removal once, however often it is queued. Without `_watched`, a popup
// entered twice would run OnPopupRemoved twice.
void BgPopupManager::Watch(const engine::Ref<engine::Component>& popup) {
    if (std::ranges::find(_watched, popup) != _watched.end())
        return;
    auto found = PopupOf(popup);
    if (!found)
        return;
    _watched.push_back(popup);
    found->OnPopupRemoved().Subscribe(*this, [this, popup] { OnPopupRemoved(popup); });
}

// Moves a popup rather than doubling it: entering B at the head of the queue A, B gives B, A.
void BgPopupManager::Enqueue(const engine::Ref<engine::Component>& popup, bool atTail) {
    RemoveFromQueue(popup);
    if (atTail)
        _popups.push_back(popup);
    else
        _popups.insert(_popups.begin(), popup);
    Watch(popup);
}

void BgPopupManager::RemoveFromQueue(const engine::Ref<engine::Component>& popup) {
    std::erase(_popups, popup);
}

bool BgPopupManager::IsQueued(const engine::Ref<engine::Component>& popup) const {
    return std::ranges::find(_popups, popup) != _popups.end();
}

bool BgPopupManager::EndGamePopupExists() const {
    if (TryGetActivePopup(PopupType::End_Game))
        return true;
    // Shown or waiting in the queue, also when it no longer stands in the registry (cleared, or taken by a newer
    // popup of its type) and was entered again as it was.
    return std::ranges::any_of(_popups, [this](const auto& popup) {
        return Counts(popup) && std::ranges::any_of(_madeAs, [&](const auto& made) {
                   return made.first == popup && made.second == PopupType::End_Game;
               });
    });
}

void BgPopupManager::AddPopUp(engine::Ref<engine::Component> popup, bool fifo) {
    if (!PopupOf(popup)) {
        engine::LogError("An attempt to add a null popup was made");
        return;
    }
    engine::LogInfo("AddPopUp popup == {} fifo == {}", Describe(popup), Flag(fifo));
    const bool endGame = EndGamePopupExists();
    // While an End_Game popup exists, `fifo` is overruled: the popup goes to the head and is shown
    // now, even over a displayed one.
    Enqueue(popup, fifo && !endGame);
    auto active = PopupOf(_activePopup);
    if (!endGame && active && active->IsDisplayed()) {
        // Hidden until its turn. With A displayed from the queue A, C, adding B with `fifo` false
        // gives B, A, C; closing A takes it out of the middle and B comes next.
        PopupOf(popup)->Transform()->SetActive(false);
        return;
    }
    ProcessNextPopUp(false);
}

void BgPopupManager::ShowPopup(engine::Ref<engine::Component> popup, bool removeCurrent, bool fifo,
                               bool shouldCloseImmediately) {
    auto flow = ShowPopupFlow(std::move(popup), removeCurrent, fifo, shouldCloseImmediately);
}

engine::Task<> BgPopupManager::ShowPopupFlow(engine::Ref<engine::Component> popup, bool removeCurrent, bool fifo,
                                             bool shouldCloseImmediately) {
    if (!PopupOf(popup)) {
        engine::LogError("An attempt to add a null popup was made");
        co_return;
    }
    if (dontShowPopUps) {
        engine::LogInfo("SHOW POPUP , _dontShowPopUps == True");
        co_return;
    }
    engine::LogInfo("ShowPopup:{} removeCurrent:{} fifo: {}", Describe(popup), Flag(removeCurrent), Flag(fifo));
    // Queued before the active popup is removed, because that removal shows the head of the queue
    // next and would announce an empty queue if nothing stood there.
    Enqueue(popup, fifo);
    if (_activePopup && removeCurrent)
        co_await RemoveActivePopupAndShowNextAsync(shouldCloseImmediately);
    else
        ProcessNextPopUp(false);
}

// The two Show modes differ in `removeCurrent`, the two Add modes in `fifo`.
// `shouldCloseImmediately` matters only for ShowAndRemove, the one mode that removes the active
// popup.
void BgPopupManager::DisplayPopup(engine::Ref<engine::Component> popup, PopupDisplayMode displayMode,
                                  bool shouldCloseImmediately) {
    switch (displayMode) {
    case PopupDisplayMode::ShowAndRemove:
        ShowPopup(std::move(popup), true, false, shouldCloseImmediately);
        break;
    case PopupDisplayMode::ShowAndKeep:
        ShowPopup(std::move(popup), false, false, shouldCloseImmediately);
        break;
    case PopupDisplayMode::AddNext:
        AddPopUp(std::move(popup), false);
        break;
    case PopupDisplayMode::AddLast:
        AddPopUp(std::move(popup), true);
        break;
    }
}

engine::Task<engine::Ref<engine::Component>>
BgPopupManager::DisplayPopup(std::function<engine::Task<engine::Ref<engine::Component>>()> popupFactory,
                             PopupDisplayMode displayMode) {
    auto popup = co_await popupFactory();
    // Thrown here so that the caller learns of a null popup; further down it would only be logged.
    if (!PopupOf(popup))
        throw std::runtime_error("trying to open null popup");
    DisplayPopup(popup, displayMode, false);
    co_return popup;
}

void BgPopupManager::DisplayPopup(PopupType popupType, PopupDisplayMode displayMode) {
    if (Counts(TryGetActivePopup(popupType)))
        return;
    // Nobody reads the popup back, so any class serves: the rate-us popup of the table is a lobby popup.
    auto flow = DisplayPopupOfType(popupType, displayMode);
}

engine::Task<engine::Ref<engine::Component>> BgPopupManager::DisplayPopupOfType(PopupType popupType,
                                                                                PopupDisplayMode displayMode) {
    // A registered popup is handed back as it is, without being queued or shown again.
    if (auto registered = TryGetActivePopup(popupType))
        co_return registered;
    auto popup = co_await CreatePopupOfType(popupType);
    if (dontShowPopUps) {
        // Callers fill the popup they get, but it must not show over the termination message.
        PopupOf(popup)->Transform()->SetActive(false);
        co_return popup;
    }
    // With ShowAndRemove, the true makes the active popup go without its exit.
    DisplayPopup(popup, displayMode, true);
    co_return popup;
}

engine::Task<engine::Ref<engine::Component>> BgPopupManager::CreatePopupOfType(PopupType popupType) {
    if (auto registered = TryGetActivePopup(popupType)) {
        engine::LogInfo("Reusing popup of type {}", PopupTypeName(popupType));
        co_return registered;
    }
    engine::LogInfo("Creating popup of type {}", PopupTypeName(popupType));
    auto node = CreatePopupObject(popupType);
    auto popup = node->GetComponent<engine::Component>();
    // Finds the component that CreatePopupObject registered: the first on the node that implements
    // IPopup.
    for (const auto& component : node->Components())
        if (PopupOf(component)) {
            popup = component;
            break;
        }
    if (!PopupOf(popup))
        throw std::runtime_error("The template of popup type " + std::string(PopupTypeName(popupType)) +
                                 " has no popup component");
    co_return popup;
}

engine::Ref<engine::Node> BgPopupManager::CreatePopupObject(PopupType popupType) {
    // Without its layer a popup would stand as a root of the scene, over whatever comes next and out of the queue's
    // reach: a run whose views are gone shows nothing.
    if (!_host.popupsLayer || !_host.bgPopupsLayer)
        throw std::runtime_error("The popup layers are gone; no " + std::string(PopupTypeName(popupType)) +
                                 " popup is made");
    const auto asset = _host.settings.GetPopupAsset(popupType);
    if (!asset)
        throw std::runtime_error("The popup table has no template for " + std::string(PopupTypeName(popupType)));
    if (_host.preloader)
        _host.preloader->Show(true, 0, false);
    // Hides the preloader on every way out below, the throwing ones included.
    engine::ScopeGuard hide([this] {
        if (_host.preloader)
            _host.preloader->Hide();
    });
    try {
        auto node = _host.instantiate(*asset, _host.popupsLayer);
        engine::Ref<engine::Component> popup;
        for (const auto& component : node->Components())
            if (PopupOf(component)) {
                popup = component;
                break;
            }
        if (!popup)
            throw std::runtime_error("its template " + *asset + " has no popup component");
        _activePopupsByPopupType[popupType] = popup;
        // ClearAllPopups empties the registry but not this list, which is how EndGamePopupExists
        // still knows the type of a popup that is queued again.
        _madeAs.emplace_back(popup, popupType);
        Watch(popup);
        return node;
    } catch (const std::exception& error) {
        engine::LogError("Could not create popup of type {}: {}", PopupTypeName(popupType), error.what());
        throw;
    }
}

// Makes the head of the queue active and shows it. The popup stays in the queue while shown and
// leaves it on closing. With `removeFromStage` the old active popup is forgotten first, so an
// empty queue leaves none active; without it an empty queue changes nothing.
void BgPopupManager::ProcessNextPopUp(bool removeFromStage) {
    // Reset ahead of the early return, so a finished close does not block later ones when nothing
    // may be shown.
    _closing = false;
    // A call made while a popup is being shown, for example from its entry, ends here instead of
    // starting a second round.
    if (dontShowPopUps || _showNextPopupInProcess)
        return;
    _showNextPopupInProcess = true;
    {
        // The guard's scope closes before the delayed clear below; with the flag still set,
        // ClearAllPopups would only postpone itself again.
        engine::ScopeGuard done([this] { _showNextPopupInProcess = false; });
        // A host without this function counts as active. While it is inactive, both the queue and
        // the active popup stay as they are.
        if (!_host.isActive || _host.isActive()) {
            if (removeFromStage)
                _activePopup = {};
            if (!_popups.empty()) {
                _activePopup = _popups.front();
                auto popup = PopupOf(_activePopup);
                const float target = popup->ShowModalBackground() ? MODAL_BG_ALPHA : 0.0f;
                const float delay = popup->ShowDelay();
                // With a delay the dimmer starts transparent and comes up later. A popup that
                // wants no dimmer has a target of 0 and starts no timer.
                SetModalAlpha(delay > 0 ? 0.0f : target);
                if (delay > 0 && target != 0) {
                    auto later = SetModalAlphaLater(target, delay);
                }
                // Comes before the entry, which therefore runs on a popup that is in its layer and
                // enabled.
                Add(_activePopup);
                try {
                    popup->AnimatePopupEnter();
                } catch (const std::exception& error) {
                    // A popup whose entry fails is still shown, where it stands.
                    engine::LogError("The entry of popup {} failed: {}", Describe(_activePopup), error.what());
                }
            }
        }
    }
    if (_clearAllPopups)
        ClearAllPopups();
}

engine::Task<> BgPopupManager::SetModalAlphaLater(float alpha, float delaySeconds) {
    // The token ties the wait to the manager's life.
    co_await engine::DelayRealtime(engine::Seconds(delaySeconds), DestroyToken());
    SetModalAlpha(alpha);
}

void BgPopupManager::Add(const engine::Ref<engine::Component>& popupRef) {
    engine::LogInfo("Adding Popup:  {}", Describe(popupRef));
    auto popup = PopupOf(popupRef);
    const auto resolution = popup->GetReferenceResolution();
    auto layer = SetSelectedParent(resolution);
    if (!layer) {
        engine::LogError("The popup layers are gone; popup {} is not shown", Describe(popupRef));
        // Without a layer the popup is destroyed instead of being left where it stands, and
        // OnPopupEnabled is not called.
        if (auto node = popup->Transform())
            node->Destroy();
        return;
    }
    if (auto node = popup->Transform())
        node->SetParent(layer, false);
    // NONE goes to the same layer as HD but does not switch the dimmer on.
    if (resolution == ReferenceResolution::HD)
        SetModalState(true);
    popup->OnPopupEnabled();
}

// Brings the chosen layer to the front by trading sorting orders. With the target at 10 and the
// other at 20, they become 20 and 10; choosing the same layer again changes nothing. The dimmer
// moves along.
engine::Ref<engine::Node> BgPopupManager::SetSelectedParent(ReferenceResolution referenceResolution) {
    auto target = referenceResolution == ReferenceResolution::FullHD ? _host.popupsLayer : _host.bgPopupsLayer;
    auto other = referenceResolution == ReferenceResolution::FullHD ? _host.bgPopupsLayer : _host.popupsLayer;
    auto targetCanvas = target ? target->GetComponent<engine::ui::Canvas>() : engine::Ref<engine::ui::Canvas>();
    auto otherCanvas = other ? other->GetComponent<engine::ui::Canvas>() : engine::Ref<engine::ui::Canvas>();
    if (targetCanvas && otherCanvas) {
        const int high = std::max(targetCanvas->SortingOrder(), otherCanvas->SortingOrder());
        const int low = std::min(targetCanvas->SortingOrder(), otherCanvas->SortingOrder());
        targetCanvas->SetSortingOrder(high);
        otherCanvas->SetSortingOrder(low);
    }
    if (auto modal = _host.modalBackground.Lock(); modal && target && !(modal->Parent() == target)) {
        modal->SetParent(target, false);
        // First among the children, so the dimmer comes before the popups of its layer.
        modal->SetSiblingIndex(0);
    }
    return target;
}

void BgPopupManager::SetModalState(bool value) {
    if (auto modal = _host.modalBackground.Lock(); modal && modal->ActiveSelf() != value)
        modal->SetActive(value);
}

void BgPopupManager::SetModalAlpha(float value) {
    if (auto modal = _host.modalBackground.Lock())
        if (auto image = modal->GetComponent<engine::ui::Image>())
            image->SetAlpha(value);
}

float BgPopupManager::ModalAlpha() const {
    if (auto modal = _host.modalBackground.Lock())
        if (auto image = modal->GetComponent<engine::ui::Image>())
            return image->GetColor().a;
    return 0;
}

// False means that another close is running. With nothing active the answer is true, as there is
// nothing left to close.
engine::Task<bool> BgPopupManager::CloseActivePopupAsync(bool shouldCloseImmediately) {
    if (_closing)
        co_return false;
    if (!_activePopup) {
        _closing = false;
        co_return true;
    }
    co_return co_await RunClose(shouldCloseImmediately);
}

// Holds `_closing` during the removal. ProcessNextPopUp resets it when the queue moves on, and the
// handlers here do so on failure. An error is logged and the result is still true, while a
// cancellation goes on to the caller.
engine::Task<bool> BgPopupManager::RunClose(bool shouldCloseImmediately) {
    _closing = true;
    try {
        co_await RemoveActivePopupAndShowNextAsync(shouldCloseImmediately);
    } catch (const engine::TaskCanceled&) {
        _closing = false;
        throw;
    } catch (const std::exception& error) {
        _closing = false;
        engine::LogError("ClosePopup error:{}", error.what());
    }
    co_return true;
}

engine::Task<> BgPopupManager::RemoveActivePopupAndShowNextAsync(bool shouldCloseImmediately) {
    // Taken out before the exit starts. OnPopupRemoved then finds the popup no longer queued and
    // leaves showing the next one to this flow.
    RemoveFromQueue(_activePopup);
    auto active = PopupOf(_activePopup);
    // A popup that is gone or hidden has no exit to wait for.
    if (!active || !active->IsDisplayed())
        ProcessNextPopUp(true);
    else
        co_await RemoveActivePopup(shouldCloseImmediately);
    // Asked after the wait, since popups may have been queued during the exit.
    if (_popups.empty())
        RaiseQueueEmpty();
}

engine::Task<> BgPopupManager::RemoveActivePopup(bool shouldCloseImmediately) {
    // This shared pointer keeps the component alive through its exit, which may destroy the node
    // on the way.
    auto active = PopupOf(_activePopup);
    if (shouldCloseImmediately) {
        active->DestroyPopup(true, false);
        ProcessNextPopUp(true);
        co_return;
    }
    const bool exited = co_await active->AnimatePopupExit();
    // False means that an exit was already running, so this call does not move the queue on.
    if (exited)
        ProcessNextPopUp(true);
}

void BgPopupManager::RaiseQueueEmpty() {
    PopupQueueEmpty.Raise();
    // Moved out first, because a resumed waiter may wait again and add to the list during the
    // walk.
    auto waiters = std::move(_queueEmptyWaiters);
    _queueEmptyWaiters.clear();
    for (auto& waiter : waiters)
        waiter.SetResult();
}

engine::Task<bool> BgPopupManager::CloseDisconnectPopupAsync() {
    if (_closing)
        co_return false;
    auto disconnect = TryGetActivePopup(PopupType::Disconnect);
    if (!disconnect)
        co_return true;
    // RunClose works on the active popup, so the Disconnect popup takes that place first. It then
    // goes at once, without its exit.
    _activePopup = disconnect;
    co_return co_await RunClose(true);
}

engine::Task<bool> BgPopupManager::ClosePopUp(engine::Ref<engine::Component> popup) {
    if (!popup)
        co_return false;
    if (_activePopup == popup) {
        engine::LogInfo("closePopUpByName popup == {}", Describe(_activePopup));
        co_return co_await CloseActivePopupAsync(false);
    }
    // A popup that is not the one shown (covered, or still waiting) is simply taken out.
    auto found = PopupOf(popup);
    if (!found || !Knows(popup))
        co_return false;
    engine::LogInfo("closePopUpByName popup == {} (not active)", Describe(popup));
    // Out of the queue before it is destroyed, so that OnPopupRemoved does not announce the empty
    // queue a second time.
    RemoveFromQueue(popup);
    found->DestroyPopup(true, false);
    if (_popups.empty())
        RaiseQueueEmpty();
    co_return true;
}

void BgPopupManager::OnPopupRemoved(const engine::Ref<engine::Component>& popup) {
    if (!popup)
        return;
    std::erase(_watched, popup);
    std::erase_if(_activePopupsByPopupType, [&](const auto& entry) { return entry.second == popup; });
    std::erase_if(_madeAs, [&](const auto& made) { return made.first == popup; });
    // Both answers are taken before the lines below erase what they depend on.
    const bool wasQueued = IsQueued(popup);
    const bool wasActive = _activePopup == popup;
    RemoveFromQueue(popup);
    if (wasActive)
        _activePopup = {};
    auto head = _popups.empty() ? nullptr : PopupOf(_popups.front());
    // The dimmer follows the new head: on for an HD popup, off for other kinds and for an empty
    // queue.
    SetModalState(head && head->GetReferenceResolution() == ReferenceResolution::HD);
    onPopupRemoved.Raise(popup);
    // A popup that took itself away while it still stood in the queue (one that plays its own way out) leaves the
    // queue to go on without it: the next one shows, and whoever waits for an empty queue hears of it.
    if (!wasQueued)
        return;
    // A popup that was queued but not active leaves the shown one undisturbed.
    if (wasActive)
        ProcessNextPopUp(true);
    if (_popups.empty())
        RaiseQueueEmpty();
}

void BgPopupManager::ClearAllPopups() {
    if (_showNextPopupInProcess) {
        engine::LogInfo("clearAllPopups Delayed due to _showNextPopupInProcess == true. active:{}",
                        Describe(_activePopup));
        // Only noted here; ProcessNextPopUp runs the clear once it has finished showing.
        _clearAllPopups = true;
        return;
    }
    _clearAllPopups = false;
    engine::LogInfo("clearAllPopups");
    if (_host.clearCommandQueue)
        _host.clearCommandQueue();
    // Destruction runs the removal hook only at the frame's end, so the walk is over a copy.
    const auto queued = _popups;
    // Goes from the tail, so the head of the queue is destroyed last.
    for (auto popup = queued.rbegin(); popup != queued.rend(); ++popup)
        if (auto found = PopupOf(*popup))
            found->DestroyPopup(true, false);
    _activePopup = {};
    // Emptied now, ahead of the removal hooks, which then find nothing queued and show no next
    // popup.
    _popups.clear();
    _activePopupsByPopupType.clear();
    SetModalState(false);
    // Cancelled rather than completed, so a waiter can tell a clear from a queue that ran out.
    // PopupQueueEmpty is not raised either.
    auto waiters = std::move(_queueEmptyWaiters);
    _queueEmptyWaiters.clear();
    for (auto& waiter : waiters)
        waiter.SetCanceled();
}

// True means that the manager has taken the close over, not that it is finished. False leaves the
// closing to the popup.
bool BgPopupManager::CloseThroughQueue(engine::Component& popup) {
    auto self = engine::Ref<engine::Component>::From(popup);
    auto manager = Current();
    if (!manager || !manager->Knows(self))
        return false;
    auto closing = manager->ClosePopUp(self);
    return true;
}

bool BgPopupManager::Knows(const engine::Ref<engine::Component>& popup) const {
    if (_activePopup == popup || IsQueued(popup))
        return true;
    // Reaches popups that were made by type but never queued.
    return std::ranges::any_of(_activePopupsByPopupType, [&](const auto& entry) { return entry.second == popup; });
}

// Looks at the active popup alone; queued ones of the group do not count.
engine::Ref<engine::Component> BgPopupManager::ActivePopupOfGroup(BgPopupGroup group) const {
    const auto popup = PopupOf(_activePopup);
    return popup && popup->PopupGroup() == group ? _activePopup : engine::Ref<engine::Component>{};
}

engine::Ref<engine::Component> BgPopupManager::TryGetActivePopup(PopupType popupType) const {
    auto found = _activePopupsByPopupType.find(popupType);
    // An entry that fails Counts is treated as absent but stays in the map until its removal or a
    // newer popup of the type.
    if (found == _activePopupsByPopupType.end() || !Counts(found->second))
        return {};
    return found->second;
}

// Returns at once for an empty queue. Otherwise RaiseQueueEmpty completes the wait, and
// ClearAllPopups or the manager's destruction cancels it.
engine::Task<> BgPopupManager::WaitForPopupQueueEmpty() {
    if (_popups.empty()) {
        engine::LogInfo("[Lobby] no popups");
        co_return;
    }
    engine::LogInfo("[Lobby] waiting for popups queue to be empty");
    engine::TaskCompletionSource<> waiter;
    _queueEmptyWaiters.push_back(waiter);
    co_await waiter.GetTask();
}

engine::Task<bool> BgPopupManager::WaitUntilShown(engine::Ref<engine::Component> popup) {
    co_await engine::Until(
        [this, popup] {
            auto found = PopupOf(popup);
            // A popup that is gone also ends the wait, which could otherwise never be met; the
            // return value tells the two endings apart.
            return !found || (_activePopup == popup && found->IsDisplayed());
        },
        DestroyToken());
    co_return PopupOf(popup) != nullptr;
}

// Reuses the components the node already has, so a repeated call only changes the sorting order.
void BgPopupManager::DrawOnTop(engine::Node& node, int sortingOrder) {
    auto canvas = node.GetComponent<engine::ui::Canvas>();
    if (!canvas)
        canvas = node.AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    if (!node.GetComponent<engine::ui::GraphicRaycaster>())
        node.AddComponent<engine::ui::GraphicRaycaster>();
}

// Shows a popup outside the queue: it is parented, activated and sorted here and never enters
// `_popups`, so its close button needs its own wiring.
void BgPopupManager::OpenPopupOnTop(engine::Ref<BgPopupBase> popupInstance, engine::Ref<engine::Node> parent,
                                    int sortingOrder) {
    auto node = popupInstance->GetNode();
    node->SetParent(parent, false);
    node->SetActive(true);
    node->SetLocalScale(glm::vec3(2.0f / 3.0f));
    node->SetLocalPosition({0, 0, 0});
    DrawOnTop(*node, sortingOrder);
    if (auto modal = node->FindDescendant("modalBg"))
        modal->SetActive(true);
    // The popup is a parameter, not a capture: the coroutine's frame copies parameters, while
    // captures would die with the lambda when this method returns, before the wait is over.
    auto wire = [](engine::Ref<BgPopupBase> popup) static -> engine::Task<> {
        co_await engine::DelayRealtime(engine::Seconds(0.5), popup->DestroyToken());
        auto popupNode = popup->GetNode();
        if (auto close = popupNode->GetComponentInChildren<CloseButton>(true))
            if (auto button = close->Button()) {
                // The button's click action is emptied and a listener that destroys the node takes
                // over. It locks the node at the click, so one already gone is left alone.
                button->SetOnClick({});
                button->clicked.Subscribe(*popup.Lock(), [popupNode] {
                    if (auto target = popupNode.Lock())
                        target->DestroyAndDetach();
                });
            }
    };
    auto flow = wire(popupInstance);
}

} // namespace zuviva
