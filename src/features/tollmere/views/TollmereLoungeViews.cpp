/*
 * Builds the lounge from two node trees, the lounge itself and a board world kept at the scene's
 * root, and joins them through one render texture. Init gives the controller to the lounge first,
 * which makes TollmereExternalViews create the board world, then binds that world and starts
 * RenderTextureRoutine. The routine waits until the canvas has a size, hands the texture to both
 * trees and then raises onLoungeLoadingFinish. The smaller views take the controller through
 * SetModel and react to clicks or plan changes.
 */
#include "features/tollmere/views/TollmereLoungeViews.h"

#include "comms/models/features/FeatureSkin.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "ui/assets/images/DynamicImage.h"

#include <cmath>

namespace zuviva {

Skin DynamicImagesOf(const FeatureSkin* skin) {
    Skin images;
    if (skin)
        for (const auto& [name, sprite] : skin->sprites)
            if (sprite)
                images.emplace_back(name, *sprite);
    return images;
}

namespace {

void GiveBaseFeature(const engine::Ref<engine::Node>& root, const std::shared_ptr<IBaseFeature>& host) {
    for (const auto& receiver : root->GetComponentsInChildren<IBaseFeatureReceiver>(true))
        receiver->SetBaseFeature(host);
}

/// The pixel size of the canvas at the root of the canvases above the node; none while there is no canvas.
std::optional<glm::ivec2> RootCanvasPixels(const engine::Node& node) {
    auto canvas = node.GetComponentInParent<engine::ui::Canvas>().Lock();
    if (!canvas)
        return std::nullopt;
    // Climbs from the parent of each nested canvas, because a search from the canvas's own node
    // could find the same canvas again.
    while (canvas->IsNested()) {
        auto parent = canvas->GetNode()->Parent();
        auto above = parent ? parent->GetComponentInParent<engine::ui::Canvas>().Lock() : nullptr;
        if (!above)
            break;
        canvas = above;
    }
    auto rect = canvas->GetNode()->GetComponent<engine::RectTransform>().Lock();
    if (!rect)
        return std::nullopt;
    // Size in canvas units times the scale factor gives pixels: 960 by 540 at a factor of 2 is
    // 1920 by 1080.
    const glm::vec2 pixels = rect->Size() * canvas->ScaleFactor();
    // A canvas that has not been fitted to the screen yet has no size: its pixels are known a frame later.
    if (pixels.x < 1 || pixels.y < 1)
        return std::nullopt;
    return glm::ivec2(std::max(1, static_cast<int>(std::lround(pixels.x))),
                      std::max(1, static_cast<int>(std::lround(pixels.y))));
}

} // namespace

void TollmereLounge::Describe(engine::ComponentDescription<TollmereLounge>&) {}

void TollmereLounge::Bind(const engine::Ref<engine::Node>& root, const engine::Ref<ITollmereController>& controller) {
    // The host goes out before SetModel, so a module can already use it when its model arrives.
    if (auto live = controller.Lock())
        GiveBaseFeature(root, live->baseFeature());
    for (const auto& module : root->GetComponentsInChildren<ITollmereLoungeModule>(true))
        module->SetModel(controller);
}

void TollmereLounge::Init(engine::Ref<ITollmereController> controller, std::shared_ptr<const FeatureSkin> skin) {
    _controller = controller;
    auto live = controller.Get();
    // The skin is set before Bind because SetModel may need it at once:
    // TollmereExternalBackgroundView loads its scenery there and reads the controller's skin.
    live->SetSkin(skin);
    live->SetInteractable(true);
    auto node = GetNode();
    Bind(node, controller);
    // Asked only after Bind, whose SetModel call is what creates the board world.
    auto external = node->GetComponentInChildren<ITollmereExternalView>();
    _externalView = external ? external->GetExternalView() : engine::Ref<engine::Node>();
    if (!_externalView)
        return;
    Bind(_externalView, controller);
    // The host runs the routine, so the lounge may be gone by the time it starts. The reference is
    // locked for that reason, and an empty task stands in when the lock fails.
    live->baseFeature()->StartCoroutine(
        Routine([self = engine::Ref<TollmereLounge>(std::static_pointer_cast<TollmereLounge>(SharedFromThis()))](
                    engine::CancellationToken token) -> engine::Task<> {
            if (auto lounge = self.Lock())
                return lounge->RenderTextureRoutine(std::move(token));
            // This lambda captures nothing, so its task keeps no link to the temporary lambda
            // object.
            return [] static -> engine::Task<> { co_return; }();
        }));
    const auto images = DynamicImagesOf(skin.get());
    FeatureImageUtils::PopulateDynamicImages(*node.Get(), &images);
    // The board world is no child of the lounge, so the pass above does not reach its pictures.
    FeatureImageUtils::PopulateDynamicImages(*_externalView.Get(), &images);
}

void TollmereLounge::GiveRenderTexture(const engine::Ref<engine::Node>& root,
                                       const std::shared_ptr<engine::RenderTexture>& texture) {
    if (!root)
        return;
    // The search must reach sleeping nodes, since TollmereWorldCanvasTarget wakes its node only
    // once it gets the texture.
    for (const auto& receiver : root->GetComponentsInChildren<IRenderTextureReceiver>(true))
        receiver->SetRenderTexture(texture);
}

engine::Task<> TollmereLounge::RenderTextureRoutine(engine::CancellationToken token) {
    std::optional<glm::ivec2> pixels;
    // Measures first and waits a frame only after a failure, so a canvas that already has a size
    // costs no delay. When the tries run out, the routine ends without a texture and without the
    // finish event.
    for (int tries = 0; tries < CANVAS_TRIES && !(pixels = RootCanvasPixels(*GetNode().Get())); ++tries)
        co_await engine::NextFrame(token);
    if (!pixels) {
        engine::LogError("TollmereLounge Couldn't find canvas");
        co_return;
    }
    // The board world is flat and drawn in order: its picture needs no depth.
    _renderTexture = engine::RenderTexture::Create(*pixels, engine::RenderTexture::Depth::None);
    // Both trees get the same texture: the board world draws into it and the lounge shows the
    // picture. This comes before the finish event, so its listeners can rely on the texture being
    // handed out.
    GiveRenderTexture(GetNode(), _renderTexture);
    GiveRenderTexture(_externalView, _renderTexture);
    auto controller = _controller.Get();
    controller->onLoungeLoadingFinish.Raise();
    controller->baseFeature()->PlaySound(std::string(TollmereLoungeConstants::SOUND_AMBIENT), true);
    controller->ReportEvent(QuorvaleTollmereEvents::EnterTollmere);
}

void TollmereLounge::OnDisabled() {
    if (auto controller = _controller.Lock())
        controller->baseFeature()->StopSound(std::string(TollmereLoungeConstants::SOUND_AMBIENT));
}

void TollmereExternalViews::Describe(engine::ComponentDescription<TollmereExternalViews>& description) {
    description.Required("_tollmereBoardExternalView", &TollmereExternalViews::_tollmereBoardExternalView);
}

void TollmereExternalViews::SetModel(engine::Ref<ITollmereController>) {
    // A repeated SetModel keeps the world that exists, as a second one would replace the only
    // reference to the first.
    if (_externalView)
        return;
    // At the scene's root, not under the lounge: the board world is drawn by its own canvas into the texture.
    _externalView = engine::Application::Current()->Library().Instantiate(_tollmereBoardExternalView);
}

void TollmereExternalViews::OnDestroyed() {
    // Standing outside the lounge, the world would outlive it if it were not destroyed here.
    if (auto external = _externalView.Lock())
        external->Destroy();
}

void TollmereExternalBackgroundView::Describe(
    engine::ComponentDescription<TollmereExternalBackgroundView>& description) {
    description.Field("_sky", &TollmereExternalBackgroundView::_sky);
}

void TollmereExternalBackgroundView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    if (auto live = controller.Lock())
        live->onPlanChanged.Subscribe(*this, [this] { LoadBackground(); });
    LoadBackground();
}

