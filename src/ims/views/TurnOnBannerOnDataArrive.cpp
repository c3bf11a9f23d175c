/*
 * Hides a banner until its location has one, then shows it and stops listening. OnStart settles
 * the matter at once if the data is already there; otherwise it waits for the handler's event, and
 * the first arrival for this location ends the wait.
 */
#include "ims/views/TurnOnBannerOnDataArrive.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "ims/handler/BgIMSHandler.h"

namespace zuviva {

void TurnOnBannerOnDataArrive::Describe(engine::ComponentDescription<TurnOnBannerOnDataArrive>& description) {
    using V = TurnOnBannerOnDataArrive;
    description.Field("_banner", &V::_banner).Field("location", &V::location);
}

void TurnOnBannerOnDataArrive::OnStart() {
    const auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance());
    if (handler) {
        const auto& lists = handler->BannersByLocations();
        if (const auto found = lists.find(location); found != lists.end() && !found->second.empty()) {
            TurnOnBannerAndSetSize(location);
            return;
        }
    }
    if (_banner)
        _banner->SetActive(false);
    // Without a handler of this type there is nothing to wait for, and the banner is left hidden.
    if (!handler)
        return;
    _handler = handler;
    _subscription = handler->OnNewBannerDataArrived.Subscribe(
        *this, [this](const std::string& arrived) { TurnOnBannerAndSetSize(arrived); });
}

void TurnOnBannerOnDataArrive::TurnOnBannerAndSetSize(const std::string& bannerLocation) {
    // The event carries the location that has new data, so others are passed over and the wait
    // goes on.
    if (bannerLocation != location)
        return;
    if (_banner) {
        _banner->SetActive(true);
        const auto own = GetNode()->GetComponent<engine::RectTransform>();
        const auto banner = _banner->GetComponent<engine::RectTransform>();
        if (own && banner)
            own->SetSizeDelta(banner->Size());
    }
    StopListening();
}

// Also runs when nothing was subscribed, as when OnStart finds data at once; the weak pointer is
// then empty. Clearing both members makes a later call do nothing.
void TurnOnBannerOnDataArrive::StopListening() {
    if (auto handler = _handler.lock(); handler && _subscription)
        handler->OnNewBannerDataArrived.Unsubscribe(_subscription);
    _subscription = 0;
    _handler.reset();
}

void TurnOnBannerOnDataArrive::OnDestroyed() {
    StopListening();
    engine::Component::OnDestroyed();
}

} // namespace zuviva
