/*
 * Makes a popup shell from its template and fits the given content into its container.
 */
#include "ui/popups/kinds/EmptyPopup.h"

#include "ui/views/BgViewFactory.h"

namespace zuviva {

void EmptyPopup::Describe(engine::ComponentDescription<EmptyPopup>& description) {
    DescribePopupBase(description);
    description.Required("_container", &EmptyPopup::_container);
}

engine::Task<engine::Ref<EmptyPopup>> EmptyPopup::CreateAsync() {
    return BgViewFactory::CreateAsync<EmptyPopup>(BgViewFactory::templates.emptyPopup,
                                                  std::function<engine::Task<>(engine::Ref<EmptyPopup>)>(), true, {});
}

void EmptyPopup::SetContent(const engine::Ref<engine::Node>& content) {
    content->SetParent(_container, false);
    // Placed after parenting, so the content sits on the container at a local scale of 1.
    content->SetWorldPosition(_container->WorldPosition());
    content->SetLocalScale(glm::vec3(1));
    // Runs last, because the close button may arrive with the content.
    TryRegisterCloseButton();
}

} // namespace zuviva
