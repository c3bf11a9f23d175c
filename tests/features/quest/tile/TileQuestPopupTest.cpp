/*
 * Opens the tile quest popup from a real bundle and checks which stage it stands on, where its
 * stage cards sit and which buttons answer. `Use` builds a controller around a made-up quest, and
 * `Open` shows the popup through the popup manager and gives it time to settle. No server takes
 * part: the controller's send function merely counts messages, and the tests hand in grants,
 * refusals and new quest data by calling the controller. `Use` has to come before `Open`, and a
 * test that calls `Use` more than once destroys the previous controller first.
 */
#include "features/quest/tile/TileQuestPopup.h"

#include "app/GameComponents.h"
#include "assets/bundles/AssetBundleController.h"
#include "core/app/Bg.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/assets/Bundle.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/tile/TileQuestMachine.h"
#include "tests/engine/assets/ZipBytes.h"
#include "tests/ui/popups/PopupFixture.h"

#include <filesystem>

namespace zuviva {
namespace {

/// The sandbox's quest of four stages; the stages before `claimed` are paid, and the player holds `points`.
std::shared_ptr<QuestModel> Quest(int claimed, std::int64_t points, bool lastStageHasGoods = true) {
    auto quest = std::make_shared<QuestModel>();
    quest->id = 7;
    quest->questType = &QuestType::Tile;
    quest->status = QuestModel::DICE_QUEST_STATUS_RUNNING;
    quest->stagesNum = 4;
    quest->currentQuestPoints = points;
    quest->questStages.emplace();
    // Targets are running totals over the whole quest, so each stage starts at the target of the
    // one before: stage 3 runs from 250 to 450.
    constexpr std::int64_t Targets[] = {100, 250, 450, 700};
    for (int i = 0; i < 4; ++i) {
        auto stage = std::make_shared<QuestStageModel>();
        stage->questId = quest->id;
        stage->stageId = 701 + i;
        stage->index = i + 1;
        stage->startingDicePoints = i == 0 ? 0 : Targets[i - 1];
        stage->targetDicePoints = Targets[i];
        // Being claimed wins over having enough points. `Quest(1, 250)` gives stage 1 the state
        // "A" and stage 2 "C", as 250 reaches its target exactly, while stages 3 and 4 keep the
        // model's default state.
        if (i < claimed)
            stage->state = "A";
        else if (points >= Targets[i])
            stage->state = "C";
        // `lastStageHasGoods` matters for the fourth stage alone. Without it that stage's `goods`
        // stays null, and with it the tile skin id that the quest's final prize carries.
        if (i < 3 || lastStageHasGoods) {
            stage->goods = std::make_shared<IMSGoodsList>();
            stage->goods->Coins.emplace_back(1000 * (i + 1), 0);
            if (i == 3)
                stage->goods->TileSkinIds.push_back(4);
        }
        quest->questStages->push_back(std::move(stage));
    }
    return quest;
}

/// The tile quest popup as the app makes it from the sandbox's lounge bundle, on the popup queue's layers.
class TileQuestPopupTest : public testing::PopupTest {
protected:
    void SetUp() override {
        Bg::Destroy();
        testing::PopupTest::SetUp();
        RegisterGameComponents();
        // The bundle is looked up beside the test executable, so the directory the tests are
        // started from makes no difference.
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content" /
                          "quest/tile_quest_lounge.bundle";
        const auto bytes = engine::ReadFile(path);
        // A missing bundle ends `SetUp` here, before the empty result is dereferenced. `TearDown`
        // still runs then, with no controller made, which is why it checks for null.
        ASSERT_TRUE(bytes) << path;
        lounge.bundle = engine::Bundle::Open("lounge", *bytes);
        lounge.viewTemplate = "Popup_FactoryQuest";
    }
    void TearDown() override {
        if (controller)
            controller->DestroyImmediately();
        // `standAlone` is static and outlives the fixture, so the next test would otherwise begin
        // with this test's controller.
        DiceQuestController::standAlone = nullptr;
        testing::PopupTest::TearDown();
        Bg::Destroy();
    }