void TollmereExternalBackgroundView::LoadBackground() {
    // Any other kind of controller gives null here, which leads to an empty name: the old scenery
    // goes and the sky shows.
    auto controller = std::dynamic_pointer_cast<BgTollmereController>(_iTollmere.Lock());
    // A new plan comes without its progress, which names the tier: the scenery stays until that arrives.
    if (controller && !controller->progress())
        return;
    if (auto previous = _backgroundInstance.Lock())
        previous->DestroyAndDetach();
    // Cleared at once, so that ShowSkyUnlessScenery finds nothing when no new scenery is made.
    _backgroundInstance = {};
    const auto name = controller ? controller->GetBackgroundPrefab() : std::string();
    if (!name.empty()) {
        _backgroundInstance = controller->InstantiateSkinTemplate(name, GetNode());
        // The scenery's pictures are the skin's, which a plan change may bring after the lounge filled its own.
        const auto images = DynamicImagesOf(controller->skin().get());
        if (auto background = _backgroundInstance.Lock())
            FeatureImageUtils::PopulateDynamicImages(*background, &images);
    }
    ShowSkyUnlessScenery();
}

void TollmereExternalBackgroundView::ShowSkyUnlessScenery() {
    if (auto sky = _sky.Lock())
        sky->SetActive(!_backgroundInstance.Lock());
}

