#include "features/tollmere/InstallTollmere.h"

#include "core/app/BgController.h"
#include "economy/bonus/BonusController.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"

namespace zuviva {

void InstallTollmere(BgController& root) {
    root.tollmere = engine::Object::Create<BgTollmereController>(BgTollmereController::Hooks{.send = root.Sender()});
    root.Add(root.tollmere, {.destroy = [&root] { root.tollmere->Destroy(); }});
    const engine::Ref<BgTollmereController> feature(root.tollmere);
    if (root.goods)
        root.goods->onGoodsUpdated.Subscribe(*root.tollmere, [feature](const IMSGoodsList& goods) {
            if (auto live = feature.Lock()) {
                live->TryUpdateDicesAmountFromGoods(&goods);
                live->TryUpdateGemsAmountFromGoods(&goods);
            }
        });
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
