#include "progression/goods/FlyGoodsToPlaceController.h"

#include "engine/anim/Tweens.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

namespace zuviva {

engine::Event<>& FlyGoodsToPlaceController::CoinsLanded() {
    static engine::Event<> landed;
    return landed;
}

void FlyGoodsToPlaceController::ReleaseCoins(std::int64_t coins) {
    if (coins == 0)
        return;
    _coinsInFlight -= coins;
    CoinsLanded().Raise();
}

engine::Task<> FlyGoodsToPlaceController::Fly(Flight flight) {
    // The balance update is what the player waits for: a flight that dies early still delivers it.
    bool delivered = false;
    _coinsInFlight += flight.coins;
    auto deliver = [&] {
        if (std::exchange(delivered, true))
            return;
        if (flight.coins != 0) {
            _coinsInFlight -= flight.coins;
            CoinsLanded().Raise();
        }
        if (flight.onArrive)
            flight.onArrive();
    };
    engine::ScopeGuard deliverOnAnyExit(deliver);

    auto parent = flight.layer ? flight.layer : flight.piece->Parent();
    auto piece = flight.piece->Clone(parent, false);
    piece->SetActive(true);
    piece->SetWorldPosition(flight.from);
    // A UI node's rectangle owns its position and would put it back.
    if (auto rect = piece->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
    co_await engine::Tweens::Move(piece, flight.to, flight.duration).SetDelay(flight.delay).SetEase(flight.ease);
    deliver();
    co_await engine::Delay(flight.linger, piece->DestroyToken());
    piece->Destroy();
}

} // namespace zuviva
