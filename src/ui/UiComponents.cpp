/*
 * Registers component types with the engine under string names, by which content can ask for them,
 * and then gives AppTools its quit hook. The types come from the headers included here, and no
 * call uses the result of an earlier one. The name is a string apart from the C++ type, so
 * renaming a class does not by itself rename it for content.
 */
#include "ui/UiComponents.h"

#include "common/frame/AppTools.h"
#include "engine/scene/Component.h"
#include "ui/assets/RefCollections.h"
#include "ui/assets/images/AtlasRegistrationListener.h"
#include "ui/assets/images/DynamicImage.h"
#include "ui/assets/images/MultiImage.h"
#include "ui/assets/images/MultiImageAsync.h"
#include "ui/dragdrop/DragAndDropArea.h"
#include "ui/dragdrop/DragAndDropController.h"
#include "ui/dragdrop/DragAndDropInput.h"
#include "ui/dragdrop/MotionHelpers.h"
#include "ui/geometry/SafeAreaAligner.h"
#include "ui/geometry/SceneUtils.h"
#include "ui/text/FontAssetManager.h"
#include "ui/text/FontOverride.h"
#include "ui/text/RTLTextField.h"
#include "ui/text/TextCounter.h"
#include "ui/text/TextField.h"
#include "ui/text/TextFieldContainer.h"
#include "ui/tooltips/InfoBubbles.h"
#include "ui/views/AvatarView.h"
#include "ui/views/ColoredFrame.h"
#include "ui/views/RoundRectGraphic.h"
#include "ui/views/lists/HorizontalGroupList.h"
#include "ui/views/lists/PageIndicatorView.h"
#include "ui/views/lists/ResizableGridAdapter.h"
#include "ui/widgets/DynamicLoader.h"
#include "ui/widgets/FrameAnimations.h"
#include "ui/widgets/GoodsListView.h"
#include "ui/widgets/Notifiers.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SimpleNotificationView.h"
#include "ui/widgets/SlidingMaskProgressBar.h"
#include "ui/widgets/SmallTexts.h"
#include "ui/widgets/VisibleOnScreen.h"
#include "ui/widgets/comets/CometTrail.h"

namespace zuviva {

void RegisterUiComponents() {
    // Each string equals the class name without its namespace. Once content uses such a name,
    // changing the string here would leave that content asking for a name that is no longer
    // registered.
    engine::RegisterComponent<TextField>("TextField");
    engine::RegisterComponent<RTLTextField>("RTLTextField");
    engine::RegisterComponent<TextCounter>("TextCounter");
    engine::RegisterComponent<FontOverride>("FontOverride");
    engine::RegisterComponent<FontAssetManager>("FontAssetManager");
    engine::RegisterComponent<TextFieldContainer>("TextFieldContainer");
    // PopulateDynamicImages looks for this type beside an Image and remaps those entries whose
    // sprite key the skin holds.
    engine::RegisterComponent<MultiImage>("MultiImage");
    engine::RegisterComponent<MultiImageAsync>("MultiImageAsync");
    engine::RegisterComponent<SafeAreaAligner>("SafeAreaAligner");
    engine::RegisterComponent<SceneUtils>("SceneUtils");
    engine::RegisterComponent<DynamicLoader>("DynamicLoader");
    engine::RegisterComponent<ProgressBar>("ProgressBar");
    engine::RegisterComponent<SlidingMaskProgressBar>("SlidingMaskProgressBar");
    engine::RegisterComponent<VisibleOnScreen>("VisibleOnScreen");
    engine::RegisterComponent<AvatarView>("AvatarView");
    engine::RegisterComponent<ColoredFrame>("ColoredFrame");
    engine::RegisterComponent<RoundRectGraphic>("RoundRectGraphic");
    engine::RegisterComponent<HorizontalGroupList>("HorizontalGroupList");
    engine::RegisterComponent<PageIndicatorView>("PageIndicatorView");
    // This type and the next two live in the legacy namespace, but their registered names leave
    // that out: legacy::InfoBubble is plain InfoBubble to content.
    engine::RegisterComponent<legacy::InfoBubble>("InfoBubble");
    engine::RegisterComponent<legacy::InfoBubbleContainer>("InfoBubbleContainer");
    engine::RegisterComponent<legacy::ToolTipView>("ToolTipView");
    engine::RegisterComponent<AdapterGridParams>("AdapterGridParams");
    engine::RegisterComponent<ResizableGridAdapter>("ResizableGridAdapter");
    engine::RegisterComponent<DragAndDropArea>("DragAndDropArea");
    engine::RegisterComponent<DragAndDropController>("DragAndDropController");
    engine::RegisterComponent<DragAndDropInputGestures>("DragAndDropInputGestures");
    engine::RegisterComponent<DragAndDropInputPointerEvents>("DragAndDropInputPointerEvents");
    engine::RegisterComponent<VelocityObserver>("VelocityObserver");
    engine::RegisterComponent<DrawBezier>("DrawBezier");
    engine::RegisterComponent<CometTrail>("CometTrail");
    engine::RegisterComponent<CometOverlay>("CometOverlay");
    engine::RegisterComponent<GoodsListView>("GoodsListView");
    engine::RegisterComponent<GoodsListItemView>("GoodsListItemView");
    engine::RegisterComponent<VoucherView>("VoucherView");
    engine::RegisterComponent<SimpleNotificationView>("SimpleNotificationView");
    engine::RegisterComponent<SpinningWaitView>("SpinningWaitView");
    engine::RegisterComponent<AnimatedLoadingText>("AnimatedLoadingText");
    engine::RegisterComponent<BalanceCoinTextbox>("BalanceCoinTextbox");
    engine::RegisterComponent<FPS_Counter>("FPS_Counter");
    engine::RegisterComponent<CounterIndicationView>("CounterIndicationView");
    // The marker from which PopulateDynamicImages reads a replacement sprite name. On a node
    // without it, the image's own sprite name is looked up instead.
    engine::RegisterComponent<DynamicImage>("DynamicImage");
    engine::RegisterComponent<AtlasRegistrationListener>("AtlasRegistrationListener");
    engine::RegisterComponent<AtlasRefCollection>("AtlasRefCollection");
    // Its Describe binds one field, templates; AssetRefCollection below does the same with assets.
    engine::RegisterComponent<TemplateRefCollection>("TemplateRefCollection");
    engine::RegisterComponent<AssetRefCollection>("AssetRefCollection");
    // PopulateDynamicImages uses its key to pick frames out of a skin by substring, and reaches it
    // only on a node that also has an Image.
    engine::RegisterComponent<DynamicAnimation>("DynamicAnimation");
    engine::RegisterComponent<Rotate>("Rotate");
    engine::RegisterComponent<ActivationNotifier>("ActivationNotifier");
    engine::RegisterComponent<DestroyNotifier>("DestroyNotifier");
    engine::RegisterComponent<ApplicationQuitNotifier>("ApplicationQuitNotifier");
    // The engine::ui namespace has interfaces with this name and the next, which SpinButtonScript
    // implements. The names here are looked up from within zuviva, so qualifying them with
    // engine::ui would name other types.
    engine::RegisterComponent<PointerDownHandler>("PointerDownHandler");
    engine::RegisterComponent<PointerUpHandler>("PointerUpHandler");
    // The hook is given the function's address with no notifier instance bound to it.
    AppTools::SetQuitHook(&ApplicationQuitNotifier::NotifyQuit);
}

} // namespace zuviva
