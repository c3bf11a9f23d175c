/*
 * Every Show and Hide first makes sure there is a live view, instantiating the template again if
 * the reference has gone empty, so callers never deal with a lost overlay.
 */
#include "dormant/ui/views/loading/PreloaderBase.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"

#include <stdexcept>

namespace zuviva {

PreloaderBase::PreloaderBase(engine::TemplateLibrary& library, engine::Ref<engine::Node> overlayCanvas,
                             AssetBundleController* bundles)
    : _library(library), _overlayCanvas(std::move(overlayCanvas)), _bundles(bundles) {
    CreateNewView();
}

void PreloaderBase::CreateNewView() {
    if (_view) {
        engine::LogError("PreloaderView instance is not null. this should not happen");
        _view->GetNode()->DestroyAndDetach();
    }
    auto node = _library.Instantiate(kTemplate, _overlayCanvas);
    _view = node->GetComponent<PreloaderView>();
    // The template must carry the component on its root node, as only that node is searched.
    if (!_view)
        throw std::runtime_error("The bundle overlay template has no PreloaderView");
    _view->bundles = _bundles;
    // A new overlay starts hidden.
    node->SetActive(false);
}

void PreloaderBase::EnsureView() {
    if (!_view)
        CreateNewView();
}

void PreloaderBase::Show(std::vector<std::string> deps) {
    EnsureView();
    _view->Show(std::move(deps));
}

void PreloaderBase::Hide() {
    EnsureView();
    // The view is reset while its node is still active, and only then hidden.
    _view->ResetView();
    _view->GetNode()->SetActive(false);
}

} // namespace zuviva