void TollmereExitButtonView::Describe(engine::ComponentDescription<TollmereExitButtonView>& description) {
    description.Required("_exitButton", &TollmereExitButtonView::_exitButton);
}

void TollmereExitButtonView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto button = _exitButton.Lock();
    if (!button)
        return;
    // Dropping the earlier handler first keeps a repeated SetModel from calling ExitFeature twice
    // for one click.
    button->clicked.Unsubscribe(_clicked);
    _clicked = button->clicked.Subscribe(*this, [this] {
        if (auto live = _iTollmere.Lock())
            live->ExitFeature();
    });
}

void TollmereInfoButton::Describe(engine::ComponentDescription<TollmereInfoButton>& description) {
    description.Field("_btn", &TollmereInfoButton::_btn);
}

void TollmereInfoButton::SetModel(engine::Ref<ITollmereController> controller) {
    if (!_btn)
        _btn = GetNode()->GetComponentInChildren<engine::ui::Button>();
    _iTollmere = controller;
    auto button = _btn.Lock();
    if (!button)
        return;
    button->clicked.Unsubscribe(_clicked);
    _clicked = button->clicked.Subscribe(*this, [this] {
        if (auto live = _iTollmere.Lock())
            live->OpenInfo();
    });
}

void TollmereWorldCanvasTarget::SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) {
    auto canvas = GetNode()->GetComponent<engine::ui::Canvas>().Lock();
    if (!canvas || !rt)
        return;
    // The size is read before rt is moved into the camera, as rt is empty afterwards.
    auto camera = engine::Camera::Overlay(rt->Size());
    camera.target = std::move(rt);
    canvas->SetCamera(camera);
    canvas->SetMode(engine::ui::RenderMode::Camera);
    // The world waits asleep until it draws into the texture, so that it never shows on the screen itself.
    GetNode()->SetActive(true);
}

void TollmereSoundCalls::Describe(engine::ComponentDescription<TollmereSoundCalls>& description){
// ZUVIVA_TOLLMERE_SOUND_CALLS applies the macro it is given to its pairs of name and sound. The
// same list makes the actions here and the method bodies below, so the two cannot drift apart.
#define ZUVIVA_DESCRIBE_SOUND_CALL(name, sound)                                                                        \
    description.Action("AnimationEventPlaySound_" #name, &TollmereSoundCalls::AnimationEventPlaySound_##name);
    ZUVIVA_TOLLMERE_SOUND_CALLS(ZUVIVA_DESCRIBE_SOUND_CALL)
#undef ZUVIVA_DESCRIBE_SOUND_CALL
}

#define ZUVIVA_DEFINE_SOUND_CALL(name, sound)                                                                          \
    void TollmereSoundCalls::AnimationEventPlaySound_##name() {                                                        \
        PlaySound(std::string(TollmereLoungeConstants::sound));                                                        \
    }
ZUVIVA_TOLLMERE_SOUND_CALLS(ZUVIVA_DEFINE_SOUND_CALL)
#undef ZUVIVA_DEFINE_SOUND_CALL

    void TollmereSoundCalls::PlaySound(const std::string& soundName) {
    // Without a base feature the call passes silently, so an animation event may come before one
    // is given.
    if (_baseFeature)
        _baseFeature->PlaySound(soundName, false);
}

} // namespace zuviva
