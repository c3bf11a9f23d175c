#include "tools/gallery/features/TollmereEntries.h"

#include "app/GameComponents.h"
#include "comms/codec/BgMessages.h"
#include "comms/models/features/FeatureSkin.h"
#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/Files.h"
#include "features/tollmere/InstallTollmere.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "lobby/footer/LobbyBanner.h"
#include "tools/gallery/features/TollmereLoungeEntries.h"
#include "tools/gallery/match/MatchEntries.h"
#include "ui/assets/images/DynamicImage.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <functional>
#include <set>

#include <fmt/format.h>

namespace zuviva::gallery {
namespace {

using Bar = InGameMetaFeatureProgressBar;

engine::Ref<engine::Node> Room(engine::Application& app) {
    RegisterGameComponents();
    return app.Library().Instantiate("gallery/room_backdrop");
}

/// The match's bar over the room with this many points of the stage's twenty.
void BarAt(engine::Application& app, int points, bool animated) {
    auto room = Room(app);
    auto bar = app.Library().Instantiate("features/tollmere/in_game_bar", room);
    if (auto rect = bar->GetComponent<engine::RectTransform>().Lock())
        rect->SetAnchoredPosition({-540, 0});
    auto view = bar->GetComponent<TollmereInGameProgressBarView>();
    view->UpdateView({.AwardedRolls = 0,
                      .ItemValue = 5,
                      .FillProgressBarDetails = Bar::FillProgressBarDetails{std::make_shared<Bar::ProgressBarData>(
                          Bar::ProgressBarData{animated ? 4 : points, 20})}},
                     false);
    if (animated)
        view->UpdateView({.AwardedRolls = 1,
                          .ItemValue = 5,
                          .FillProgressBarDetails =
                              Bar::FillProgressBarWithAnimationDetails{
                                  {std::make_shared<Bar::ProgressBarData>(Bar::ProgressBarData{points, 20})}}},
                         true);
}

void TableIcons(engine::Application& app) {
    auto room = Room(app);
    for (const auto& [factor, x] : {std::pair{1.5f, -120.0f}, std::pair{2.0f, 120.0f}}) {
        auto icon = app.Library().Instantiate("features/tollmere/table_icon", room);
        icon->GetComponent<TollmereIconTableView>()->Initialize(factor);
        icon->SetLocalScale(glm::vec3(2));
        if (auto rect = icon->GetComponent<engine::RectTransform>().Lock())
            rect->SetAnchoredPosition({x, 0});
    }
}

/// The sandbox's board: go at 0, a banana at 4, the boss at 7, gems at 9, a teleport at 11, the double prize at 14,
/// a pack at 16, the wheel at 18, prison at 21, an empty tile at 25, and coins, rolls and surprise packs between.
std::string Board() {
    std::string tiles;
    for (int i = 0; i < BaseTollmereController::BOARD_TILES; ++i) {
        const char* tile = i == 0       ? "{{BF,1,57}}"
                           : i == 4     ? "{{BF,1,51}}"
                           : i == 7     ? "{{BF,1,50}}"
                           : i == 9     ? "{{G,5,-1}}"
                           : i == 11    ? "{{BF,1,52}}"
                           : i == 14    ? "{{BF,1,54}}"
                           : i == 16    ? "{{K,1,4,3,0,1,0,0,0,0}}"
                           : i == 18    ? "{{BF,1,56}}"
                           : i == 21    ? "{{BF,1,55}}"
                           : i == 25    ? "{{BF,1,59}}"
                           : i % 5 == 3 ? "{{K,1,3,0,0,1,0,0,0,0}}"
                           : i % 3 == 0 ? "{{MR,1,-1}}"
                                        : "{{C,400,-1}}";
        tiles += (i ? "," : "") + std::string(tile);
    }
    return "{" + tiles + "}";
}

MMessage Message(const std::string& text) {
    auto message = BgMessages::FromString(text);
    if (!message)
        throw std::runtime_error("not a message: " + text);
    return *message;
}

/// The lounge of a plan at its first tier, dressed in the sandbox's lounge bundle, with the piece on `tile`.
std::shared_ptr<BgTollmereController> Lounge(engine::Application& app, int tile) {
    RegisterGameComponents();
    auto controller = LoungeController();
    controller->UpdatePlan(
        TollmereParser::ParsePlanCommand(Message("Q1{0,1,0,2000000000,5,{{tollmere/lounge_1},{}},{}}")));
    controller->UpdateProgress(BoardProgress(tile));
    ShowLoungePopup(app, controller);
    return controller;
}

/// Plays the roll once the board world is awake, as it is once the lounge has its texture.
engine::Task<> RollWhenAwake(std::shared_ptr<BgTollmereController> controller, std::string roll,
                             engine::CancellationToken token) {
    for (int frame = 0; frame < 300; ++frame) {
        auto world = controller->GetExternalView().Lock();
        if (world && world->ActiveInHierarchy())
            break;
        co_await engine::NextFrame(token);
    }
    co_await engine::NextFrame(token);
    controller->OnRollDiceMessageReceived(TollmereParser::ParseTollmereRollDiceCommand(Message(roll)));
}

void PlayWhenAwake(const std::shared_ptr<BgTollmereController>& controller, std::string roll) {
    controller->baseFeature()->StartCoroutine(Routine([controller, roll](engine::CancellationToken token) {
        return RollWhenAwake(controller, roll, std::move(token));
    }));
}

/// A roll of four from the tile before the go tile: the piece is walking over the go tile when the picture is taken.
void LoungeMidWalk(engine::Application& app) {
    // A roll of four from the tile before the go tile.
    PlayWhenAwake(Lounge(app, 25), "Q5{0,4,20000,6,{{C,400,-1}},1,1,1,0,10,0,3,0}");
}

/// A six from tile 12 lands on the wheel, which is spinning to the slice of 1,500 coins when the picture is taken.
void LoungeWheel(engine::Application& app) {
    auto controller = Lounge(app, 12);
    namespace G = QuorvaleTestGoodsExtensions;
    const std::vector<QuorvaleTestGoods> prizes{G::Coins(500), G::Gems(3), G::Coins(1500), G::Gems(5)};
    auto& slices = controller->activePlan()->progress->spinGoods;
    for (std::size_t slice = 0; slice < 12; ++slice)
        slices.push_back(std::make_shared<QuorvaleGoodsList>(
            QuorvaleTestGoodsUtils::CreateGoodsFromTestGoodsList({prizes[slice % prizes.size()]})));
    PlayWhenAwake(controller, "Q5{0,6,20000,6,{{C,1500,-1}},1,18,18,0,10,0,3,6}");
}

/// The opening hand at a table of the board game, the `marked` tiles carrying the game's mark.
void TileMarks(engine::Application& app, const std::set<std::string>& marked) {
    const auto match = OpeningMatch(app, [](std::shared_ptr<GameModel>) {});
    auto hand = match.screen->GetNode()->GetComponentInChildren<PlayerHandView>(true);
    if (!hand)
        return;
    for (const auto& [index, view] : hand->Tiles())
        if (marked.contains(index))
            if (auto tile = view.Lock())
                tile->SwitchMark(true);
}

/// A new player's first match at a table of the board game: the welcome tip over the opening hand, whose first four
/// tiles carry the game's mark.
void FirstMatchTip(engine::Application& app) {
    TileMarks(app, {"13", "3", "26", "1"});
    app.Library().Instantiate("lobby/ingame/tutorial_1");
}

/// The match's bar on the HUD beside a line that runs long to the right and turns: the board keeps clear of it.
void BarBesideTheBoard(engine::Application& app) {
    LongLineMatch(app, [&app](ZuvivaGameScreen& screen) {
        auto bar = app.Library().Instantiate("features/tollmere/in_game_bar", screen.FeatureLayer());
        bar->GetComponent<TollmereInGameProgressBarView>()->UpdateView(
            {.AwardedRolls = 1,
             .ItemValue = 5,
             .FillProgressBarDetails =
                 Bar::FillProgressBarDetails{std::make_shared<Bar::ProgressBarData>(Bar::ProgressBarData{12, 20})}},
            false);
        screen.OnFeatureLayerChanged();
    });
}

/// The lounge's "How to play", from the lounge bundle, over the lounge.
void LoungeInfo(engine::Application& app) {
    auto controller = Lounge(app, 3);
    auto layer = app.Library().Instantiate("gallery/main_layer");
    auto skin = controller->skin();
    auto info = controller->InstantiateSkinTemplate(skin->Template("TollmereInfo"), layer);
    const auto images = DynamicImagesOf(skin.get());
    ImageUtils::PopulateDynamicImages(*info.Get(), &images);
}

/// The board game's banner in the lobby's footer, as a player with a running plan and five rolls sees it.
void AppendTollmereLobbyEntries(std::vector<Entry>& entries,
                                const std::function<void(engine::Application&, int)>& lobby) {
    entries.push_back({"lobby_board_game_banner", [lobby](engine::Application& app) {
                           lobby(app, 12);
                           if (auto footer = engine::Scene::FindComponent<LobbyFooterView>(true))
                               footer->InitializeBanner(BOARD_GAME_FOOTER_SLOT, true,
                                                        {.BannerImage = std::string(BOARD_GAME_BANNER_IMAGE),
                                                         .IndicatorNumber = 5,
                                                         .TextData = {.Text = std::string(BOARD_GAME_BANNER_TEXT)}});
                       }});
}

} // namespace

engine::Ref<engine::Node> ShowLoungePopup(engine::Application& app,
                                          const std::shared_ptr<BgTollmereController>& controller) {
    const auto path =
        engine::Service<engine::ContentFolder>().Path().parent_path() / "sandbox-content/tollmere/lounge_1";
    auto zip = engine::ReadFile(path);
    auto skin = controller->UseSkinBundle(zip ? engine::Bundle::Open("tollmere/lounge_1", *zip) : nullptr);
    auto layer = app.Library().Instantiate("gallery/main_layer");
    auto popup = app.Library().Instantiate("features/tollmere/tollmere_popup", layer);
    // The controller finds the lounge's modules under the popup that it shows.
    controller->AdoptPopup(popup);
    popup->GetComponent<TollmerePopup>()->lounge()->Init(engine::Ref<ITollmereController>(controller), skin);
    return popup;
}

std::shared_ptr<BgTollmereController> LoungeController() {
    static std::shared_ptr<BgTollmereController> controller;
    if (controller)
        controller->Destroy();
    // The gallery plays no sound.
    AppHostServices services = AppHostServices::FromApp();
    services.playClip = [](std::shared_ptr<const engine::AudioClip>, bool) {};
    // Nor has it balances for the tiles' prizes.
    services.addToBalance = [](std::int64_t) {};
    services.updateGoods = [](std::shared_ptr<IMSGoodsList>) {};
    controller = engine::Object::Create<BgTollmereController>(
        BgTollmereController::Hooks{.send = {}, .hostServices = std::move(services)});
    return controller;
}

std::shared_ptr<TollmereProgressModel> BoardProgress(int tile) {
    return TollmereParser::ParseProgressCommand(Message(fmt::format(
        "Q4{{0,I,I,6,7,{},1,{{{{C,5000,-1}}}},{{{{C,1000,-1}}}},3,1,0,10,0,4,3,2,{{}},20,{},0}}", tile, Board())));
}

void AppendTollmereEntries(std::vector<Entry>& entries) {
    entries.push_back({"tollmere_lounge", [](engine::Application& app) { Lounge(app, 3); }, 1.0});
    entries.push_back({"tollmere_lounge_walk", LoungeMidWalk, 1.9});
    entries.push_back({"tollmere_wheel_spinning", LoungeWheel, 6.5});
    entries.push_back({"tollmere_bar_empty", [](engine::Application& app) { BarAt(app, 0, false); }, 0.6});
    entries.push_back({"tollmere_bar_filling", [](engine::Application& app) { BarAt(app, 13, true); }, 0.3});
    entries.push_back({"tollmere_bar_full", [](engine::Application& app) { BarAt(app, 20, false); }, 0.6});
    entries.push_back({"tollmere_table_icons", TableIcons, 0.5});
    entries.push_back({"tollmere_tile_marks", [](engine::Application& app) { TileMarks(app, {"13", "26"}); }, 1.0});
    entries.push_back({"tollmere_first_match_tip", FirstMatchTip, 1.5});
    entries.push_back({"tollmere_bar_beside_board", BarBesideTheBoard, 1.5});
    entries.push_back({"tollmere_info", LoungeInfo, 1.0});
}

FeatureGallery TollmereGallery() {
    return {.append = [](std::vector<Entry>& entries, const Screens& screens) {
        AppendTollmereEntries(entries);
        AppendTollmereLoungeEntries(entries);
        AppendTollmereLobbyEntries(entries, screens.lobby);
    }};
}

} // namespace zuviva::gallery
