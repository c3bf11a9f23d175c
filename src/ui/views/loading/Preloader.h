#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "ui/views/loading/Spinner.h"

#include <optional>

namespace engine {
class TemplateLibrary;
}

namespace zuviva {

/// The light loading overlay: a full-screen image that blocks touches, optionally darkened, with an optional
/// spinner. Show and Hide are not counted: one Hide ends any number of Shows.
class Preloader {
public:
    Preloader(engine::TemplateLibrary& library, const engine::Ref<engine::Node>& parent,
              std::optional<int> sortingOrder = std::nullopt);

    void Show(bool showModalBg, float modalBgAlpha, bool showSpinner);
    void Hide();
    void SetParent(const engine::Ref<engine::Node>& parent);

    bool IsShown() const;
    const engine::Ref<engine::Node>& View() const { return _view; }
    const engine::Ref<engine::ui::Image>& ModalBg() const { return _modalBg; }
    const engine::Ref<Spinner>& GetSpinner() const { return _spinner; }

private:
    engine::Ref<engine::Node> _view;
    engine::Ref<engine::ui::Image> _modalBg;
    engine::Ref<Spinner> _spinner;
};

} // namespace zuviva
