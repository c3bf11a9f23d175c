#include "zuviva/screen/tiles/TileViewFactory.h"

#include "assets/skins/TileSkinsController.h"
#include "engine/scene/Node.h"
#include "zuviva/screen/tiles/HandTileView.h"

namespace zuviva {

TileViewFactory::TileViewFactory(std::shared_ptr<const TileViewSettings> settings,
                                 std::shared_ptr<TileSkinsController> skins)
    : _settings(settings ? std::move(settings) : std::make_shared<const TileViewSettings>()),
      _skins(std::move(skins)) {}

engine::Ref<GameplayTileView> TileViewFactory::GetGameplayTileView(TileViewInitializationDetails details,
                                                                   bool isHandTile,
                                                                   const engine::Ref<engine::Node>& parent) {
    auto node = engine::Node::Create("Tile " + details.Tile.UniqueIndex(), parent);
    auto view = node->AddComponent<GameplayTileView>();
    view->SetSettings(_settings);
    view->SetSkins(_skins);
    SetTileViewDetails(*view, details);
    if (isHandTile)
        view->Enable(true);
    else
        view->SetColliderEnabled(false);
    TryAddPlayCapabilities(*view, isHandTile);
    return view;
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
    play->SetController(tileView.Tile().IsJoker() ? _jokerPlay : _regularPlay);
    play->SetEnvironment(_environment);
    play->SetHandTile(std::make_shared<HandTileView>(
        engine::Ref<GameplayTileView>(std::static_pointer_cast<GameplayTileView>(tileView.shared_from_this())),
        weak_from_this().lock()));
}

void TileViewFactory::SetTileViewDetails(GameplayTileView& tileView, TileViewInitializationDetails details) const {
    if (details.EnableTollmereMark)
        details.EnableTollmereMark = IsTileTollmereMarked(details.Tile.UniqueIndex());
    tileView.Initialize(details);
}

bool TileViewFactory::IsTileTollmereMarked(std::string_view /*tileUniqueIndex*/) const {
    // TODO(tollmere): ask the board-game feature for its marked tiles.
    return false;
}

} // namespace zuviva