    // Replaces the controller without destroying the old one. The send function reports success
    // and does nothing more, so a claim stays waiting until the test answers it or its time runs
    // out. It captures the fixture, which therefore has to outlive any sending.
    void Use(std::shared_ptr<QuestModel> quest) {
        controller = engine::Object::Create<DiceQuestController>(std::make_shared<QuestsModel>(),
                                                                 QuestHost{.send = [this](const MMessage&) {
                                                                     ++sent;
                                                                     return true;
                                                                 }});
        controller->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{std::move(quest)});
        DiceQuestController::standAlone = controller;
    }
    // Returns 1.5 seconds after showing the popup, so the tests look at it after its opening and
    // not in the middle of it.
    engine::Ref<TileQuestPopup> Open() {
        auto popup = controller->CreateTileQuestPopup(lounge, popupsLayer);
        manager->ShowPopup(engine::Ref<engine::Component>(popup), true, true, false);
        journey->Wait(engine::Seconds(1.5));
        return popup;
    }
    // Names the place of a stage's card by its two nearest ancestors, such as "Claimed/S0", or
    // gives "none" when no card has that number. The search covers the whole scene, so cards left
    // by an earlier popup could be found instead.
    static std::string ParentOf(int stageNumber) {
        for (const auto& card : engine::Scene::FindComponents<TileQuestStageView>())
            if (card && card->StageNumber() == stageNumber)
                return card->GetNode()->Parent()->Parent()->Name() + "/" + card->GetNode()->Parent()->Name();
        return "none";
    }
    static bool Interactable(const engine::Ref<TileQuestPopup>& popup, std::string_view name) {
        return popup->GetNode()->FindDescendant(name)->GetComponent<engine::ui::Button>()->Interactable();
    }
    static std::string Text(const engine::Ref<TileQuestPopup>& popup, std::string_view name) {
        return std::string(popup->GetNode()->FindDescendant(name)->GetComponent<engine::ui::Text>()->Value());
    }

