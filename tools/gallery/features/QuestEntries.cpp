/*
 * Shows the quest features in the gallery: lobby banners, the tile popup, the bar in a match and
 * the end-game panel. TileQuest or FactoryQuest makes the quest data, and UseQuest wraps it in a
 * DiceQuestController stored in the static standAlone, where the views and TilePopup find it. The
 * quest therefore has to be in place before the lobby, popup or end-game screen that reads it is
 * built. ForgetQuest takes the controller down again, so that one entry's quest does not reach the
 * next.
 */
#include "tools/gallery/features/QuestEntries.h"
#include "tools/gallery/screens/CheatPageEntries.h"

#include "assets/bundles/AssetBundleController.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Object.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/controllers/QuestMatchModel.h"
#include "features/quest/tile/TileQuestPopup.h"
#include "features/quest/views/QuestBannerStateView.h"
#include "features/quest/views/QuestEndGameView.h"
#include "features/quest/views/QuestMatchAddOn.h"
#include "tools/gallery/features/SagaQuestEntries.h"
#include "tools/gallery/match/MatchEntries.h"
#include "zuviva/screen/ZuvivaGameScreen.h"

namespace zuviva::gallery {
namespace {

// In seconds, the unit of Now and of the quest's dates.
constexpr std::int64_t Day = 24 * 60 * 60;

// Whole seconds, the milliseconds dropped. The controller gets this same function as its clock, so
// the quest's dates and the time they are compared with share one unit.
std::int64_t Now() {
    return engine::Time::UtcMilliseconds() / 1000;
}

/// A running tile quest of four stages, the first `claimable` of them completed and waiting.
std::shared_ptr<QuestModel> TileQuest(int claimable) {
    // Callers pass 0 to 2 and may then overwrite the points, index or states, so what is set here
    // is only a starting point.
    auto quest = std::make_shared<QuestModel>();
    quest->id = 7;
    quest->questType = &QuestType::Tile;
    quest->status = QuestModel::DICE_QUEST_STATUS_RUNNING;
    quest->skinId = 2;
    quest->stagesNum = 4;
    quest->startDate = Now() - Day;
    // Two days and three hours from now, counted afresh whenever an entry runs, so the quest is
    // running whatever the date.
    quest->endDate = Now() + 2 * Day + 3 * 3600;
    quest->QuestName = "Tile Factory";
    quest->boostIconPath = "quest/boost_icon.png";
    quest->boostConfigType = std::string(QuestModel::CONFIG_IN_GAME);
    quest->currentStageIndex = claimable;
    // Points are a running total over the whole quest, not per stage. With 0 claimable it is 40,
    // short of the first target of 100; with 2 it is 100 + 150 * 2 = 400, between the second
    // target of 250 and the third of 450.
    quest->currentQuestPoints = claimable == 0 ? 40 : 100 + 150 * claimable;
    // The list is optional and starts out absent; it must be created before the loop adds stages
    // to it.
    quest->questStages.emplace();
    constexpr std::int64_t Targets[] = {100, 250, 450, 700};
    // The bound matches both stagesNum and the length of Targets; a change to one needs the others
    // changed too.
    for (int i = 0; i < 4; ++i) {
        auto stage = std::make_shared<QuestStageModel>();
        stage->questId = quest->id;
        stage->stageId = 701 + i;
        stage->index = i + 1;
        // A stage starts where the one before it ends. For i = 1 that gives stageId 702, index 2
        // and the span from 100 to 250. Note that index counts from 1, while currentStageIndex
        // counts from 0.
        stage->startingDicePoints = i == 0 ? 0 : Targets[i - 1];
        stage->targetDicePoints = Targets[i];
        // Only the completed stages get a state here; the rest keep the model's default.
        if (i < claimable)
            stage->state = "C";
        quest->questStages->push_back(std::move(stage));
    }
    return quest;
}

/// The boosts of the lobby's first tables: the third bag at the two cheapest, the first at the next.
std::vector<QuestBoostConfigModel> Boosts() {
    QuestBoostConfigModel strong;
    strong.minBet = 0;
    strong.maxBet = 500;
    strong.tableList = {-1};
    strong.bagId = 3;
    // The copy keeps the table list and changes only the range and the bag. Starting at 501, right
    // after the 500 above, leaves no whole bet uncovered between the two ranges.
    QuestBoostConfigModel light = strong;
    light.minBet = 501;
    light.maxBet = 2500;
    light.bagId = 1;
    return {strong, light};
}

/// The quest's controller as the views read it, holding `quests` and `boosts`.
void UseQuest(std::vector<std::shared_ptr<QuestModel>> quests, std::vector<QuestBoostConfigModel> boosts = {},
              std::function<QuestMatchModel*()> game = {}) {
    // The boosts go into the model before the controller is made on it, and the quests follow as
    // if the server had sent them. Only then is the controller published, so a view that looks it
    // up finds it filled. The player's level is read when asked for, which lets the lobby set it
    // later; the minimum of 5 is what locks the banner at level 4.
    auto model = std::make_shared<QuestsModel>();
    model->SetBoostConfigs(std::move(boosts));
    auto controller = engine::Object::Create<DiceQuestController>(
        model, QuestHost{.now = Now,
                         .playerLevel = [] { return Bg::M().player->level(); },
                         .minLevel = [] { return 5; },
                         .game = std::move(game),
                         // The quest's boost icon, as the content server would send it.
                         .loadSprite = [](std::string) static -> engine::Task<std::optional<engine::Sprite>> {
                             // The path asked for is ignored: any request gets this one sprite,
                             // with no wait.
                             co_return engine::Service<engine::ui::Ui>().FindSprite("features/quest/boost/icon");
                         }});
    controller->OnServerResponse(std::move(quests));
    // From here the static holds the controller, and ForgetQuest is where it gets destroyed.
    DiceQuestController::standAlone = std::move(controller);
}

/// Coins, and the tile skin the last stage adds.
std::shared_ptr<IMSGoodsList> StagePrize(std::int64_t coins, bool withSkin) {
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins.emplace_back(coins, 0);
    if (withSkin)
        goods->TileSkinIds.push_back(4);
    return goods;
}

/// The sandbox's quest of four stages as the tile quest popup shows it: the first stage's prize claimed, the second
/// complete and waiting at the machine.
std::shared_ptr<QuestModel> FactoryQuest() {
    // TileQuest(2) marks the first two stages C; the first is then moved on to A, which leaves the
    // second as the one still to claim.
    auto quest = TileQuest(2);
    // One prize for each of the quest's four stages, in order; a longer quest would read past the
    // end.
    constexpr std::int64_t Prizes[] = {1'000, 2'000, 3'000, 5'000};
    for (std::size_t i = 0; i < quest->questStages->size(); ++i)
        (*quest->questStages)[i]->goods = StagePrize(Prizes[i], i == 3);
    (*quest->questStages)[0]->state = "A";
    // The quest's tables, among the lobby's, along the hall's foot.
    quest->tableList = std::vector<int>{1, 5, 9};
    // Replaces the 400 points and index 2 from TileQuest: 250 is exactly the second stage's
    // target, and index 1 is that stage counted from 0.
    quest->currentQuestPoints = 250;
    quest->currentStageIndex = 1;
    return quest;
}

// Both the bundle's name and its path in the sandbox.
constexpr const char* kLounge = "quest/tile_quest_lounge.bundle";

/// The tile quest popup over the hidden lobby, made from the sandbox's lounge bundle as the app makes it.
engine::Ref<TileQuestPopup> TilePopup(engine::Application& app) {
    // Opened from the sandbox on every call; the view template is named by the controller's own
    // constant, and the title sprite is looked up in this bundle.
    auto bundle = engine::Bundle::Open(kLounge, SandboxFile(kLounge));
    const QuestLoungeObjects objects{
        .bundle = bundle,
        .viewTemplate = std::string(DiceQuestController::TILE_QUEST_PREFAB_ASSET_NAME_IN_BUNDLE),
        .finalStageTitle = AssetBundleController::FindBundleSprite(
            *bundle, DiceQuestController::TILE_QUEST_FINAL_STAGE_COLLECT_TITLE_NAME_IN_BUNDLE)};
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    // Needs the controller that UseQuest stored, so a caller must have run UseQuest first.
    auto popup = DiceQuestController::standAlone->CreateTileQuestPopup(objects, layer);
    popup->OnPopupEnabled();
    // A fixed time of 2 days, 3 hours, 4 minutes and 5 seconds, 183,845 in all, written after the
    // popup is enabled. It does not come from the quest's end date.
    popup->UpdateTimerText(static_cast<int>(2 * Day + 3 * 3600 + 4 * 60 + 5));
    return popup;
}

} // namespace

// The lobby function is copied into the lambdas because they run after this call has returned.
void AppendQuestPopupEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int)> lobby) {
    entries.push_back({"quest_tile_popup",
                       [lobby](engine::Application& app) {
                           UseQuest({FactoryQuest()});
                           lobby(app, 6);
                           TilePopup(app);
                       },
                       1.5});
    // The second stage's card has gone into the press, which works it.
    entries.push_back({"quest_tile_popup_claim",
                       [lobby](engine::Application& app) {
                           UseQuest({FactoryQuest()});
                           lobby(app, 6);
                           auto popup = TilePopup(app);
                           // The popup goes in as a parameter, which the coroutine frame keeps;
                           // the lambda itself is gone by the time the delay ends.
                           std::ignore = [](engine::Ref<TileQuestPopup> popup) static -> engine::Task<> {
                               // Leaves the popup 1.2 seconds in its waiting state before the
                               // claim starts.
                               co_await engine::Delay(engine::Seconds(1.2));
                               try {
                                   // The 2,000 coins repeat the second stage's prize in
                                   // FactoryQuest, so the two have to be changed together.
                                   co_await popup->StartClaimStageAnimationFlow(StagePrize(2'000, false), 14'450,
                                                                                false);
                               } catch (const std::runtime_error&) {
                                   // A screen shown alone has no popup queue for the prize that comes next.
                               }
                           }(popup);
                       },
                       3.2});
}

void AppendQuestEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int)> lobby) {
    entries.push_back({"quest_banner_locked", [lobby](engine::Application& app) {
                           // No stage is completed, and level 4 is below the controller's minimum
                           // of 5.
                           UseQuest({TileQuest(0)});
                           lobby(app, 4);
                       }});
    entries.push_back({"quest_banner_active", [lobby](engine::Application& app) {
                           UseQuest({TileQuest(2)});
                           lobby(app, 6);
                       }});
    entries.push_back({"quest_banner_coming_soon", [lobby](engine::Application& app) {
                           // An empty list still makes a controller, one that holds no quest,
                           // which is how this state comes about.
                           UseQuest({});
                           lobby(app, 6);
                       }});
    // The state line, which no flow shows, in each of its states over the lobby.
    entries.push_back(
        {"quest_banner_states", [lobby](engine::Application& app) {
             UseQuest({TileQuest(1)});
             lobby(app, 6);
             auto panel = app.Library().Instantiate("features/quest/gallery/quest_states");
             using S = QuestBannerStateView::State;
             // The names double as node names in the template: Active is looked up as Box/Active,
             // so renaming a node there means changing the pair here.
             for (const auto& [name, state] :
                  {std::pair{"Active", S::Active}, {"Locked", S::Locked}, {"ComingSoon", S::ComingSoon}})
                 panel->Find(std::string("Box/") + name)->GetComponent<QuestBannerStateView>()->InitializeState(state);
         }});
    entries.push_back({"quest_boosted_tables", [lobby](engine::Application& app) {
                           // The one entry that passes boosts; the others leave the controller's
                           // list empty.
                           UseQuest({TileQuest(1)}, Boosts());
                           lobby(app, 6);
                       }});
}

