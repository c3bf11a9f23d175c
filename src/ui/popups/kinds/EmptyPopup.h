#pragma once

#include "ui/popups/base/BgPopupBase.h"

namespace zuviva {

/// A popup shell that takes any content, such as a feature's information page.
class EmptyPopup : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<EmptyPopup>& description);

    static engine::Task<engine::Ref<EmptyPopup>> CreateAsync();
    /// Puts the content in the shell; a close button inside it closes the popup.
    void SetContent(const engine::Ref<engine::Node>& content);
    const engine::Ref<engine::Node>& container() const { return _container; }

private:
    engine::Ref<engine::Node> _container;
};

} // namespace zuviva
