#include "features/albums/packs/ResultsPacks.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "economy/goods/PackModel.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "progression/endgame/EndGamePackView.h"
#include "progression/goods/FlyGoodsToPlaceController.h"

namespace zuviva {

namespace {

/// Takes the won packs from their views in `row` while the results are still up, and flies them to the packs' place
/// once the lobby is back.
void TakePacksForTheLobby(const std::vector<std::shared_ptr<CollectiblesPackModel>>& won,
                          const engine::Ref<engine::Node>& row) {
    if (!Bg::HasC() || !Bg::C().FlyGoodsToPlace)
        return;
    const auto& flight = Bg::C().FlyGoodsToPlace;
    std::ignore = [](std::weak_ptr<FlyGoodsToPlaceController> weak, std::vector<PackLaunch> launches,
                     engine::Ref<engine::Node> layer) static -> engine::Task<> {
        co_await engine::Until([] { return !Bg::HasC() || Bg::V().IsLobbyDisplayed(); });
        if (auto flight = weak.lock())
            co_await flight->FlyPacks(std::move(launches), std::move(layer));
    }(flight, flight->TakePacksFrom(won, row), FlyGoodsToPlaceController::FlightLayer(row));
}

} // namespace

ResultsRow ShowPacksWon(std::vector<std::shared_ptr<CollectiblesPackModel>> packs) {
    std::erase(packs, nullptr);
    if (packs.empty())
        return {};
    return [packs = std::move(packs)](engine::Ref<engine::Node> row,
                                      engine::Ref<engine::Node> prize) -> std::function<void()> {
        for (const auto& pack : packs) {
            auto node = prize->Clone(row, false);
            node->SetActive(true);
            if (auto view = node->GetComponent<EndGamePackView>()) {
                view->SetModel(pack);
                view->SetPacksView(pack->MaxRarity + (pack->IsJoker ? 10 : 0));
                view->SetCardSpecial(*pack);
            }
        }
        return [packs, row] { TakePacksForTheLobby(packs, row); };
    };
}

} // namespace zuviva