void AppendQuestMatchEntries(std::vector<Entry>& entries) {
    // A boost of the third bag flies from the board to the bar, which then fills from 40% of stage 2 to 90%.
    const auto boosted = [](engine::Application& app) {
        // The add-on gets a function, not the controller, because UseQuest creates the controller
        // only later, in the callback below.
        auto banner = engine::Object::Create<QuestMatchAddOn>([] { return DiceQuestController::ForViews(); });
        auto addOns = std::make_shared<MatchAddOns>();
        // The list knows the add-on by its interface, while banner keeps the full type for the
        // calls below. Both share one object.
        addOns->Add(std::static_pointer_cast<IMatchScreenAddOn>(banner));
        const auto match = OpeningMatch(
            app,
            [banner](std::shared_ptr<GameModel>) {
                auto quest = TileQuest(1);
                // Stage 2 runs from 100 to 250, so 160 is 60 of 150 points, the 40% the bar starts
                // from.
                quest->currentQuestPoints = 160;
                banner->Match()->hasQuestSupport = true;
                // Ties the match to the quest by id, so it is taken from the quest and not written
                // out again.
                banner->Match()->currentDiceQuestId = quest->id;
                // The function holds banner by shared pointer, so the add-on and its match model
                // live at least as long as the controller keeps the function.
                UseQuest({quest}, {}, [banner] { return banner->Match(); });
            },
            addOns);
        // The unnamed second parameter is there for its lifetime only: the coroutine's frame holds
        // the add-on list until the animation is over.
        std::ignore = [](std::shared_ptr<QuestMatchAddOn> banner,
                         std::shared_ptr<MatchAddOns>) static -> engine::Task<> {
            co_await engine::Delay(engine::Seconds(0.3));
            // Stage 2 at 0.9 stands for 100 + 135 = 235 points, and 3 is the bag. The quest itself
            // stays at 160.
            co_await banner->UpdateBanner({2, 0.9f}, 3, true);
        }(banner, addOns);
    };
    entries.push_back({"quest_match_boost", boosted, 0.85});
    // Plays the same scene as the entry above, so a change to the shared lambda shows in both.
    entries.push_back({"quest_match_bar", boosted, 2.3});
}

