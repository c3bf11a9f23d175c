/*
 * Registers the toolkit's widgets, views and popups with the engine's component registry in a
 * single pass, one call per class. The function keeps no state of its own.
 */
#include "ui/popups/RegisterPopups.h"

#include "engine/scene/Component.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/popups/base/CloseButton.h"
#include "ui/popups/base/GameplayPopup.h"
#include "ui/popups/kinds/EmptyPopup.h"
#include "ui/popups/kinds/GenericPopup.h"
#include "ui/views/CommonTester.h"
#include "ui/views/UserInterfaceSettings.h"
#include "ui/views/controls/ButtonBehaviour.h"
#include "ui/views/controls/ButtonDoubleClickProtection.h"
#include "ui/views/controls/ButtonFaceReplacer.h"
#include "ui/views/controls/ButtonsOverView.h"
#include "ui/views/controls/ButtonsOverViewTabs.h"
#include "ui/views/controls/LockedButton.h"
#include "ui/views/controls/SliderExtremeSelectButton.h"
#include "ui/views/controls/SliderValueChangingEventPropagator.h"
#include "ui/views/controls/ToggleButton.h"
#include "ui/views/loading/PreloaderView.h"
#include "ui/views/loading/Spinner.h"
#include "ui/views/pointer/HandCursorView.h"
#include "ui/views/pointer/UiClickCatcher.h"

namespace zuviva {

// Each string here equals its class name, but nothing in the language ties the two together.
// Renaming a class changes only the template argument; changing the string changes the name that
// content has to use.
void RegisterPopups() {
    engine::RegisterComponent<Spinner>("Spinner");
    engine::RegisterComponent<PreloaderView>("PreloaderView");
    engine::RegisterComponent<ButtonDoubleClickProtection>("ButtonDoubleClickProtection");
    engine::RegisterComponent<ButtonsOverView>("ButtonsOverView");
    engine::RegisterComponent<UiClickCatcher>("UiClickCatcher");
    engine::RegisterComponent<HandCursorView>("HandCursorView");
    // No header above carries this class's name, and the same goes for `ToggleV2`,
    // `FullScreenButton` and `CallbackButton`. They arrive through the other includes, so an
    // include that seems to serve one class may be needed for another.
    engine::RegisterComponent<CursorOverView>("CursorOverView");
    engine::RegisterComponent<ButtonsOverViewTabs>("ButtonsOverViewTabs");
    engine::RegisterComponent<CommonTester>("CommonTester");
    engine::RegisterComponent<ToggleButton>("ToggleButton");
    engine::RegisterComponent<ToggleV2>("ToggleV2");
    engine::RegisterComponent<ButtonBehaviour>("ButtonBehaviour");
    engine::RegisterComponent<FullScreenButton>("FullScreenButton");
    engine::RegisterComponent<CallbackButton>("CallbackButton");
    engine::RegisterComponent<SliderExtremeSelectButton>("SliderExtremeSelectButton");
    engine::RegisterComponent<SliderValueChangingEventPropagator>("SliderValueChangingEventPropagator");
    engine::RegisterComponent<ButtonFaceReplacer>("ButtonFaceReplacer");
    engine::RegisterComponent<LockedButton>("LockedButton");
    engine::RegisterComponent<UserInterfaceSettings>("UserInterfaceSettings");
    // Popups find their close button by this component type, not by node name, so a button in
    // content needs it to be wired automatically.
    engine::RegisterComponent<CloseButton>("CloseButton");
    engine::RegisterComponent<BgPopupBase>("BgPopupBase");
    engine::RegisterComponent<EmptyPopup>("EmptyPopup");
    engine::RegisterComponent<GameplayPopup>("GameplayPopup");
    engine::RegisterComponent<GenericPopup>("GenericPopup");
}

} // namespace zuviva