    QuestLoungeObjects lounge;
    std::shared_ptr<DiceQuestController> controller;
    // Messages the controller has sent since the test last set this to zero.
    int sent = 0;
};

TEST_F(TileQuestPopupTest, OpensAtTheFirstUnclaimedStageWithItsBarDotsAndCaption) {
    struct Case {
        std::int64_t points;
        const char* percent;
        bool collect;
    };
    // Stage 2 runs from 100 to 250 points: 248 is 98.7%, which reads "98%" and leaves collect off.
    for (const auto& [points, percent, collect] : {Case{248, "98%", false}, Case{250, "100%", true}}) {
        Use(Quest(1, points));
        const auto popup = Open();
        EXPECT_EQ(popup->CurrentStage()->StageNumber, 2);
        EXPECT_EQ(Text(popup, "Percent"), percent);
        EXPECT_EQ(Text(popup, "Label"), "CLAIM");
        EXPECT_EQ(popup->MachineUI()->Button()->IsInteractable(), collect) << points;
        // One dot per stage in order: green for the claimed stage, yellow for the current one,
        // empty for those ahead.
        std::vector<std::string> dots;
        for (const auto& dot : popup->GetNode()->FindDescendant("Dots")->Children())
            dots.push_back(dot->GetComponent<engine::ui::Image>()->SpriteName());
        EXPECT_EQ(dots, (std::vector<std::string>{"features/quest/tile/dot/green", "features/quest/tile/dot/yellow",
                                                  "features/quest/tile/dot/empty", "features/quest/tile/dot/empty"}));
        // The claimed card waits beside the press on the left, the next two on the right, the next one nearest.
        EXPECT_EQ(ParentOf(1), "Claimed/S0");
        EXPECT_EQ(ParentOf(2), "Unclaimed/S3");
        EXPECT_EQ(ParentOf(3), "Unclaimed/S2");
        EXPECT_EQ(ParentOf(4), "none") << "the last stage is the final prize";
        // The popup goes and two frames run before the next round, because `ParentOf` would also
        // see this round's cards.
        popup->ClosePopupImmediately();
        journey->RunFrames(2);
        controller->Destroy();
    }
}

TEST_F(TileQuestPopupTest, AClaimMovesTheCardThroughThePressToTheClaimedSide) {
    // With 700 points and one stage paid, stages 2 to 4 can all be claimed, and the popup opens at
    // stage 2.
    Use(Quest(1, 700));
    const auto popup = Open();
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins.emplace_back(2000, 0);
    // Starts the animation directly, without a collect click, so no message and no answer are
    // involved. The flow shows the prize popup and goes on once that is closed, so the test has to
    // close it for `claim` to finish.
    auto claim = popup->StartClaimStageAnimationFlow(goods, 9000, false);
    journey->WaitUntil(
        [] { return static_cast<bool>(BgPopupManager::Current()->TryGetActivePopup<PurchaseSuccessfulPopup>()); },
        "the prize popup", engine::Seconds(10));
    EXPECT_TRUE(popup->IsInputLocked());
    EXPECT_FALSE(Interactable(popup, "Close"));
    EXPECT_FALSE(popup->GetNode()->FindDescendant("Close")->ActiveSelf()) << "out of the prize balance's way";
    BgPopupManager::Current()->TryGetActivePopup<PurchaseSuccessfulPopup>()->ClosePopup();
    journey->WaitUntil([&claim] { return claim.IsDone(); }, "the end of the claim", engine::Seconds(10));
    EXPECT_FALSE(claim.IsFailed());
    // Every card has moved one place: 2 went from Unclaimed/S3 to Claimed/S0, which pushed 1 on to
    // S1, and 3 came up from Unclaimed/S2 to S3.
    EXPECT_EQ(ParentOf(2), "Claimed/S0");
    EXPECT_EQ(ParentOf(1), "Claimed/S1");
    EXPECT_EQ(ParentOf(3), "Unclaimed/S3");
    EXPECT_FALSE(popup->IsInputLocked());
    EXPECT_TRUE(Interactable(popup, "Close"));
    EXPECT_TRUE(popup->GetNode()->FindDescendant("Close")->ActiveSelf());
}

TEST_F(TileQuestPopupTest, AFailingClaimStepGivesThePopupBackItsInputAndButtons) {
    Use(Quest(0, 700));
    const auto popup = Open();
    // A failing step: the prize popup cannot be made without its layers.
    manager->DestroyImmediately();
    // The error ends up in the returned task, so the test waits for the task to be done and then
    // asks whether it failed.
    auto claim = popup->StartClaimStageAnimationFlow(std::make_shared<IMSGoodsList>(), 0, false);
    journey->WaitUntil([&claim] { return claim.IsDone(); }, "the failed claim flow", engine::Seconds(10));
    EXPECT_TRUE(claim.IsFailed());
    // The lock and the buttons have to be restored on the failing path too, or the player would be
    // left with a popup that can be neither used nor closed.
    EXPECT_FALSE(popup->IsInputLocked());
    EXPECT_TRUE(Interactable(popup, "Close"));
    EXPECT_TRUE(popup->MachineUI()->Button()->IsInteractable());
}

TEST_F(TileQuestPopupTest, ARefusalGivesBackOnlyTheCloseButtonAndAClaimWithoutAnAnswerEveryButton) {
    struct Case {
        const char* what;
        std::function<void(DiceQuestController&)> answer;
        bool allButtons;
    };
    // In the refusal, 7 and 701 are the quest's id and the `stageId` of its first stage, as
    // `Quest` sets them. `allButtons` tells whether collect and Info come back along with Close.
    const Case cases[] = {
        {"refused",
         [](DiceQuestController& quest) { quest.OnGoodsClaimFailed(QUEST_STAGE_AWARD, {1, 7, 701, nullptr, 0}); },
         false},
        {"lost with the line", [](DiceQuestController& quest) { quest.FailPendingClaims(); }, true},
    };
    for (const auto& [what, answer, allButtons] : cases) {
        Use(Quest(0, 700));
        const auto popup = Open();
        popup->OnCollectClick();
        EXPECT_EQ(sent, 1) << "the claim";
        // Back to zero, so that the second click below can be shown to send nothing.
        sent = 0;
        EXPECT_FALSE(Interactable(popup, "Close")) << what;
        EXPECT_TRUE(popup->IsClaiming());
        popup->OnCollectClick();
        EXPECT_EQ(sent, 0) << "no second claim while one waits";
        answer(*controller);
        EXPECT_FALSE(popup->IsClaiming()) << what;
        EXPECT_TRUE(Interactable(popup, "Close")) << what;
        EXPECT_EQ(popup->MachineUI()->Button()->IsInteractable(), allButtons) << what;
        EXPECT_EQ(Interactable(popup, "Info"), allButtons) << what;
        popup->ClosePopupImmediately();
        journey->RunFrames(2);
        controller->Destroy();
    }

    // The line stays up and no answer comes: the claim gives up in its time, and a grant that comes after moves the
    // popup on.
    Use(Quest(0, 700));
    const auto popup = Open();
    popup->OnCollectClick();
    // Half a second past the controller's own limit, so the claim has run out by the time the
    // buttons are checked.
    journey->Wait(engine::Seconds(DiceQuestController::ANSWER_SECONDS + 0.5));
    EXPECT_FALSE(popup->IsClaiming());
    EXPECT_TRUE(popup->MachineUI()->Button()->IsInteractable());
    EXPECT_TRUE(Interactable(popup, "Close"));
    // The late grant names stage 701, whose claim has already been given up. It still counts: the
    // popup goes on to stage 2 and card 1 crosses to the claimed side.
    controller->OnGoodsReceived(QUEST_STAGE_AWARD, {0, 7, 701, nullptr, 1000});
    journey->Wait(engine::Seconds(1));
    EXPECT_EQ(popup->CurrentStage()->StageNumber, 2);
    EXPECT_EQ(ParentOf(1), "Claimed/S0");
}

TEST_F(TileQuestPopupTest, NewQuestDataLayTheOpenPopupOutAgainOnceItsClaimIsOver) {
    Use(Quest(0, 700));
    const auto popup = Open();
    // The first stage paid elsewhere: the popup moves on, its cards laid out anew.
    controller->OnServerResponse({Quest(1, 700)});
    journey->Wait(engine::Seconds(1));
    EXPECT_EQ(popup->CurrentStage()->StageNumber, 2);
    EXPECT_EQ(ParentOf(1), "Claimed/S0");
    EXPECT_EQ(ParentOf(2), "Unclaimed/S3");
    // Three cards for four stages, since the last stage has none. Cards surviving from the first
    // layout would raise the number.
    EXPECT_EQ(engine::Scene::FindComponents<TileQuestStageView>().size(), 3u) << "the old cards went";

    // Data that come while a claim waits are laid out once it is answered.
    journey->Wait(engine::Seconds(1));
    // The click comes before the new data, so the data find a claim waiting and the popup keeps
    // stage 2 for now.
    popup->OnCollectClick();
    controller->OnServerResponse({Quest(2, 700)});
    EXPECT_EQ(popup->CurrentStage()->StageNumber, 2) << "the claim's stage stays while it waits";
    // 702 is the stage being claimed. Even a refusal ends the wait, and the data held back then
    // take the popup to stage 3, as two stages are paid in them.
    controller->OnGoodsClaimFailed(QUEST_STAGE_AWARD, {1, 7, 702, nullptr, 0});
    journey->Wait(engine::Seconds(1));
    EXPECT_EQ(popup->CurrentStage()->StageNumber, 3);
    EXPECT_EQ(ParentOf(2), "Claimed/S0");

    // Data with nothing left to claim close it.
    controller->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{});
    journey->Wait(engine::Seconds(1));
    EXPECT_TRUE(engine::Scene::FindComponents<TileQuestPopup>().empty());
}

