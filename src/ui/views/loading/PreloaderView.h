#pragma once

#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "ui/views/BgViewBehaviour.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zuviva {

class AssetBundleController;

/// The overlay shown while a feature's bundles load: a spinner when they are all cached, else a bar with the
/// average progress of the bundles and its percentage.
class PreloaderView : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<PreloaderView>& description);

    void Show(std::vector<std::string> deps);
    void UpdateProgress(float val, const std::string& path);
    void ResetView();
    void SetProgressBarActive(bool isActive);
    /// Shows only the spinner on the dimmed screen, for content that is already cached.
    void ShowSpinnerPreloader();
    /// Shows only the progress bar on the dimmed screen, for content that must be downloaded.
    void ShowProgressBarPreloader();

    /// Where progress comes from while the view is on screen; none in tests that report it by hand.
    AssetBundleController* bundles = nullptr;
    /// Whether nothing must be downloaded; by default the bundle cache's answer.
    std::function<bool(const std::vector<std::string>&)> areAllBundlesCached;

    float ShownProgress() const;
    const engine::Ref<engine::ui::Text>& PercentageText() const { return _precentageText; }

protected:
    void OnCreated() override;
    void OnAdded() override;
    void OnRemoved() override;

private:
    engine::Ref<engine::ui::CanvasGroup> _modalBg;
    engine::Ref<engine::Node> _spinner;
    engine::Ref<engine::ui::CanvasGroup> _progressContainer;
    engine::Ref<engine::RectTransform> _fill;
    engine::Ref<engine::RectTransform> _mask;
    engine::Ref<engine::ui::Text> _precentageText;
    engine::Ref<engine::ui::Text> _titleText;
    std::map<std::string, float> _bundleDownloadingProgresses;
};

} // namespace zuviva
