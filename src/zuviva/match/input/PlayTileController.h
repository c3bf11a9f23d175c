#pragma once

#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/input/IHandTileView.h"
#include "zuviva/match/input/TileHighlightController.h"
#include "zuviva/match/model/tiles/SuperTileSettings.h"

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace zuviva {

/// What a tile of the hand forwards of the pointer: taps and the steps of a drag.
class IPlayTileController : public engine::Object {
public:
    IPlayTileController(engine::Ref<ZuvivaGameController> game, std::shared_ptr<TileHighlightController> highlights)
        : _game(std::move(game)), _highlights(std::move(highlights)) {}

    virtual void OnTileClicked(std::shared_ptr<IHandTileView> view) = 0;
    virtual void OnTileDragBegin(std::shared_ptr<IHandTileView> view) = 0;
    virtual void OnTileDrag(std::shared_ptr<IHandTileView> view) = 0;
    /// Started, not awaited, by the tile's input.
    virtual engine::Task<> OnTileDragEnd(std::shared_ptr<IHandTileView> view) = 0;

protected:
    std::shared_ptr<ZuvivaGameController> Game() const { return _game.Get(); }
    TileHighlightController& Highlights() const { return *_highlights; }

private:
    engine::Ref<ZuvivaGameController> _game;
    std::shared_ptr<TileHighlightController> _highlights;
};

/// Plays an ordinary tile: at once when its place is clear, on a board tile that the user taps next, or at the
/// legal end nearest to where it is dropped.
class PlayTileController final : public IPlayTileController {
public:
    using IPlayTileController::IPlayTileController;

    void OnTileClicked(std::shared_ptr<IHandTileView> view) override;
    void OnTileDragBegin(std::shared_ptr<IHandTileView> view) override;
    void OnTileDrag(std::shared_ptr<IHandTileView> view) override;
    engine::Task<> OnTileDragEnd(std::shared_ptr<IHandTileView> view) override;

private:
    engine::Task<> PlayTileSelectedFlow(std::shared_ptr<IHandTileView> view);
};

/// Plays a joker: the user chooses the end, then the pip of its free half, and approves or cancels. A first tile
/// of a round has no end to copy, so both pips are chosen.
class PlaySuperTileController final : public IPlayTileController {
public:
    PlaySuperTileController(engine::Ref<ZuvivaGameController> game, std::shared_ptr<TileHighlightController> highlights,
                            SuperTileSettings settings)
        : IPlayTileController(std::move(game), std::move(highlights)), _settings(settings) {}

    void OnTileClicked(std::shared_ptr<IHandTileView> view) override;
    void OnTileDragBegin(std::shared_ptr<IHandTileView> view) override;
    void OnTileDrag(std::shared_ptr<IHandTileView>) override {}
    engine::Task<> OnTileDragEnd(std::shared_ptr<IHandTileView> view) override;

    /// Takes the joker off the board and back into the hand as it was dealt.
    engine::Task<> OnPipSelectionCancelled();

private:
    struct Placement {
        std::shared_ptr<IHandTileView> view;
        ZuvivaNodePtr node;
    };

    engine::Task<> PlayTileSelectedFlow(std::shared_ptr<IHandTileView> view);
    engine::Task<> MatchToBoardTileAndOpenPipSelectionView(std::shared_ptr<IHandTileView> view, ZuvivaMatch match);
    engine::Task<> ActivateMatchAndMoveToBoard(std::shared_ptr<IHandTileView> view, ZuvivaNodePtr node);
    void PlayPipsSelectionFlow(TileMatchDetails details, std::shared_ptr<IHandTileView> view,
                               std::shared_ptr<ZuvivaTree> treeBeforeTile);
    /// The pip selection's actions for a joker standing as `details.NewNode`: a pick shows on the tile, an approval
    /// lays the node that `nodeOnApproval` makes again for the picked pips, a cancellation takes the joker back.
    PipSelectionViewData JokerPipSelection(TileMatchDetails details, std::shared_ptr<IHandTileView> view, int firstPip,
                                           std::function<ZuvivaNodePtr(ZuvivaGameController&)> nodeOnApproval);
    void SetScores(IPipSelectionView& pipView, const TileMatchDetails& details, const ZuvivaTree* treeBeforeTile,
                   int firstPip, const std::string& jokerId) const;
    /// Whether `node` is the joker whose pips are being chosen: not yet laid, nor taken back.
    bool IsPlacing(const ZuvivaNodePtr& node) const;
    void OnNewPipSelected(ZuvivaNodePtr node, std::shared_ptr<IHandTileView> view, int newPip, int firstPip);
    /// The score shown for the approved pip, and where on the UI it shows.
    struct ApprovedPip {
        int score = 0;
        glm::vec3 scorePosition{0};
    };
    engine::Task<> OnSelectedPipApproved(TileMatchDetails details, ApprovedPip pip, std::shared_ptr<IHandTileView> view,
                                         std::function<ZuvivaNodePtr()> getNewNode);
    engine::Task<> TryPlayAnimationForMainPlayerSuperTile(std::shared_ptr<IHandTileView> view, bool isSpinner);
    engine::Task<> PlaySuperTileAsFirstTile(std::shared_ptr<IHandTileView> view);
    void SelectSecondPipForSuperRootTile(std::shared_ptr<IHandTileView> view, int firstPip);

    SuperTileSettings _settings;
    int _currentlySelectedHandIndex = 0;
    /// Where the joker being laid stood among the player's tiles, for a cancellation to put it back.
    std::size_t _jokerDealtPlace = 0;
    std::optional<Placement> _currentJokerData;
};

} // namespace zuviva
