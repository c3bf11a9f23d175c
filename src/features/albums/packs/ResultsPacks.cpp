/*
 * Carries the won packs from the match result to the lobby in stages that share the same models.
 * ReadPacksWon builds the models from the message, and ShowPacksWon wraps them in a callable that
 * fills the results row. That callable returns a second one for the closing of the results, which
 * takes the packs out of the row and starts a coroutine that waits for the lobby before they fly.
 */
#include "features/albums/packs/ResultsPacks.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "economy/goods/PackModel.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "features/albums/packs/EndGamePackView.h"
#include "features/albums/packs/PacksFlight.h"
#include "progression/goods/FlyGoodsToPlaceController.h"

#include <algorithm>
#include <iterator>

namespace zuviva {

namespace {

constexpr const char* RESULTS_PACK_TEMPLATE = "features/albums/packs/results_pack";

/// Takes the won packs from their views in `row` while the results are still up, and flies them to the packs' place
/// once the lobby is back.
void TakePacksForTheLobby(const std::vector<std::shared_ptr<CollectiblesPackModel>>& won,
                          const engine::Ref<engine::Node>& row) {
    const auto packs = PacksFlight::Current();
    if (!packs)
        return;
    // The lambda captures nothing: its state travels as parameters, which live in the coroutine's
    // own frame and so outlast this function's locals. TakeFrom and FlightLayer are arguments, so
    // both run now, while the row can still be read.
    std::ignore = [](std::weak_ptr<const PacksFlight> weak, std::vector<PackLaunch> launches,
                     engine::Ref<engine::Node> layer) static -> engine::Task<> {
        // A missing controller ends the wait too, and the short circuit then keeps Bg::V() from
        // being called.
        co_await engine::Until([] { return !Bg::HasC() || Bg::V().IsLobbyDisplayed(); });
        // Only a weak pointer is held during the wait, so waiting does not keep the flight alive;
        // if it has gone by now, nothing flies.
        if (auto packs = weak.lock())
            co_await PacksFlight::Fly(std::move(packs), std::move(launches), std::move(layer));
    }(packs, packs->TakeFrom(won, row), FlyGoodsToPlaceController::FlightLayer(row));
}

} // namespace

std::vector<std::shared_ptr<CollectiblesPackModel>> ReadPacksWon(const CompositeParam& players) {
    namespace R = MessageReadExtensions;
    // A player's block in the result holds the packs the match won at this place.
    constexpr int PACKS = 11;
    std::vector<std::shared_ptr<CollectiblesPackModel>> packs;
    if (R::IsEmptyComp(players.Params()))
        return packs;
    const auto& first = R::GetComp(players, 0);
    if (!R::IsComp(first, PACKS))
        return packs;
    const auto& list = R::GetComp(first, PACKS);
    for (int i = 0; i < static_cast<int>(list.Params().size()); ++i) {
        // An entry that is no block, or an empty one, is skipped without spoiling the rest of the
        // list.
        if (!R::IsComp(list, i) || R::IsEmptyComp(list, i))
            continue;
        const auto& block = R::GetComp(list, i);
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->AlbumId = R::GetInt(block, 0);
        pack->PackId = R::GetInt(block, 1);
        pack->MaxRarity = R::GetInt(block, 2);
        pack->NumCardInPack = R::GetInt(block, 3);
        pack->NumberOfBonusCards = R::GetInt(block, 4);
        pack->RarityManiaBonus = R::GetInt(block, 5);
        // From here on the fields have fallbacks: a block without them gives a non-joker pack with
        // end date 0 and no ace boost.
        pack->IsJoker = R::TryGetBool(block, 6, false);
        pack->endDate = R::TryGetLong(block, 7, 0);
        pack->isAceBoost = R::TryGetBool(block, 8, false);
        // Each entry counts as one pack, so two equal entries give two models, not one with
        // quantity 2.
        pack->SetQuantity(1);
        packs.push_back(std::move(pack));
    }
    std::vector<std::shared_ptr<CollectiblesPackModel>> ordered;
    ordered.reserve(packs.size());
    // One pass per kind keeps the message's order within it: joker J1, A, joker J2, B becomes A,
    // B, J1, J2.
    for (const bool joker : {false, true})
        std::ranges::copy_if(packs, std::back_inserter(ordered),
                             [joker](const auto& pack) { return pack->IsJoker == joker; });
    return ordered;
}

ResultsRow ShowPacksWon(std::vector<std::shared_ptr<CollectiblesPackModel>> packs) {
    // Nulls go first, because the callable below dereferences each pack; a list of nothing but
    // nulls then counts as empty.
    std::erase(packs, nullptr);
    if (packs.empty())
        return {};
    return [packs = std::move(packs)](engine::Ref<engine::Node> row,
                                      engine::Ref<engine::Node> prize) -> std::function<void()> {
        for (const auto& pack : packs) {
            auto place = prize->Clone(row, false);
            place->SetActive(true);
            auto node = engine::Application::Current()->Library().Instantiate(RESULTS_PACK_TEMPLATE, place);
            if (auto view = node ? node->GetComponent<EndGamePackView>() : engine::Ref<EndGamePackView>{}) {
                view->SetModel(pack);
                // Joker pictures sit ten above the plain ones: MaxRarity 3 gives view 3, or 13 for
                // a joker.
                view->SetPacksView(pack->MaxRarity + (pack->IsJoker ? 10 : 0));
                view->SetCardSpecial(*pack);
            }
        }
        // The closing step holds its own copy of the list, so it does not depend on the outer
        // callable still existing.
        return [packs, row] { TakePacksForTheLobby(packs, row); };
    };
}

void RegisterResultsPacks() {
    engine::RegisterComponent<EndGamePackView>("EndGamePackView");
}

} // namespace zuviva
