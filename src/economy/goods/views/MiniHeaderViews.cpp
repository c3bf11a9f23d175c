#include "economy/goods/views/MiniHeaderViews.h"

#include "economy/offers/IMSOfferView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/views/BgIMSImage.h"
#include "progression/goods/UICoinsView.h"
#include "ui/widgets/SimpleNotificationView.h"
#include "ui/widgets/SmallTexts.h"

namespace zuviva {
namespace {

const engine::Seconds SLIDE_DURATION{0.5};

engine::Task<> MoveSlider(engine::Ref<engine::RectTransform> slider, float y) {
    co_await engine::Tweens::MoveAnchoredAxis(slider, engine::Axis::Y, y, SLIDE_DURATION)
        .SetEase(engine::Ease::OutSine);
}

} // namespace

void BalanceMiniHeaderView::Describe(engine::ComponentDescription<BalanceMiniHeaderView>& description) {
    description.Required("_coinsView", &BalanceMiniHeaderView::_coinsView)
        .Required("_slider", &BalanceMiniHeaderView::_slider);
}

void BalanceMiniHeaderView::InitView() {
    _slider->SetAnchoredPosition({0, _slider->Size().y});
    _slider->GetNode()->SetActive(false);
    _isOpen = false;
}

void BalanceMiniHeaderView::Slide(bool open) {
    (void)SlideAsync(open);
}

engine::Task<> BalanceMiniHeaderView::SlideAsync(bool open) {
    _isOpen = open;
    if (open)
        _slider->GetNode()->SetActive(true);
    co_await MoveSlider(_slider, open ? 0.0f : _slider->Size().y);
    // A header that has slid away is done; the next flight makes a new one.
    if (!open && !_isOpen)
        GetNode()->Destroy();
}

void BalanceMiniHeaderView::SlideInAndOut(float seconds) {
    if (_slideRoutine)
        _slideRoutine->Cancel();
    _slideRoutine.emplace();
    (void)SlideInAndOutAsync(seconds, _slideRoutine->Token());
}

engine::Task<> BalanceMiniHeaderView::SlideInAndOutAsync(float seconds, engine::CancellationToken token) {
    if (!_isOpen)
        Slide(true);
    co_await engine::Delay(engine::Seconds{seconds}, token);
    if (_isOpen)
        Slide(false);
}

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
    _slider->SetAnchoredPosition({0, -_slider->Size().y});
    _slider->GetNode()->SetActive(false);
    _imsAlbumImage = GetNode()->GetComponent<BgIMSImage>();
    if (_imsAlbumImage) {
        const auto& zoneAt = OfferServices::Instance().zoneAt;
        std::ignore =
            _imsAlbumImage->Init(zoneAt ? zoneAt(std::string(BgIMSConsts::BANNER_LOBBY_COLLECTIBLES_BUTTON)) : nullptr);
    }
}

engine::Task<> PacksMiniHeaderView::Slide(bool open) {
    if (!_slider)
        co_return;
    if (open)
        _slider->GetNode()->SetActive(true);
    co_await MoveSlider(_slider, open ? 0.0f : -_slider->Size().y);
    if (!open)
        _slider->GetNode()->SetActive(false);
}

engine::Task<> PacksMiniHeaderView::SlideInAndOutAsync() {
    if (!GetNode() || !GetNode()->ActiveInHierarchy())
        co_return;
    co_await Slide(true);
    co_await engine::Delay(engine::Seconds{static_cast<double>(_secondsDelayBeforeClose)}, DestroyToken());
    co_await Slide(false);
}

template <typename T>
engine::Ref<T> BgCometEffectsController::Make(const char* path) {
    auto layer = _layer ? _layer() : engine::Ref<engine::Node>{};
    if (!layer) {
        engine::LogError("BgCometEffectsController: no layer to show {} on", path);
        return {};
    }
    auto node = engine::Application::Current()->Library().Instantiate(path, layer);
    auto view = node ? node->GetComponent<T>() : engine::Ref<T>{};
    if (!view) {
        engine::LogError("BgCometEffectsController: {} could not be made", path);
        if (node)
            node->Destroy();
        return {};
    }
    view->InitView();
    return view;
}

engine::Ref<BalanceMiniHeaderView> BgCometEffectsController::MiniHeader() {
    if (!_miniHeader)
        _miniHeader = Make<BalanceMiniHeaderView>(MINI_HEADER_TEMPLATE);
    return _miniHeader;
}

engine::Ref<PacksMiniHeaderView> BgCometEffectsController::EnableAndGetPackMiniView() {
    MiniPacks = Make<PacksMiniHeaderView>(MINI_PACKS_TEMPLATE);
    return MiniPacks;
}

void BgCometEffectsController::DestroyPackMiniView() {
    if (auto packs = std::exchange(MiniPacks, {}))
        packs->GetNode()->Destroy();
}

} // namespace zuviva
