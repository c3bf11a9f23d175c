/*
 * Hosts the board game's lounge in two kinds of popup, both of which find the running controller
 * through its static instance and hand it to the lounge together with the skin. The app's popup is
 * built asynchronously and loads the skin itself, while the framework's overlay takes the skin
 * that the controller already holds. On its way out, the app's popup stops the lounge's routines
 * and then refreshes the lobby.
 */
#include "features/tollmere/views/TollmerePopup.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "features/framework/views/FeatureCameras.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "lobby/LobbyController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/BgViewFactory.h"

#include <stdexcept>

namespace zuviva {

const TemplateRef kTollmerePopup = "features/tollmere/tollmere_popup";

namespace {
constexpr float BUNDLE_PRELOADER_ALPHA = 0.6f;
}

void TollmereLoungeHost::ResizeFullScreenRects(engine::Node& root) {
    for (const auto& fullScreen : root.GetComponentsInChildren<FeatureFullScreenRectTransform>(true))
        fullScreen->Resize();
}

void TollmerePopup::Describe(engine::ComponentDescription<TollmerePopup>& description) {
    DescribePopupBase(description);
    description.Required<engine::Ref<TollmereLounge>>("_lounge", &TollmerePopup::_lounge);
}

void TollmerePopup::OnCreated() {
    BgPopupBase::OnCreated();
    SetTransitions(std::string(NO_TRANSITION), std::string(SLIDE_OUT_TO_RIGHT));
}

engine::Task<engine::Ref<TollmerePopup>> TollmerePopup::CreateAsync() {
    auto controller = std::dynamic_pointer_cast<BgTollmereController>(BaseTollmereController::Instance());
    // The cast also yields null for a controller of another kind; both failures throw before the
    // preloader is shown.
    if (!controller || !controller->activePlan())
        throw std::runtime_error("tollmere plan is null");
    std::ignore = controller->ResolveBundlePath();
    Bg::V().ShowPreloader(BUNDLE_PRELOADER_ALPHA);
    auto popup = co_await BgViewFactory::CreateAsync<TollmerePopup>(
        kTollmerePopup, std::function<engine::Task<>(engine::Ref<TollmerePopup>)>(), false, {});
    try {
        auto skin = co_await controller->LoadSkin();
        // The popup is returned only after this call, so the caller does not receive one with an
        // unbound lounge.
        popup->_lounge->Init(engine::Ref<ITollmereController>(controller), std::move(skin));
    } catch (...) {
        // Made but never shown: nobody else would take it down.
        if (auto node = popup ? popup->GetNode().Lock() : nullptr)
            node->DestroyAndDetach();
        // Rethrown so that whoever awaits the popup learns of the failure.
        throw;
    }
    co_return popup;
}

void TollmerePopup::OnPopupEnabled() {
    BgPopupBase::OnPopupEnabled();
    ResizeFullScreenRects(*GetNode());
}

void TollmerePopup::OnExitAnimationStart() {
    BgPopupBase::OnExitAnimationStart();
    StopLounge();
}

void TollmerePopup::StopLounge() {
    auto controller = BaseTollmereController::Instance();
    // The controller may already serve another popup's view, whose routines must go on running.
    if (controller && controller->GetTollmereView() == GetNode())
        controller->StopLoungeRoutines();
}

void TollmerePopup::OnDestroyed() {
    // Covers a popup destroyed without an exit animation; after one, this is a second call.
    StopLounge();
    BgPopupBase::OnDestroyed();
    // The app's controller or the lobby may already be gone when the popup is destroyed.
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->RefreshLobby();
}

void TollmerePopup::CloseTest() {
    std::ignore = Bg::C().popups->ClosePopUp<TollmerePopup>();
}

void QuorvaleTollmerePopup::Describe(engine::ComponentDescription<QuorvaleTollmerePopup>& description) {
    description.Field<engine::Ref<TollmereLounge>>("_lounge", &QuorvaleTollmerePopup::_lounge);
}

void QuorvaleTollmerePopup::Initialize() {
    auto controller = BaseTollmereController::Instance();
    if (!controller)
        throw std::logic_error("The board game's popup opens without its controller");
    auto node = GetNode();
    // This local keeps the skin alive while the images are built from its raw pointer.
    const auto skin = controller->skin();
    const auto images = DynamicImagesOf(skin.get());
    FeatureImageUtils::PopulateDynamicImages(*node.Get(), &images);
    // A lounge set through the description wins over the search.
    if (!_lounge)
        _lounge = node->GetComponentInChildren<TollmereLounge>(true);
    if (!_lounge)
        throw std::logic_error("The board game's popup holds no lounge");
    _lounge->Init(engine::Ref<ITollmereController>(controller), skin);
}

} // namespace zuviva
