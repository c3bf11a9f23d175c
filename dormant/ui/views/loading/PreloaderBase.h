#pragma once

#include "engine/scene/Node.h"
#include "ui/views/loading/PreloaderView.h"

#include <string>
#include <vector>

namespace engine {
class TemplateLibrary;
}

namespace zuviva {

class AssetBundleController;

/// Owns the bundle-loading overlay under the overlay canvas, and makes it again when a scene change took it.
class PreloaderBase {
public:
    static constexpr std::string_view kTemplate = "ui/views/bundle_preloader";

    PreloaderBase(engine::TemplateLibrary& library, engine::Ref<engine::Node> overlayCanvas,
                  AssetBundleController* bundles = nullptr);

    void Show(std::vector<std::string> deps);
    void Hide();
    const engine::Ref<PreloaderView>& View() const { return _view; }

private:
    void CreateNewView();
    void EnsureView();

    engine::TemplateLibrary& _library;
    engine::Ref<engine::Node> _overlayCanvas;
    AssetBundleController* _bundles;
    engine::Ref<PreloaderView> _view;
};

} // namespace zuviva
