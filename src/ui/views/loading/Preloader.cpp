#include "ui/views/loading/Preloader.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"

namespace zuviva {

Preloader::Preloader(engine::TemplateLibrary& library, const engine::Ref<engine::Node>& parent,
                     std::optional<int> sortingOrder) {
    _view = engine::Node::Create("Preloader", parent);
    _view->AddComponent<engine::RectTransform>();
    _modalBg = _view->AddComponent<engine::ui::Image>();
    _spinner = Spinner::Create(library, _view);
    if (sortingOrder) {
        auto canvas = _view->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(*sortingOrder);
        _view->AddComponent<engine::ui::GraphicRaycaster>();
    }
    if (parent)
        SetParent(parent);
    Hide();
}

void Preloader::SetParent(const engine::Ref<engine::Node>& parent) {
    _view->SetName(parent->Name() + "_Preloader");
    _view->SetParent(parent, false);
    _view->SetSiblingIndex(parent->ChildCount() - 1);
    auto rect = _view->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    if (auto canvas = _view->GetComponent<engine::ui::Canvas>())
        canvas->SetOverrideSorting(true);
}

void Preloader::Show(bool showModalBg, float modalBgAlpha, bool showSpinner) {
    // Its root goes with the scene that held it; whoever still holds the overlay then shows nothing.
    if (!_view)
        return;
    if (showModalBg)
        _modalBg->SetColor({0, 0, 0, modalBgAlpha});
    // An enabled image takes the touches even at alpha 0, which is how a show without darkening blocks them.
    _modalBg->SetEnabled(showModalBg);
    _spinner->GetNode()->SetActive(showSpinner);
    // Something may have moved the overlay since; it always covers its whole parent.
    if (auto rect = _view->GetComponent<engine::RectTransform>();
        rect && (rect->SizeDelta() != glm::vec2(0) || rect->AnchoredPosition() != glm::vec2(0))) {
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    _view->SetActive(true);
}

void Preloader::Hide() {
    if (_view)
        _view->SetActive(false);
}

bool Preloader::IsShown() const {
    return _view && _view->ActiveSelf();
}

} // namespace zuviva
