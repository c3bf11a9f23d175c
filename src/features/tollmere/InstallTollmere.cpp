#include "features/tollmere/InstallTollmere.h"

#include "core/app/BgController.h"
#include "economy/bonus/BonusController.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/views/TollmereMatchAddOn.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {

void InstallTollmere(BgController& root) {
    root.tollmere = engine::Object::Create<BgTollmereController>(BgTollmereController::Hooks{.send = root.Sender()});
    root.Add(root.tollmere, {.destroy = [&root] { root.tollmere->Destroy(); }});
    const engine::Ref<BgTollmereController> feature(root.tollmere);
    auto match = engine::Object::Create<TollmereMatchAddOn>(feature);
    root.game->AddOns().Add(std::static_pointer_cast<IMatchMessageReader>(match));
    root.game->AddOns().Add(std::static_pointer_cast<IMatchScreenAddOn>(match));
    // The marks and the bar of a match are forgotten as it ends.
    root.game->GameEnded.Subscribe(*root.tollmere, [feature] {
        if (auto live = feature.Lock())
            live->ResetMatchData();
    });
    if (root.goods)
        root.goods->updateBoardGame = [feature](const IMSGoodsList& goods) {
            if (auto live = feature.Lock()) {
                live->TryUpdateDicesAmountFromGoods(&goods);
                live->TryUpdateGemsAmountFromGoods(&goods);
            }
        };
    if (root.bonus)
        root.bonus->tryLeaveBoardGamePrison = [feature](const IMSGoodsList& goods) {
            auto live = feature.Lock();
            return live && live->TryGetOutOfTollmereJail(goods);
        };
    if (const auto handler = root.ims ? std::dynamic_pointer_cast<BgIMSHandler>(root.ims->imsHandler()) : nullptr)
        handler->SetBoardGameHooks({.openPopup =
                                        [feature] {
                                            if (auto live = feature.Lock())
                                                live->OpenPopup();
                                        },
                                    .openInfo =
                                        [feature] {
                                            if (auto live = feature.Lock())
                                                std::ignore = live->OpenInfoPopup(false);
                                        }});
}

} // namespace zuviva