void AppendQuestEndGameEntries(std::vector<Entry>& entries, std::function<void(engine::Application&)> endGame) {
    entries.push_back({"quest_endgame_panel",
                       [endGame](engine::Application& app) {
                           auto quest = TileQuest(1);
                           // The match began at 60% of stage 1, as set below, and ends at 160
                           // points, 40% into stage 2, so the panel has a stage boundary to cross.
                           quest->currentQuestPoints = 160;
                           auto game = std::make_shared<QuestMatchModel>();
                           game->hasQuestSupport = true;
                           game->currentDiceQuestId = quest->id;
                           game->barStateOnStartGame = std::pair{1, 0.6f};
                           // A copy of the first stage, so that the prize given to it below does
                           // not appear on the quest's own stage.
                           game->lastDiceQuestStageModel = std::make_shared<QuestStageModel>(*(*quest->questStages)[0]);
                           auto prize = std::make_shared<IMSGoodsList>();
                           prize->Coins.emplace_back(1000, 0);
                           game->lastDiceQuestStageModel->goods = prize;
                           game->boostBagId = 3;
                           game->boostBagsAmount = 2;
                           // The lambda shares ownership of the match model; the raw pointer it
                           // returns stays valid while the controller keeps the function.
                           UseQuest({quest}, {}, [game] { return game.get(); });
                           endGame(app);
                       },
                       6.0});
}

void ForgetQuest() {
    // The static is emptied before Destroy runs, so nothing can pick up the controller while it is
    // being taken down, and a second call finds null and does nothing.
    if (auto controller = std::exchange(DiceQuestController::standAlone, nullptr))
        controller->Destroy();
}

FeatureGallery QuestGallery() {
    return {.append =
                [](std::vector<Entry>& entries, const Screens& screens) {
                    // The groups are added in this order. The match entries take no screen, as
                    // they open a match of their own.
                    AppendQuestEntries(entries, screens.lobby);
                    AppendQuestPopupEntries(entries, screens.lobby);
                    AppendQuestMatchEntries(entries);
                    AppendQuestEndGameEntries(entries, screens.endGame);
                    AppendSagaQuestEntries(entries, screens.lobby);
                    // The test build's quest page over the lobby.
                    entries.push_back({"debug_quest", [lobby = screens.lobby](engine::Application& app) {
                                           // No quest is set up here; the lobby comes first so
                                           // that the page opens over it.
                                           lobby(app, 12);
                                           DebugPage(app, "Quest");
                                       }});
                },
            .forget = &ForgetQuest,
            .resultsPanel = &ShowEndGameQuestPanel};
}

} // namespace zuviva::gallery
