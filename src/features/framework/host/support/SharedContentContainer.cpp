/*
 * Resolves the template references set in content and remembers each success. The two views are
 * handed out as checked template names, while the two wrappers are built into a tree whose popup
 * handle is returned. Both paths check the reference against the same library first.
 */
#include "features/framework/host/support/SharedContentContainer.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "ui/assets/ResourceRef.h"

#include <stdexcept>

namespace zuviva {
namespace {

void CheckTemplate(engine::TemplateLibrary& library, const std::string& reference) {
    // An unset reference is reported as "has no template set", a missing one by its name.
    if (reference.empty() || !library.Has(reference))
        throw AssetLoadError("The shared content container has no template " +
                             (reference.empty() ? std::string("set") : reference));
}

} // namespace

engine::TemplateLibrary& SharedContentContainer::Library() const {
    if (library)
        return library();
    auto* app = engine::Application::Current();
    if (!app)
        throw std::logic_error("The shared content container needs a running application");
    return app->Library();
}

void SharedContentContainer::Describe(engine::ComponentDescription<SharedContentContainer>& description) {
    description.Required("_goodViewPrefab", &SharedContentContainer::_goodViewPrefab)
        .Required("_avatarViewPrefab", &SharedContentContainer::_avatarViewPrefab)
        .Field("_popupWrapperPrefab", &SharedContentContainer::_popupWrapperPrefab)
        .Field("_overlayWrapperPrefab", &SharedContentContainer::_overlayWrapperPrefab);
}

const std::string& SharedContentContainer::Load(const std::string& reference, std::string& cache) const {
    // An empty cache means not yet checked. A checked reference is never empty, so the test can't
    // mistake one for the other.
    if (cache.empty()) {
        CheckTemplate(Library(), reference);
        cache = reference;
    }
    return cache;
}

// Builds the template once and returns the same handle from then on, so callers share one tree.
std::shared_ptr<IQuorvalePopupRef> SharedContentContainer::LoadWrapper(const std::string& reference, Wrapper& cache,
                                                                       std::string_view error) const {
    if (cache.popup)
        return cache.popup;
    CheckTemplate(Library(), reference);
    auto tree = Library().Build(reference);
    auto popup = tree->GetComponentInChildren<IQuorvalePopupRef>(true);
    if (!popup)
        throw std::logic_error(std::string(error));
    // Filled only after both checks have passed, so a failed call leaves the cache empty and the
    // next one tries again. The tree is kept beside the popup so that it outlives this call.
    cache = {std::move(tree), std::move(popup)};
    return cache.popup;
}

const std::string& SharedContentContainer::GoodView() {
    return Load(_goodViewPrefab, _goodView);
}

const std::string& SharedContentContainer::AvatarView() {
    return Load(_avatarViewPrefab, _avatarView);
}

std::shared_ptr<IQuorvalePopupRef> SharedContentContainer::PopupWrapper() {
    return LoadWrapper(_popupWrapperPrefab, _popupWrapper, POPUP_WRAPPER_ERROR);
}

std::shared_ptr<IQuorvalePopupRef> SharedContentContainer::OverlayWrapper() {
    return LoadWrapper(_overlayWrapperPrefab, _overlayWrapper, OVERLAY_WRAPPER_ERROR);
}

} // namespace zuviva
