/*
 * Builds tile views from a content template, or by hand when the template is not to be had, and
 * gives them the shared settings and skins. A new view is configured, shown its tile, switched on
 * or off for touch and, in the hand, given its drag and tap input. That input copies the
 * controllers and environment held at that moment, so `SetPlayControllers` has to come before the
 * hand tiles are made. Showing another tile later goes through the same mark check as the first.
 */
#include "zuviva/screen/tiles/TileViewFactory.h"

#include "assets/skins/TileSkinsController.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/InitParams.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/hand/HandTileView.h"

namespace zuviva {

const TileAssets& AppTileAssets() {
    // Checked at every call, ahead of the static, so the app's own parameters win once they exist
    // even if the shipped ones were read earlier.
    if (Bg::HasInitParams())
        return Bg::initParams().params.tileAssets;
    // A screen drawn outside the app, as the gallery and the tests draw one, reads the shipped settings once.
    static const TileAssets shipped = [] {
        // Catching inside the initializer lets the static be completed with default assets, so a
        // failed read is logged once and not tried again.
        try {
            return InitParams::LoadFromContent().tileAssets;
        } catch (const std::exception& error) {
            engine::LogError("The tile assets could not be read: {}", error.what());
            return TileAssets{};
        }
    }();
    return shipped;
}

TileViewFactory::TileViewFactory(std::shared_ptr<const TileViewSettings> settings,
                                 std::shared_ptr<TileSkinsController> skins, std::string tileTemplate)
    : _settings(settings ? std::move(settings) : std::make_shared<const TileViewSettings>()),
      _skins(std::move(skins)),
      _tileTemplate(std::move(tileTemplate)) {
    if (_tileTemplate.empty())
        _tileTemplate = AppTileAssets().GameplayTileViewTemplate;
}

engine::Ref<GameplayTileView> TileViewFactory::GetGameplayTileView(TileViewInitializationDetails details,
                                                                   bool isHandTile,
                                                                   const engine::Ref<engine::Node>& parent) {
    auto view = MakeView(parent);
    view->GetNode()->SetName("Tile " + details.Tile.UniqueIndex());
    view->SetSettings(_settings);
    view->SetSkins(_skins);
    // Settings and skins are already on the view here, since this call runs its `Initialize`.
    SetTileViewDetails(*view, details);
    if (isHandTile)
        view->Enable(true);
    else
        view->SetColliderEnabled(false);
    // Comes after the tile is set, because the controller is chosen by whether that tile is a
    // joker.
    TryAddPlayCapabilities(*view, isHandTile);
    return view;
}

glm::vec3 TileViewFactory::MeasureTileSize() const {
    // The probe has no parent and is shown no tile: its size comes from the scales of its node and
    // body. It is detached again once measured.
    const engine::Ref<GameplayTileView> probe = MakeView({});
    const glm::vec3 size = probe->RendererSize();
    probe->GetNode()->DestroyAndDetach();
    return size;
}

engine::Ref<GameplayTileView> TileViewFactory::MakeView(const engine::Ref<engine::Node>& parent) const {
    auto* app = engine::Application::Current();
    if (app && !_tileTemplate.empty() && app->Library().Has(_tileTemplate)) {
        auto node = app->Library().Instantiate(_tileTemplate, parent);
        if (auto view = node->GetComponent<GameplayTileView>())
            return view;
        // The instance is removed before the throw, so a template without a tile view leaves no
        // stray node under the parent.
        node->DestroyAndDetach();
        throw std::runtime_error("The tile template " + _tileTemplate + " has no tile view");
    }
    // Without content the tile has the same shape, and no clips to play.
    auto node = engine::Node::Create("Tile", parent);
    engine::Node::Create(GameplayTileView::BODY, node);
    // Added ahead of `TileAnimations`, which looks for the clip player as it is created.
    node->AddComponent<engine::ClipPlayer>();
    node->AddComponent<TileAnimations>();
    return node->AddComponent<GameplayTileView>();
}

void TileViewFactory::SetPlayControllers(engine::Ref<IPlayTileController> regular,
                                         engine::Ref<IPlayTileController> joker, TilePlay::Environment environment) {
    _regularPlay = std::move(regular);
    _jokerPlay = std::move(joker);
    _environment = std::move(environment);
}

void TileViewFactory::TryAddPlayCapabilities(GameplayTileView& tileView, bool isHandTile) const {
    if (!isHandTile)
        return;
    auto play = tileView.GetNode()->AddComponent<TilePlay>();
    // Chosen once, when the input is added: showing another tile on the view later does not switch
    // the controller.
    play->SetController(tileView.Tile().IsJoker() ? _jokerPlay : _regularPlay);
    play->SetEnvironment(_environment);
    // The hand tile gets the factory so that later changes of tile pass through it. If no
    // `shared_ptr` owns this factory, `lock` gives null and the hand tile initializes the view
    // directly.
    play->SetHandTile(std::make_shared<HandTileView>(
        engine::Ref<GameplayTileView>(std::static_pointer_cast<GameplayTileView>(tileView.shared_from_this())),
        weak_from_this().lock()));
}

void TileViewFactory::SetTileViewDetails(GameplayTileView& tileView, TileViewInitializationDetails details) const {
    // A mark needs both the caller's request and a yes from the mark query; with no query set, the
    // request is turned down.
    if (details.EnableMark)
        details.EnableMark = IsTileMarked(details.Tile.UniqueIndex());
    tileView.Initialize(details);
}

} // namespace zuviva
