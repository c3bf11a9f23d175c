/*
 * Registers the feature view components with the engine, pairing each C++ type with a string name.
 * It holds no state and creates no component; it only makes the registration calls, one after
 * another.
 */
#include "features/framework/views/RegisterFeatureViews.h"

#include "engine/scene/Component.h"
#include "features/framework/views/ColliderInput.h"
#include "features/framework/views/EnterExitViews.h"
#include "features/framework/views/FeatureCameras.h"
#include "features/framework/views/FeatureHostViews.h"
#include "features/framework/views/FeatureInfoViews.h"
#include "features/framework/views/FeatureProgressBars.h"
#include "features/framework/views/FeatureWheel.h"
#include "ui/widgets/ProgressBar.h"

namespace zuviva {

// Each string repeats its type's name exactly. The compiler does not compare the two, so renaming
// a class leaves the string as it was, and a mistyped string still builds. A new component type
// needs its header included above and its own line here.
void RegisterFeatureViews() {
    // The base bar has its own entry beside the two derived from it, since each call names one
    // exact type.
    engine::RegisterComponent<ProgressBar>("ProgressBar");
    engine::RegisterComponent<FeatureProgressBar>("FeatureProgressBar");
    engine::RegisterComponent<SpriteProgressBar>("SpriteProgressBar");
    engine::RegisterComponent<BaseEnterExitAnimatedView>("BaseEnterExitAnimatedView");
    engine::RegisterComponent<IUIFadeView>("IUIFadeView");
    engine::RegisterComponent<FeatureAnimationTools>("FeatureAnimationTools");
    engine::RegisterComponent<FeatureVirtualCamera>("FeatureVirtualCamera");
    engine::RegisterComponent<FeatureImpulseSource>("FeatureImpulseSource");
    engine::RegisterComponent<FeatureCameraBrain>("FeatureCameraBrain");
    engine::RegisterComponent<BaseFeatureCameraView>("BaseFeatureCameraView");
    engine::RegisterComponent<FeatureCameraView>("FeatureCameraView");
    engine::RegisterComponent<RawImageRTReceiverView>("RawImageRTReceiverView");
    engine::RegisterComponent<MainRawImageRTReceiverView>("MainRawImageRTReceiverView");
    engine::RegisterComponent<ReleaseRenderTexture>("ReleaseRenderTexture");
    engine::RegisterComponent<PanCamera>("PanCamera");
    engine::RegisterComponent<FeatureFullScreenRectTransform>("FeatureFullScreenRectTransform");
    engine::RegisterComponent<BoxCollider2D>("BoxCollider2D");
    engine::RegisterComponent<ColliderButton2D>("ColliderButton2D");
    engine::RegisterComponent<CollidersInputCameraComponent>("CollidersInputCameraComponent");
    // Only the concrete wheel is listed; its interface IFeatureWheel is not a component and has no
    // entry.
    engine::RegisterComponent<FeatureWheel>("FeatureWheel");
    engine::RegisterComponent<FeatureWheelTester>("FeatureWheelTester");
    engine::RegisterComponent<FeatureInfoPagesView>("FeatureInfoPagesView");
    engine::RegisterComponent<FeatureInfoIndicatorsView>("FeatureInfoIndicatorsView");
    engine::RegisterComponent<FeatureMessageContainerView>("FeatureMessageContainerView");
    // The double l is in both the type and the string, so correcting just one would make them
    // differ.
    engine::RegisterComponent<FeaturePurchaseSuccessfullView>("FeaturePurchaseSuccessfullView");
    engine::RegisterComponent<FeatureLocalizationView>("FeatureLocalizationView");
    engine::RegisterComponent<FeatureExternalViewCreator>("FeatureExternalViewCreator");
    engine::RegisterComponent<FeatureCheatsButtonView>("FeatureCheatsButtonView");
}

} // namespace zuviva
