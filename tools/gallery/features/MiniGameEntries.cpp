/*
 * Puts the mini-game on show in the gallery, one state of play per entry. Apart from the loading
 * view, an entry calls Plan to set the shared MiniGameModel to a known state, adjusts it, and then
 * calls Game, which loads the templates and binds the view to that same instance. The order
 * matters: Plan overwrites the fields that entries change, so a change made before it is lost. Two
 * entries go further once Game returns, one by opening a chest and one by raising an event on the
 * model.
 */
#include "tools/gallery/features/MiniGameEntries.h"

#include "app/GameComponents.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/app/ZuvivaAdapter.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "features/minigames/views/MiniGameView.h"

namespace zuviva::gallery {
namespace {

// Serves both as the name the bundle is opened under and as its path in the sandbox.
constexpr const char* kBundle = "minigames/minigame_1";

// Each tuple is kind, quantity and id. The entries pass -1 as the id for coins, gems and tickets,
// while the Fake good carries 40.
QuorvaleGoodsList Goods(std::initializer_list<std::tuple<GoodKind, std::int64_t, int>> goods) {
    QuorvaleGoodsList list(GoodsGeneration::Older);
    for (const auto& [kind, quantity, id] : goods)
        list.Goods.push_back(std::make_shared<QuorvaleGood>(kind, quantity, id));
    return list;
}

/// The sandbox's Ticket plan, in the state given, with its narrator texts.
MiniGameModel& Plan(std::string state) {
    // A reference to the shared instance, not a copy, so what a caller changes through the result
    // is what the view gets from Game.
    auto& m = *MiniGameModel::Instance();
    m.Plan = MiniGameModel::PlanType::Ticket;
    m.ActivePlan = 7;
    m.State = std::move(state);
    m.StagesAmount = 5;
    m.CurrentStage = 0;
    m.MaxStageReached = 0;
    m.SafeStages = {3};
    // Both balances lie above their thresholds: 3 against 1 here, and 120 against 30 below.
    m.MainCurrency = {.id = "T", .balance = 3, .entryFeeThreshold = 1};
    m.SecondaryItemCurrency = {.id = "G", .balance = 120, .entryFeeThreshold = 30};
    m.MainCurrencyMaxCapacity = 5;
    // Two costs, 0 and then 50, to go with the two revives set below.
    m.ReviveCostList = {0, 50};
    m.RevivesLeft = 2;
    m.RevivesTotal = 2;
    // FirstStage fills this list and the next for some entries; emptying them here keeps an
    // earlier plan's chests out of the others.
    m.NextStageWonGoods = QuorvaleGoodsList(GoodsGeneration::Older);
    m.NextStageOtherGoods.clear();
    m.TierGoods = QuorvaleGoodsList(GoodsGeneration::Older);
    m.JackpotGoods = Goods({{GoodKind::Coins, 5000, -1}});
    m.Assistant.clear();
    m.assistantText.clear();
    // The file is one flat object of key and text. As emplace does not overwrite, the map is
    // cleared above before the texts go in.
    const auto texts = engine::Json::Parse(SandboxFile("minigames/narrator_1.json"));
    for (const auto& [key, value] : texts.Members())
        m.assistantText.emplace(key, value.AsString());
    return m;
}

/// The mini-game over the lobby's canvas, its template from the sandbox's bundle, once the plan is set.
engine::Ref<engine::Node> Game(engine::Application& app, MiniGameModel& model) {
    // Registration comes before the first Instantiate, since the templates below carry components
    // that are looked up by type.
    RegisterGameComponents();
    Bg::M().text->Load(TextModel::languages().front());
    if (!GameAdapter::Instance())
        app.Library().Instantiate("features/minigames/zuviva_adapter");
    // Each entry runs in an app of its own, whose library takes the bundle anew.
    app.Library().AddSource(
        std::make_shared<engine::BundleSource>(engine::Bundle::Open(kBundle, SandboxFile(kBundle))));
    // The layer is the parent of the game's node, so it has to exist first.
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    auto game = app.Library().Instantiate("MiniGame", layer);
    // The view takes the shared instance itself, the object Plan returned by reference, so the
    // entry's changes are already in it.
    game->GetComponent<MiniGameView>()->SetModel(MiniGameModel::Instance());
    (void)model;
    return game;
}

/// The first stage's chests: coins to pick, tickets and the skull in the others.
void FirstStage(MiniGameModel& m) {
    // One list for the won chest and two for the others, the second of them a single Fake good.
    m.NextStageWonGoods = Goods({{GoodKind::Coins, 500, -1}});
    m.NextStageOtherGoods = {Goods({{GoodKind::Ticket, 3, -1}}), Goods({{GoodKind::Fake, 1, 40}})};
}

} // namespace

void AppendMiniGameEntries(std::vector<Entry>& entries) {
    entries.push_back({"minigame_loading", [](engine::Application& app) {
                           RegisterGameComponents();
                           auto layer = app.Library().Instantiate("gallery/popup_layer");
                           auto view = app.Library().Instantiate("features/minigames/loading", layer);
                           // The node is passed as a parameter because a coroutine keeps its
                           // parameters in its own frame, while captures would die with this
                           // temporary lambda. The entry returns without awaiting the task.
                           std::ignore = [](engine::Ref<engine::Node> loading) static -> engine::Task<> {
                               co_await engine::NextFrame();
                               // A frame has passed, so the node may be gone; Lock gives nothing
                               // then and the update is skipped.
                               if (auto live = loading.Lock())
                                   live->GetComponent<LoadingPrefab>()->UpdateProgress(0.5f);
                           }(view);
                       }});
    entries.push_back({"minigame_entry", [](engine::Application& app) {
                           auto& m = Plan("P");
                           // Set between Plan, which clears the assistant, and Game, which hands
                           // the model to the view.
                           m.Assistant = {{.sentenceId = "2", .openId = "1", .closeId = "0"}};
                           Game(app, m);
                       }});
    entries.push_back({"minigame_boxes_reveal",
                       [](engine::Application& app) {
                           auto& m = Plan("I");
                           m.CurrentStage = 1;
                           m.MaxStageReached = 1;
                           m.TierGoods = Goods({{GoodKind::Coins, 500, -1}});
                           FirstStage(m);
                           auto game = Game(app, m);
                           // The row of boxes is part of the game's node, so it can be found only
                           // after Game has built it.
                           auto row = game->GetComponentInChildren<MiniGamePrizeBoxesView>();
                           // Index 1 is the second box, counting from 0. It is selected before the
                           // opening is reported.
                           row->SelectBox(row->Boxes().at(1));
                           std::ignore = row->OnBoxOpened();
                       },
                       2.2});
    entries.push_back({"minigame_game_over", [](engine::Application& app) {
                           auto& m = Plan("D");
                           m.CurrentStage = 1;
                           m.MaxStageReached = 1;
                           m.TierGoods = Goods({{GoodKind::Coins, 500, -1}, {GoodKind::Gem, 10, -1}});
                           m.Assistant = {{.sentenceId = "6", .openId = "4", .closeId = "0"}};
                           Game(app, m);
                       }});
    entries.push_back({"minigame_claim_prompt", [](engine::Application& app) {
                           auto& m = Plan("I");
                           m.CurrentStage = 2;
                           m.MaxStageReached = 2;
                           m.TierGoods = Goods({{GoodKind::Coins, 500, -1}, {GoodKind::Gem, 10, -1}});
                           FirstStage(m);
                           Game(app, m);
                           // Raised after Game, since an event raised before the view exists would
                           // find no view to answer it.
                           MiniGameModel::Instance()->onMessagePromptOpen.Raise();
                       }});
    entries.push_back({"minigame_collect", [](engine::Application& app) {
                           auto& m = Plan("C");
                           // Stage 4 with StagesAmount at 5. The 8,500 coins below are the tier's
                           // own; the jackpot of 5,000 comes from Plan and is kept apart.
                           m.CurrentStage = 4;
                           m.MaxStageReached = 4;
                           m.TierGoods =
                               Goods({{GoodKind::Coins, 8500, -1}, {GoodKind::Gem, 30, -1}, {GoodKind::Ticket, 2, -1}});
                           m.Assistant = {{.sentenceId = "7", .openId = "4", .closeId = "0"}};
                           Game(app, m);
                       }});
}

// The screens go unused, as these entries stand on a popup layer of their own and not on the
// lobby.
FeatureGallery MiniGamesGallery() {
    return {.append = [](std::vector<Entry>& entries, const Screens&) { AppendMiniGameEntries(entries); },
            .forget = &MiniGameModel::Forget};
}

} // namespace zuviva::gallery
