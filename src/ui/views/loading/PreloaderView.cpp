/*
 * Turns the progress reports of single bundles into one bar and one percentage, and switches the
 * overlay between spinner and bar. While the view is added, the controller's callback feeds
 * UpdateProgress, which keeps the latest value per path in a map; text and fill are both drawn
 * from the average of that map. Entries stay in the map until ResetView clears them.
 */
#include "ui/views/loading/PreloaderView.h"

#include "assets/bundles/AssetBundleController.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <cmath>

namespace zuviva {

namespace {

constexpr engine::Seconds kFade{0.3};

} // namespace

void PreloaderView::Describe(engine::ComponentDescription<PreloaderView>& description) {
    description.Required("_modalBg", &PreloaderView::_modalBg)
        .Required("_spinner", &PreloaderView::_spinner)
        .Required("_progressContainer", &PreloaderView::_progressContainer)
        .Required("_fill", &PreloaderView::_fill)
        .Required("_mask", &PreloaderView::_mask)
        .Required("_precentageText", &PreloaderView::_precentageText)
        .Field("_titleText", &PreloaderView::_titleText);
}

void PreloaderView::OnCreated() {
    ResetView();
}

void PreloaderView::OnAdded() {
    BgViewBehaviour::OnAdded();
    // `bundles` has to be set before the view is added, as nothing connects it later. The callback
    // locks its reference on every report, so one that comes after the view is gone is dropped.
    if (bundles)
        bundles->onLoadingProgress = [view = engine::Ref<PreloaderView>::From(*this)](float val,
                                                                                      const std::string& path) {
            if (auto shown = view.Lock())
                shown->UpdateProgress(val, path);
        };
}

void PreloaderView::OnRemoved() {
    BgViewBehaviour::OnRemoved();
    if (bundles)
        bundles->onLoadingProgress = nullptr;
}

void PreloaderView::Show(std::vector<std::string> deps) {
    GetNode()->SetActive(true);
    const bool cached =
        areAllBundlesCached ? areAllBundlesCached(deps) : AssetBundleController::AreAllBundlesCached(deps);
    if (cached) {
        _spinner->SetActive(true);
        _modalBg->SetAlpha(1);
        return;
    }
    // Bundles that have not begun must count as 0 in the average: with two bundles, one finished
    // then shows 50%, not 100%.
    for (const auto& path : deps)
        _bundleDownloadingProgresses[path] = 0;
    engine::Tweens::Fade(_modalBg, 1, kFade);
    SetProgressBarActive(true);
    _spinner->SetActive(false);
}

void PreloaderView::SetProgressBarActive(bool isActive) {
    auto container = _progressContainer->GetNode();
    if (isActive) {
        container->SetActive(true);
        engine::Tweens::Fade(_progressContainer, 1, kFade);
        return;
    }
    // The group is passed as a parameter, which the coroutine keeps for itself, so it stays valid
    // after this method returns. The node is switched off only after the fade, which would
    // otherwise not be seen.
    auto hide = [](engine::Ref<engine::ui::CanvasGroup> group) static -> engine::Task<> {
        co_await engine::Tweens::Fade(group, 0, kFade);
        group->GetNode()->SetActive(false);
    };
    auto flow = hide(_progressContainer);
}

float PreloaderView::ShownProgress() const {
    // Without entries the average below would divide by zero.
    if (_bundleDownloadingProgresses.empty())
        return 0;
    float sum = 0;
    for (const auto& [path, progress] : _bundleDownloadingProgresses)
        sum += progress;
    return sum / static_cast<float>(_bundleDownloadingProgresses.size());
}

void PreloaderView::UpdateProgress(float val, const std::string& path) {
    if (!GetNode() || IsDestroyRequested())
        return;
    _bundleDownloadingProgresses[path] = val;
    const float shown = ShownProgress();
    // Rounding down keeps the text from running ahead: an average of 0.999 shows 99%.
    _precentageText->SetText(fmt::format("{}%", static_cast<int>(std::floor(shown * 100))));
    // The mask's width stands for 100%, so an average of 0.25 in a mask 400 wide makes the fill
    // 100 wide.
    _fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, shown * _mask->Size().x);
}

void PreloaderView::ResetView() {
    _precentageText->SetText("0%");
    _fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 0);
    _progressContainer->SetAlpha(0);
    _modalBg->SetAlpha(0);
    _bundleDownloadingProgresses.clear();
}

void PreloaderView::ShowSpinnerPreloader() {
    GetNode()->SetActive(true);
    _spinner->SetActive(true);
    _modalBg->SetAlpha(1);
    _progressContainer->GetNode()->SetActive(false);
}

void PreloaderView::ShowProgressBarPreloader() {
    GetNode()->SetActive(true);
    _spinner->SetActive(false);
    _modalBg->SetAlpha(1);
    _progressContainer->GetNode()->SetActive(true);
    // ResetView leaves the container at alpha 0, so activating its node alone would show nothing.
    _progressContainer->SetAlpha(1);
}

} // namespace zuviva
