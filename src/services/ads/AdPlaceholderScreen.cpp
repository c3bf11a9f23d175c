/*
 * Shows a desktop ad as a layer of its own, counts its seconds down and reports it as finished.
 * Play hands over to a coroutine that owns the layer, while the view from the template just
 * displays the title and the number it is given.
 */
#include "services/ads/AdPlaceholderScreen.h"

#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

namespace {

/// Above the popups and their dimmer.
constexpr int AD_SORTING_ORDER = 1000;

engine::Task<AdScreenEnd> RunPlaceholder(AdScreen::Kind kind, engine::Seconds duration) {
    auto layer = engine::Node::Create("AdLayer");
    auto rect = layer->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size difference stretch the layer over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    layer->AddComponent<engine::ui::Canvas>()->SetSortingOrder(AD_SORTING_ORDER);
    // The layer goes away however the coroutine ends, including a cancelled wait. The check covers
    // a layer that was destroyed earlier.
    auto gone = engine::Defer([layer] {
        if (layer)
            layer->Destroy();
    });
    auto node = engine::Application::Current()->Library().Instantiate("services/ads/ad_placeholder", layer);
    auto view = node ? node->GetComponent<AdPlaceholderView>() : engine::Ref<AdPlaceholderView>{};
    if (view)
        view->SetTitle(kind == AdScreen::Kind::RewardedVideo ? "Rewarded video" : "Advertisement");
    const engine::Seconds step(1);
    // The last wait is cut to what remains: 2.5 seconds show 3, 2 and 1, with waits of 1, 1 and
    // 0.5. Without a view the ad still takes its full time.
    for (engine::Seconds left = duration; left.count() > 0; left -= step) {
        if (view)
            view->ShowSecondsLeft(static_cast<int>(std::ceil(left.count())));
        // The network may stop the game's clock while an ad shows.
        co_await engine::DelayRealtime(std::min(step, left));
    }
    co_return AdScreenEnd::Finished;
}

} // namespace

engine::Task<AdScreenEnd> AdPlaceholderScreen::Play(Kind kind, std::string) {
    return RunPlaceholder(kind, _duration);
}

void AdPlaceholderView::Describe(engine::ComponentDescription<AdPlaceholderView>& description) {
    description.Required("_seconds", &AdPlaceholderView::_seconds).Field("_title", &AdPlaceholderView::_title);
}

void AdPlaceholderView::SetTitle(std::string title) {
    if (_title)
        _title->SetText(std::move(title));
}

void AdPlaceholderView::ShowSecondsLeft(int seconds) {
    _seconds->SetText(std::to_string(seconds));
}

} // namespace zuviva
