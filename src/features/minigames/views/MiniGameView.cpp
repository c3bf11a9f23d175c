/*
 * Hands a mini-game's model down from the root of its view to the receivers in the node tree, and
 * later tells the same tree to let go of it. Both passes collect the receivers afresh, so they
 * work on the tree as it stands at that moment. A close may come from a disable after the view was
 * enabled or from destruction; the first one counts, and it also ends the wait in
 * WaitForPopupClose. The free functions at the end are helpers for views, and they quietly accept
 * nodes and animators that are gone.
 */
#include "features/minigames/views/MiniGameView.h"

#include "common/format/FormatUtils.h"
#include "engine/anim/animator/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "ui/assets/AudioClipRef.h"

namespace zuviva {

void MiniGameReceiver::StopListening() {
    // The list is moved out before it is run, so a callback that reaches this object again cannot
    // change the vector being walked, and a second call finds nothing to do.
    auto unsubscribe = std::move(_unsubscribe);
    _unsubscribe.clear();
    for (auto& stop : unsubscribe)
        stop();
}

bool MiniGameReceiver::IsShown() const {
    auto node = GetNode().Lock();
    return node && node->ActiveInHierarchy();
}

void MiniGameView::Describe(engine::ComponentDescription<MiniGameView>&) {}

std::vector<std::shared_ptr<IMiniGameModelReceiver>> MiniGameView::Receivers() const {
    std::vector<std::shared_ptr<IMiniGameModelReceiver>> receivers;
    auto node = GetNode().Lock();
    if (!node)
        return receivers;
    node->Walk([&receivers](engine::Node& each) {
        each.ForEachComponent<IMiniGameModelReceiver>([&receivers](IMiniGameModelReceiver& receiver) {
            // The interface carries no ownership, so the shared pointer is taken through the
            // component. It keeps a receiver alive while a caller goes through the list, even if
            // an earlier receiver drops nodes.
            if (auto* component = dynamic_cast<engine::Component*>(&receiver))
                receivers.push_back(std::dynamic_pointer_cast<IMiniGameModelReceiver>(component->SharedFromThis()));
        });
        return true;
    });
    return receivers;
}

void MiniGameView::SetModel(std::shared_ptr<MiniGameModel> model) {
    for (const auto& receiver : Receivers())
        if (receiver)
            engine::CallLogged("A mini-game view", [&] { receiver->SetModel(model); });
}

engine::Task<> MiniGameView::WaitForPopupClose() {
    // Closed completes a source once at most, so a wait that begins after the close must return
    // here or it would never end. One caller waits at a time, since a further call replaces the
    // source.
    if (_closed)
        co_return;
    _closeMiniGameTask.emplace();
    auto wait = _closeMiniGameTask->GetTask();
    co_await wait;
}

void MiniGameView::OnDisabled() {
    // A view that waits hidden behind the loading overlay has not been closed.
    if (_wasEnabled)
        Closed();
}

void MiniGameView::OnDestroyed() {
    Closed();
}

void MiniGameView::Closed() {
    if (_closed)
        return;
    // Set before the receivers are told, so a disable or destroy that they cause returns at once.
    // The waiter is released last, after OnClose has gone to the receivers.
    _closed = true;
    if (auto controller = MiniGamesController::Instance())
        controller->CancelExpirationCheck();
    for (const auto& receiver : Receivers())
        if (receiver)
            engine::CallLogged("A mini-game view", [&] { receiver->OnClose(); });
    if (_closeMiniGameTask)
        _closeMiniGameTask->SetResult();
}

namespace MiniGameViews {

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    // Compares the node's own flag, not its visibility, so a node under a hidden parent still
    // takes the new setting.
    if (auto live = node.Lock(); live && live->ActiveSelf() != shown)
        live->SetActive(shown);
}

void Show(const engine::Component* component, bool shown) {
    if (component)
        Show(component->GetNode(), shown);
}

void PlayClip(const std::string& path, bool loop) {
    // An empty path means no sound was set, which is no error and is not logged.
    if (path.empty())
        return;
    auto adapter = GameAdapter::Instance();
    if (!adapter)
        return;
    const auto clip = AssetTraits<AudioClipAsset>::FromCatalogue(Catalogue(), path);
    if (!clip || !clip->clip) {
        engine::LogWarning("[MiniGame] No sound {}", path);
        return;
    }
    adapter->PlayAudioClip(clip->clip, loop);
}

void StopClip(const std::string& path) {
    if (path.empty())
        return;
    if (auto adapter = GameAdapter::Instance())
        if (const auto clip = AssetTraits<AudioClipAsset>::FromCatalogue(Catalogue(), path); clip && clip->clip)
            adapter->StopAudioClip(clip->clip);
}

void PlayState(const engine::Ref<engine::Animator>& animator, std::string_view state) {
    auto live = animator.Lock();
    if (!live)
        return;
    auto node = live->GetNode().Lock();
    // A request for a hidden node is dropped, not kept for later, so the caller must ask again
    // once the node shows.
    if (node && node->ActiveInHierarchy())
        live->Play(state);
}

std::string FormatBalance(std::int64_t value) {
    return FormatUtils::FormatBalance(value);
}

} // namespace MiniGameViews

} // namespace zuviva
