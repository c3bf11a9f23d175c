/*
 * Shows its own node while the lobby offers a rewarded video and hides it otherwise.
 * SetObjectState does this at the start and at each update from the lobby, and a second listener
 * hides the node again when banner data arrives without a video to show.
 */
#include "ims/views/TurnOnBannerOnVideoAvailable.h"

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ims/views/BgIMSBannerView.h"

namespace zuviva {

void TurnOnBannerOnVideoAvailable::Describe(engine::ComponentDescription<TurnOnBannerOnVideoAvailable>&) {}

void TurnOnBannerOnVideoAvailable::OnStart() {
    if (!_lobby && Bg::instance().HasM())
        _lobby = Bg::M().lobby;
    // Without a lobby model nothing is subscribed and the node keeps the state it had.
    if (!_lobby)
        return;
    engine::LogInfo("H4 INFO: signed up for: onRewardedVideoAvailabilityChangedEvent");
    _subscription = _lobby->OnShowVideoBtnUpdate.Subscribe(*this, [this] { SetObjectState(); });
    // The banner shows itself again whenever new banner data comes; without a video it goes straight back.
    if (auto banner = GetNode()->GetComponent<BgIMSBannerView>())
        banner->OnBannerDataArrived.Subscribe(*this, [this](int) {
            if (!_lobby || !_lobby->showVideoButton())
                GetNode()->SetActive(false);
        });
    SetObjectState();
}

void TurnOnBannerOnVideoAvailable::SetObjectState() {
    const bool show = _lobby && _lobby->showVideoButton();
    engine::LogInfo("{} Rewarded video banner", show ? "Activating" : "Deactivating");
    GetNode()->SetActive(show);
    if (!show)
        return;
    // The node is active by now, so the banner loads its graphics again only when it is to be
    // seen.
    if (auto banner = GetNode()->GetComponent<BgIMSBannerView>())
        banner->UpdateView();
}

void TurnOnBannerOnVideoAvailable::OnDestroyed() {
    // A view that found no lobby has no subscription to end.
    if (_lobby && _subscription)
        _lobby->OnShowVideoBtnUpdate.Unsubscribe(_subscription);
}

} // namespace zuviva
