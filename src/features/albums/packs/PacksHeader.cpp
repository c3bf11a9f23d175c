#include "features/albums/packs/PacksHeader.h"

#include "economy/goods/views/MiniHeaderViews.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"

namespace zuviva {
namespace {

/// The packs now taking off land on the header during the first wait; it closes after.
engine::Task<> OpenAndClosePacksView(std::shared_ptr<BgCometEffectsController> effects,
                                     engine::Ref<PacksMiniHeaderView> packs) {
    co_await engine::Delay(engine::Seconds{2});
    if (packs)
        co_await packs->SlideInAndOutAsync();
    if (effects->MiniPacks == packs)
        effects->DestroyPackMiniView();
}

} // namespace

engine::Ref<PacksMiniHeaderView> OpenPacksHeaderForFlight(const std::shared_ptr<BgCometEffectsController>& effects) {
    if (!effects)
        return {};
    if (!effects->IsMiniPackIconOpen()) {
        auto packs = effects->EnableAndGetPackMiniView();
        if (packs)
            (void)OpenAndClosePacksView(effects, packs);
    }
    return effects->MiniPacks;
}

} // namespace zuviva
