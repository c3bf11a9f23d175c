/*
 * Gives flying packs a place to land by making a short-lived header and returning it at once to
 * the caller. A new header is parked hidden below its place, and a background task then waits,
 * slides it in, holds it, slides it out and destroys it. A call made while a header is open gets
 * that same header and starts no second task, so one task owns the closing of each header.
 */
#include "features/albums/packs/PacksHeader.h"

#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/offers/IMSOfferView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/albums/views/FooterButtons.h"
#include "ims/views/BgIMSImage.h"
#include "ui/widgets/SimpleNotificationView.h"
#include "ui/widgets/SmallTexts.h"

namespace zuviva {
namespace {

const engine::Seconds SLIDE_DURATION{0.5};

/// The packs now taking off land on the header during the first wait; it closes after.
engine::Task<> OpenAndClosePacksView(std::shared_ptr<BgCometEffectsController> effects,
                                     engine::Ref<PacksMiniHeaderView> packs) {
    co_await engine::Delay(engine::Seconds{2});
    // The header may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (packs)
        co_await packs->SlideInAndOutAsync();
    // DestroyHeader goes by template name, so the header is removed only if the open one is still
    // the one this task was started for; otherwise a newer header would be taken away.
    if (OpenPacksHeader(effects) == packs)
        effects->DestroyHeader(PacksMiniHeaderView::TEMPLATE);
}

} // namespace

void PacksMiniHeaderView::Describe(engine::ComponentDescription<PacksMiniHeaderView>& description) {
    description.Required("_slider", &PacksMiniHeaderView::_slider)
        .Field("_counterIndication", &PacksMiniHeaderView::_counterIndication)
        .Field("_secondsDelayBeforeClose", &PacksMiniHeaderView::_secondsDelayBeforeClose);
}

glm::vec3 PacksMiniHeaderView::Position() const {
    const auto centre = GetNode()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    return {centre.x, centre.y, 0};
}

void PacksMiniHeaderView::InitView() {
    if (_counterIndication)
        _counterIndication->Initialize(NotificationColor::Red);
    // Parked one full height down: a slider 200 high starts at y = -200, and Slide(true) brings it
    // to 0.
    _slider->SetAnchoredPosition({0, -_slider->Size().y});
    _slider->GetNode()->SetActive(false);
    _imsAlbumImage = GetNode()->GetComponent<BgIMSImage>();
    if (_imsAlbumImage) {
        const auto& zoneAt = OfferServices::Instance().zoneAt;
        std::ignore =
            _imsAlbumImage->Init(zoneAt ? zoneAt(std::string(FooterButton_Collectibles::BANNER_LOCATION)) : nullptr);
    }
}

// The node is switched on before the opening move and off only after the closing one, so that both
// moves are seen.
engine::Task<> PacksMiniHeaderView::Slide(bool open) {
    if (!_slider)
        co_return;
    if (open)
        _slider->GetNode()->SetActive(true);
    co_await engine::Tweens::MoveAnchoredAxis(_slider, engine::Axis::Y, open ? 0.0f : -_slider->Size().y,
                                              SLIDE_DURATION)
        .SetEase(engine::Ease::OutSine);
    if (!open)
        _slider->GetNode()->SetActive(false);
}

engine::Task<> PacksMiniHeaderView::SlideInAndOutAsync() {
    // A header that is not on screen skips the slide and the pause, and the caller goes straight
    // on to removing it.
    if (!GetNode() || !GetNode()->ActiveInHierarchy())
        co_return;
    co_await Slide(true);
    co_await engine::Delay(engine::Seconds{static_cast<double>(_secondsDelayBeforeClose)}, DestroyToken());
    co_await Slide(false);
}

engine::Ref<PacksMiniHeaderView> OpenPacksHeader(const std::shared_ptr<BgCometEffectsController>& effects) {
    const auto node = effects ? effects->Header(PacksMiniHeaderView::TEMPLATE) : engine::Ref<engine::Node>{};
    return node ? node->GetComponent<PacksMiniHeaderView>() : engine::Ref<PacksMiniHeaderView>{};
}

engine::Ref<PacksMiniHeaderView> OpenPacksHeaderForFlight(const std::shared_ptr<BgCometEffectsController>& effects) {
    if (!effects)
        return {};
    // Reusing the open header does not restart its timer: a pack that asks 1.5 seconds after the
    // first leaves half a second before the slide begins.
    if (auto open = OpenPacksHeader(effects))
        return open;
    const auto node = effects->MakeHeader(PacksMiniHeaderView::TEMPLATE);
    auto packs = node ? node->GetComponent<PacksMiniHeaderView>() : engine::Ref<PacksMiniHeaderView>{};
    // A node made without the view component is destroyed again, so that it does not stay among
    // the headers with nothing to close it.
    if (!packs) {
        if (node) {
            engine::LogError("BgCometEffectsController: {} could not be made", PacksMiniHeaderView::TEMPLATE);
            effects->DestroyHeader(PacksMiniHeaderView::TEMPLATE);
        }
        return {};
    }
    packs->InitView();
    (void)OpenAndClosePacksView(effects, packs);
    return packs;
}

void RegisterPacksHeader() {
    engine::RegisterComponent<PacksMiniHeaderView>("PacksMiniHeaderView");
}

} // namespace zuviva