TEST_F(TileQuestPopupTest, AMachineWhoseAnimatorHasNoControllerSkipsItsClipsAndLeavesThePopupUsable) {
    // The lounge bundle with the machine's animator left without its controller.
    std::vector<std::pair<std::string, std::string>> files;
    // Every file is copied into a new archive under its own name, and the popup's template is the
    // one whose text changes.
    for (const auto& name : lounge.bundle->Files()) {
        std::string bytes(*lounge.bundle->Read(name));
        if (name == "Popup_FactoryQuest.xml") {
            const std::string named = R"(<Animator controller="features/quest/tile/machine_states"/>)";
            // Stops the test if the template no longer holds this exact text. `replace` would
            // otherwise be given `npos` as its position and throw.
            ASSERT_NE(bytes.find(named), std::string::npos);
            bytes.replace(bytes.find(named), named.size(), "<Animator/>");
        }
        files.emplace_back(name, std::move(bytes));
    }
    lounge.bundle = engine::Bundle::Open("lounge", ZipBytes(files));
    // The error is expected twice over this test, and both expectations are set before the popup
    // opens.
    for (int shown = 0; shown < 2; ++shown)
        journey->ExpectError("TileQuestMachineView: the machine's animator on Machine has no controller to play");
    Use(Quest(0, 700));
    const auto popup = Open();
    EXPECT_TRUE(popup->MachineUI()->Button()->IsInteractable()) << "collect comes back";

    auto claim = popup->StartClaimStageAnimationFlow(std::make_shared<IMSGoodsList>(), 9000, false);
    journey->WaitUntil(
        [] { return static_cast<bool>(BgPopupManager::Current()->TryGetActivePopup<PurchaseSuccessfulPopup>()); },
        "the prize popup", engine::Seconds(10));
    BgPopupManager::Current()->TryGetActivePopup<PurchaseSuccessfulPopup>()->ClosePopup();
    journey->WaitUntil([&claim] { return claim.IsDone(); }, "the end of the claim", engine::Seconds(10));
    EXPECT_FALSE(claim.IsFailed());
    EXPECT_FALSE(popup->IsInputLocked()) << "input comes back";
}

TEST_F(TileQuestPopupTest, APopupThatCannotBeFilledIsDestroyedAndALastStageWithoutGoodsStillOpens) {
    // All four stages are claimed, so no current stage is left to fill the popup with and its
    // creation throws. The scene is searched afterwards to show that no half-made popup stays
    // behind.
    Use(Quest(4, 700));
    EXPECT_THROW(controller->CreateTileQuestPopup(lounge, popupsLayer), std::runtime_error) << "every stage claimed";
    journey->RunFrames(2);
    EXPECT_TRUE(engine::Scene::FindComponents<TileQuestPopup>().empty());

    controller->Destroy();
    // Here the fourth stage has null goods. The skin id then reads 0, and the popup opens all the
    // same, at stage 1.
    Use(Quest(0, 700, false));
    EXPECT_EQ(controller->GetPrizeTileSkinIdFromLastStage(), 0);
    EXPECT_TRUE(Open()->CurrentStage());
}

} // namespace
} // namespace zuviva
