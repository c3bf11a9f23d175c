/*
 * Stages the bare board, without the match screen around it. An entry builds a Table with
 * MakeTable, which sets up the camera, the view and its drawer, then makes a ZuvivaTree, either
 * through Line or parsed from text, and hands a temporary visual copy of it to the view. Show also
 * lights the places where one handled tile fits. Each entry has its own table and tree, so nothing
 * carries over between them.
 */
#include "tools/gallery/match/BoardEntries.h"

#include "app/GameComponents.h"
#include "assets/skins/TileSkinsController.h"
#include "core/config/InitParams.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/hand/PipSelectionView.h"

#include <glm/gtc/quaternion.hpp>

namespace zuviva::gallery {

// Only the new ends are named, since the other half of a tile must repeat the pip already open.
// From a 6|6 at HEAD, {4} finds 6 open and lays 4|6; a pip equal to the open one lays a double. An
// empty list gives `from` back unchanged.
ZuvivaNodePtr Line(ZuvivaTree& board, ZuvivaNodePtr from, TileSide side, std::initializer_list<int> pips) {
    const SpinnersSettings spinners{.HasSpinners = true, .MaximumAllowed = 1};
    for (const int pip : pips) {
        const int open = from->GetPip(side);
        const ZuvivaTile tile(std::min(open, pip), std::max(open, pip));
        const ZuvivaNodePtr next = Rules::MakeNodeForMatch(tile, {from, side}, board, spinners);
        // The child hangs on the parent's open side, so `side` may change only after this call.
        from->AddChild(next, side);
        from = next;
        // Past the first tile a line only goes on at its far end.
        side = next->GetFreeSides() == TileSide::HEAD ? TileSide::HEAD : TileSide::TAIL;
    }
    return from;
}

namespace {

struct Table {
    engine::Ref<BoardView> view;
    std::shared_ptr<TileSkinsController> skins;
};

/// `lowering` moves the board down the screen, in board units, to leave room above it.
Table MakeTable(engine::Application& app, float lowering = 0) {
    auto model = std::make_shared<TileSkinsModel>();
    auto skins = engine::Object::Create<TileSkinsController>(
        model,
        TileSkinsController::Materials{
            .defaultMaterial = TileSkinsController::LoadDefaultTileSkin(),
            .superTileMaterial = TileSkinsController::LoadSuperTileMaterial(AppTileAssets().SuperTileMaterial)},
        TileSkinsController::SkinLoader{});
    model->SetTileSkinMaterial(TileSkinsController::LoadDefaultTileSkin());

    auto cameraNode = engine::Node::Create("BoardCamera");
    auto camera = cameraNode->AddComponent<BoardCamera>();
    engine::Camera lens;
    lens.projection = engine::Projection::Perspective;
    lens.fieldOfView = 24;
    lens.nearPlane = 1;
    lens.farPlane = 200;
    // A slight tilt shows the tiles' thickness below their faces.
    lens.position = {0, -7.4F + lowering, 38};
    // 38 * tan(11°) is about 7.4, so with no lowering the tilted axis meets the table near its
    // origin. A lowering of 2.2 puts the camera at y = -5.2; the axis lands 2.2 higher and the
    // board sinks in the picture.
    lens.rotation = glm::angleAxis(glm::radians(11.0F), glm::vec3(1, 0, 0));
    camera->Initialize(lens, {0, 0, 0});

    auto boardNode = engine::Node::Create("Board");
    auto view = boardNode->AddComponent<BoardView>();
    view->SetCamera(camera);
    view->SetFactory(std::make_shared<TileViewFactory>(nullptr, skins));
    const glm::ivec2 size = app.GetWindow().Size();
    // The cast keeps the fraction: a height of 1080 gives 1.5, where whole-number division would
    // give 1. Height alone sets the scale, so a wider window lengthens the felt but keeps its
    // margins.
    const float scale = static_cast<float>(size.y) / 720;
    // Where the HUD of the match screen stands: the panels in the corners, the hand and the opponent's row.
    // The felt's opening inside the wooden frame.
    const engine::Rect felt{30 * scale, 26 * scale, size.x - 60 * scale, size.y - 52 * scale};
    view->SetScreen(size, felt,
                    {{0, 0, 320 * scale, 150 * scale},
                     {size.x / 2.0F - 300 * scale, 0, 600 * scale, 190 * scale},
                     {size.x - 300 * scale, size.y - 150 * scale, 300 * scale, 150 * scale},
                     {size.x / 2.0F - 200 * scale, size.y - 110 * scale, 400 * scale, 110 * scale}});
    // The lambda holds its own copy of the handle, as it runs after the entry's local Table is
    // gone, and it draws nothing if the handle is empty.
    app.AddDrawer(100, [view](engine::Renderer& renderer, glm::ivec2 target) {
        if (view)
            view->Draw(renderer, target);
    });
    return {view, skins};
}

// The tiles come from a temporary tree, while the matches are asked of the real one. The first
// match alone is marked primary and score-giving, as a fixed look and not a computed score.
void Show(Table& table, const ZuvivaTree& board, const ZuvivaTile& handled) {
    const ZuvivaTree visual = board.CreateTempVisualTreeForCurrentMove();
    std::ignore = table.view->CreateAndPlaceBoardTilesFromTreeRoot(visual.RootNode());
    auto highlights = std::make_shared<std::vector<MatchHighlight>>();
    bool first = true;
    for (const ZuvivaMatch& match : board.GetAllPossibleMatches(handled)) {
        highlights->push_back({.Match = match, .IsPrimary = first, .IsScoreGiving = first});
        first = false;
    }
    table.view->ShowPossibleMatches(std::move(highlights));
}

} // namespace

void BoardJokerChoice(engine::Application& app) {
    RegisterGameComponents();
    Table table = MakeTable(app, 2.2F);
    ZuvivaTree board(Rules::MakeRootNode(ZuvivaTile(3, 4), ZuvivaGameVariant::AllFives));
    Line(board, board.RootNode(), TileSide::TAIL, {1, 6});
    Line(board, board.RootNode(), TileSide::HEAD, {5});
    // The joker lies on the 6 with its open half still to choose.
    const ZuvivaNodePtr six = board.FindNode(ZuvivaTile(1, 6).UniqueIndex());
    const ZuvivaMatch onSix{six, six->GetFreeSides()};
    const ZuvivaNodePtr joker =
        Rules::MakeNodeForMatch(Rules::GetFirstPipForSuperByMatch(onSix, "J1"), onSix, board, {});
    six->AddChild(joker, onSix.Type);
    // Show is called for its tile layout; the highlights it sets for 6|6 are replaced by a null
    // list right after.
    Show(table, board, ZuvivaTile(6, 6));
    table.view->ShowPossibleMatches(nullptr);

    auto picker = app.Library().Instantiate("zuviva/screen/pip_selection")->GetComponent<PipSelectionView>();
    picker->Initialize({}, {}, {}, true, true);
    // Indexed by pip, so it needs an entry for each value up to HIGHEST_PIP. The numbers are fixed
    // samples, not worked out from the board.
    const std::array<std::pair<int, bool>, 7> scores{
        {{10, true}, {0, false}, {0, false}, {15, true}, {0, false}, {5, true}, {0, false}}};
    for (int pip = 0; pip <= HIGHEST_PIP; ++pip)
        picker->SetScoreForPip(pip, scores.at(pip).first, scores.at(pip).second);
    picker->TryEnableScoreIndicatorView();
    picker->PlayInAnimationAndEnableView();
}

void BoardOpening(engine::Application& app) {
    Table table = MakeTable(app);
    ZuvivaTree board(Rules::MakeRootNode(ZuvivaTile(6, 6), ZuvivaGameVariant::AllFives));
    Show(table, board, ZuvivaTile(2, 6));
}

void BoardCrowded(engine::Application& app) {
    Table table = MakeTable(app);
    ZuvivaTree board(Rules::MakeRootNode(ZuvivaTile(5, 5), ZuvivaGameVariant::AllFives));
    const ZuvivaNodePtr root = board.RootNode();
    // HEAD and TAIL are each used twice, as the double shows a 5 on either. The arms end on 4, 3,
    // 4 and 0, so 1|4 fits two of them.
    Line(board, root, TileSide::TAIL, {3, 1, 6, 6, 2, 4});
    Line(board, root, TileSide::HEAD, {0, 2, 3, 3});
    Line(board, root, TileSide::HEAD, {6, 4});
    Line(board, root, TileSide::TAIL, {4, 0});
    Show(table, board, ZuvivaTile(1, 4));
}

namespace {

void ShowBoardText(engine::Application& app, std::string_view text) {
    Table table = MakeTable(app);
    const ZuvivaTree board = ZuvivaTree::StringToTree(text);
    std::ignore =
        table.view->CreateAndPlaceBoardTilesFromTreeRoot(board.CreateTempVisualTreeForCurrentMove().RootNode());
}

} // namespace

void BoardVeryLong(engine::Application& app) {
    ShowBoardText(app, "15L(1FL(11FL(14L(25FL(24L(18FL(19L(10L(0L(3FL(23FL(27L(22L(2L(7FL(9L(6L(21FL(26L(20L(16L(4F))))"
                       "))))))))))))))))))R(17FR(5R(8R(13R(12F)))))");
}

void BoardJokerDoubles(engine::Application& app) {
    ShowBoardText(app, "19L(25FL(23L(3L(6FL(9L(18FL(20L(20J1L(16L(2L(11FL(10L(0L(1FL(4FL(5))))))))))))))))R(20J2R(17FR("
                       "8R(7FR(22R(27R(24FR(13R(14R(12F))))))))))");
}

} // namespace zuviva::gallery
