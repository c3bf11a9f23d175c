#pragma once

#include "features/framework/host/adapter/GameAdapterTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class TemplateLibrary;
}

namespace zuviva {

/// The templates that the host lends features: a good, an avatar, and the popup and overlay frames. Each is looked
/// up on first use and kept; one that content lacks fails with `AssetLoadError`.
class SharedContentContainer : public QuorvaleContentContainerBase {
public:
    static void Describe(engine::ComponentDescription<SharedContentContainer>& description);

    static constexpr std::string_view POPUP_WRAPPER_ERROR =
        "ERROR - In the Quorvale shared content container scriptable object, the popup supplied to `popupWrapper` "
        "must have a view script which implements IQuorvalePopupRef.";
    static constexpr std::string_view OVERLAY_WRAPPER_ERROR =
        "ERROR - In the Quorvale shared content container scriptable object, the popup supplied to `overlayWrapper` "
        "must have a view script which implements IQuorvalePopupRef.";

    /// The good view's template name.
    const std::string& GoodView();
    const std::string& AvatarView();
    /// The frame's popup handle, on the template's own tree, which callers copy. A template without one fails with
    /// std::logic_error.
    std::shared_ptr<IQuorvalePopupRef> PopupWrapper();
    std::shared_ptr<IQuorvalePopupRef> OverlayWrapper();

    /// Where the templates are looked up: the running app's unless replaced.
    std::function<engine::TemplateLibrary&()> library;

private:
    struct Wrapper {
        std::shared_ptr<engine::Node> tree;
        std::shared_ptr<IQuorvalePopupRef> popup;
    };
    engine::TemplateLibrary& Library() const;
    const std::string& Load(const std::string& reference, std::string& cache) const;
    std::shared_ptr<IQuorvalePopupRef> LoadWrapper(const std::string& reference, Wrapper& cache,
                                                   std::string_view error) const;

    std::string _goodViewPrefab;
    std::string _avatarViewPrefab;
    std::string _popupWrapperPrefab;
    std::string _overlayWrapperPrefab;

    std::string _goodView;
    std::string _avatarView;
    Wrapper _popupWrapper;
    Wrapper _overlayWrapper;
};

} // namespace zuviva
