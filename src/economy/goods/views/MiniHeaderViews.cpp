/*
 * Slides a coin header in from above, holds it and slides it out, and makes and keeps such headers
 * on a layer the owner supplies. The controller makes the balance view hidden and hands it out;
 * SlideInAndOut then opens it, waits and closes it, and the end of the closing slide destroys the
 * node. Feature headers are plain nodes in a map keyed by template path.
 */
#include "economy/goods/views/MiniHeaderViews.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "progression/goods/UICoinsView.h"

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
    // One full height above the anchor: a slider 120 high waits at y 120 and slides to 0 to show.
    _slider->SetAnchoredPosition({0, _slider->Size().y});
    _slider->GetNode()->SetActive(false);
    _isOpen = false;
}

void BalanceMiniHeaderView::Slide(bool open) {
    (void)SlideAsync(open);
}

engine::Task<> BalanceMiniHeaderView::SlideAsync(bool open) {
    // Set before the tween is awaited, because a closing slide reads it again when its tween ends:
    // a header reopened in the meantime is kept.
    _isOpen = open;
    if (open)
        _slider->GetNode()->SetActive(true);
    co_await MoveSlider(_slider, open ? 0.0f : _slider->Size().y);
    // A header that has slid away is done; the next flight makes a new one.
    if (!open && !_isOpen)
        GetNode()->Destroy();
}

void BalanceMiniHeaderView::SlideInAndOut(float seconds) {
    // A new call replaces the pending wait, so calls with 2 seconds at 0 and at 1.5 start the
    // closing slide at 3.5, not at 2.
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

engine::Ref<engine::Node> BgCometEffectsController::Instantiate(const std::string& path) const {
    auto layer = _layer ? _layer() : engine::Ref<engine::Node>{};
    if (!layer) {
        engine::LogError("BgCometEffectsController: no layer to show {} on", path);
        return {};
    }
    auto node = engine::Application::Current()->Library().Instantiate(path, layer);
    if (!node)
        engine::LogError("BgCometEffectsController: {} could not be made", path);
    return node;
}

engine::Ref<BalanceMiniHeaderView> BgCometEffectsController::MiniHeader() {
    if (_miniHeader)
        return _miniHeader;
    auto node = Instantiate(MINI_HEADER_TEMPLATE);
    auto view = node ? node->GetComponent<BalanceMiniHeaderView>() : engine::Ref<BalanceMiniHeaderView>{};
    if (!view) {
        if (node) {
            engine::LogError("BgCometEffectsController: {} could not be made", MINI_HEADER_TEMPLATE);
            // A node without the view component is removed, or it would stay on the layer with
            // nobody holding it.
            node->Destroy();
        }
        return {};
    }
    view->InitView();
    _miniHeader = view;
    return _miniHeader;
}

engine::Ref<engine::Node> BgCometEffectsController::MakeHeader(const std::string& path) {
    auto node = Instantiate(path);
    // A failed make is stored as well, so Header gives none for that path.
    _headers[path] = node;
    return node;
}

engine::Ref<engine::Node> BgCometEffectsController::Header(const std::string& path) const {
    const auto found = _headers.find(path);
    return found != _headers.end() ? found->second : engine::Ref<engine::Node>{};
}

void BgCometEffectsController::DestroyHeader(const std::string& path) {
    const auto found = _headers.find(path);
    if (found == _headers.end())
        return;
    // The entry is emptied first, so Header finds none while the node is being destroyed.
    if (auto node = std::exchange(found->second, {}))
        node->Destroy();
    _headers.erase(found);
}

} // namespace zuviva
