#include "tests/journeys/SandboxJourney.h"

#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/shell/MatchShell.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"
#include "economy/offers/PromotionPopup.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/quest/models/QuestModel.h"
#include "qa/DebugOptions.h"
#include "qa/DebugOptionsView.h"
#include "qa/features/QuestCheats.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "sandbox/quest/QuestService.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <set>

namespace zuviva {
namespace {

/// A tester of a test build in the lobby, against a sandbox that obeys the cheats.
class QaJourneyTest : public testing::SandboxJourney {
protected:
    bool Cheats() const override { return true; }

    engine::Journey& StartTesting(std::string name, int level = 12) {
        Main::SetTestBuild(true);
        return StartAtLevel(std::move(name), level, "Tester");
    }

    void OpenPanel() {
        journey->Tap("OptionsSwitch");
        journey->WaitFor("Change Balance");
    }

    static std::string Row(std::string_view option) { return std::string(option) + " Row"; }

    /// The option's row, shown or scrolled out of sight.
    engine::Ref<engine::Node> FindRow(std::string_view option) {
        auto row = journey->Find("OptionsPanel")->Find("OptionsList/OptionsViewport/Rows/" + Row(option));
        if (!row)
            journey->Fail(fmt::format("the panel has no row of {}", option));
        return row;
    }

    /// Scrolls the list until the option's row sits in its middle part.
    void Reveal(std::string_view option) {
        for (int drag = 0; drag < 30; ++drag) {
            auto row = FindRow(option);
            const auto list = journey->ScreenCentre(*journey->Find("OptionsViewport"));
            const float offset = list.y - journey->ScreenCentre(*row).y;
            if (std::abs(offset) < 150)
                return;
            // Slowly, and then a wait for the list to come to rest, as a player waits before picking a row: a press
            // on a list still gliding only stops it.
            journey->DragOver(list, list + glm::vec2(0, std::clamp(offset, -200.0f, 200.0f)), engine::Seconds(0.5));
            const auto scroll = journey->Find("OptionsList")->GetComponent<engine::ui::ScrollView>();
            journey->WaitUntil([&scroll] { return !scroll->CatchesPress(); }, "the options list to come to rest",
                               engine::Seconds(5));
        }
        journey->Fail(fmt::format("the row of {} stays out of sight", option));
    }

    /// Taps a control of an option's row.
    void TapIn(std::string_view option, std::string_view control) {
        Reveal(option);
        auto node = FindRow(option)->FindChild(control);
        ASSERT_TRUE(node) << control;
        journey->TapAt(journey->ScreenCentre(*node));
    }

    void TypeInto(std::string_view option, std::string_view text) {
        TapIn(option, "Value");
        journey->Type(text);
    }

    std::string Shown(std::string_view option) {
        auto row = FindRow(option);
        auto text = row->FindChild("Value")->GetComponentInChildren<engine::ui::Text>(true);
        return text ? std::string(text->Value()) : "";
    }

    /// How often a message went out with exactly these items.
    std::size_t Sent(std::string_view code, std::string_view items) const {
        const std::string message = fmt::format("[Message: code={}, params={}]", code, items);
        return static_cast<std::size_t>(std::ranges::count_if(journey->LogLines(), [&](const std::string& line) {
            return line.contains("SEND ") && line.contains(message);
        }));
    }

    std::size_t SentCode(std::string_view code) const {
        const std::string message = fmt::format("[Message: code={},", code);
        return static_cast<std::size_t>(std::ranges::count_if(journey->LogLines(), [&](const std::string& line) {
            return line.contains("SEND ") && line.contains(message);
        }));
    }

    /// Waits for the restart a cheat asks for, and then for the lobby.
    void WaitForRestart(std::string_view what) {
        const auto before = Bg::C().WeakFromThis();
        journey->WaitUntil([&] { return before.expired() || !Bg::HasC() || &Bg::C() != before.lock().get(); },
                           std::string(what) + "'s restart", engine::Seconds(30));
        WaitForLobby();
    }
};

TEST_F(QaJourneyTest, ATesterChangesBalanceLevelAndTheQuestFromTheOptionsPanel) {
    auto& j = StartTesting("qa_account");
    const std::int64_t id = AccountId();
    const int user = Bg::M().player->user_id();
    OpenPanel();
    j.Wait(engine::Seconds(0.5));
    j.Picture("options_panel");
    EXPECT_EQ(Shown("CurrentCheatCategory"), "All");

    // The balance: typed, sent for the player's own account, and shown by the lobby after the new login.
    TypeInto("Balance", "123456");
    j.Tap("Change Balance");
    EXPECT_EQ(Sent("X1", fmt::format("{},0,123456", user)), 1u);
    WaitForRestart("the balance");
    EXPECT_FALSE(j.FindVisible("Change Balance")) << "the answer closed the panel";
    EXPECT_EQ(Bg::M().player->balance(), 123456);
    j.WaitFor("123,456");

    // The level: a number out of range is kept inside it, letters leave it as it was, and a level the server does not
    // have is refused and logged.
    OpenPanel();
    TypeInto("Level", "999");
    j.ExpectError("Cheat cannot be applied");
    j.Tap("Change Level");
    EXPECT_EQ(Shown("Level"), "215");
    j.WaitUntil(
        [&j] {
            return std::ranges::any_of(
                j.LogLines(), [](const std::string& line) { return line.contains("Cheat cannot be applied"); });
        },
        "the refusal");
    TypeInto("Level", "x");
    TapIn("Level", "Minus");
    EXPECT_EQ(Shown("Level"), "214") << "what is typed must be a number";
    TypeInto("Level", "30");
    j.Tap("Change Level");
    WaitForRestart("the level");
    EXPECT_EQ(Bg::M().player->level(), 30);

    // The tile quest starts over, and the app logs in again at once.
    server->Get<sandbox::QuestService>().SetPoints(id, 300);
    OpenPanel();
    TapIn("ResetQuest", "Button");
    WaitForRestart("the quest");
    EXPECT_EQ(server->Get<sandbox::QuestService>().Points(id), 0);
    EXPECT_EQ(Sent("X2", "10"), 1u);

    // The quest's stage: the first quest's id and the typed stage go out, and the server leaves the quest just short
    // of that stage's target.
    const auto quests = Bg::M().Get<QuestsModel>();
    ASSERT_TRUE(!quests->quests.empty());
    const int questId = quests->quests.front()->id;
    OpenPanel();
    TypeInto("QuestStageId", "702");
    TapIn("ChangeQuestState", "Button");
    EXPECT_EQ(Sent("X2", fmt::format("11,{{{},702}}", questId)), 1u);
    WaitForRestart("the quest's stage");
    EXPECT_EQ(server->Get<sandbox::QuestService>().Points(id), 249);

    // The board game's dice: none at all is refused where the tester looks, and nothing goes out.
    OpenPanel();
    TypeInto("Tollmere_DiceAmount", "0");
    TapIn("SetDiceAmount", "Button");
    EXPECT_EQ(SentCode("X8"), 0u);
    const auto notice = j.FindVisible("OptionsPanel")->Find("Notice/Text");
    ASSERT_TRUE(notice && notice->ActiveInHierarchy()) << "the panel says why";
    EXPECT_EQ(notice->GetComponent<engine::ui::Text>()->Value(),
              "SetDiceAmount was not sent: it takes at least 1, and 0 is less");
    EXPECT_TRUE(j.FindVisible("OptionsPanel")) << "the panel stays for the next try";
    j.Picture("options_panel_notice");

    // Then the cheat, the plan half a second later and the progress after a second; the notice goes.
    TypeInto("Tollmere_DiceAmount", "30");
    Reveal("SetDiceAmount");
    const auto plans = SentCode("Q1");
    TapIn("SetDiceAmount", "Button");
    EXPECT_EQ(Sent("X8", "0,30"), 1u);
    EXPECT_FALSE(notice->ActiveInHierarchy());
    j.Wait(engine::Seconds(0.4));
    EXPECT_EQ(SentCode("Q1"), plans);
    j.Wait(engine::Seconds(0.2));
    EXPECT_EQ(SentCode("Q1"), plans + 1);
    // The plan's answer asks for the progress of its own; the tester's own request follows at the second.
    const auto progress = SentCode("Q4");
    j.Wait(engine::Seconds(0.5));
    EXPECT_EQ(SentCode("Q4"), progress + 1);
    j.WaitUntil([this, id] { return server->Get<sandbox::BoardGameService>().Rolls(id) == 30; },
                "the dice on the server");
    j.CheckLog();
}

TEST_F(QaJourneyTest, NewUserAndAnotherEnvironmentEachStartTheAppAgain) {
    auto& j = StartTesting("qa_restarts");
    const std::string device = Bg::M().device->deviceId.value_or("");
    const int user = Bg::M().player->user_id();
    OpenPanel();
    TapIn("NewUser", "Button");
    WaitForRestart("the new user");
    EXPECT_NE(Bg::M().device->deviceId.value_or(""), device);
    EXPECT_NE(Bg::M().player->user_id(), user) << "another device is another account";

    // A new player has no tile quest yet: moving its stage logs so, sends nothing and starts nothing again.
    OpenPanel();
    j.ExpectError(std::string(QuestLobbyCheats::NO_QUEST));
    TapIn("ChangeQuestState", "Button");
    j.Wait(engine::Seconds(0.5));
    EXPECT_THAT(j.LogLines(), ::testing::Contains(::testing::HasSubstr(QuestLobbyCheats::NO_QUEST)));
    EXPECT_EQ(SentCode("X2"), 0u);
    EXPECT_TRUE(DebugOptions::Current()->IsShown()) << "the panel stays for the next cheat";

    // A table by its id: the search for it, which the tester may call off.
    TypeInto("TableId", "1");
    TapIn("OpenTableById", "Button");
    j.WaitUntil([] { return Bg::C().matchShell->IsFindGamePopupActive(); }, "the table's search");
    j.Tap("Cancel");
    j.WaitUntil([] { return !Bg::C().matchShell->IsFindGamePopupActive(); }, "the search called off");
    WaitForLobby();

    // Staging, chosen and set: the next start talks to staging's addresses and says so.
    EXPECT_EQ(Shown("Environment"), "QA");
    TapIn("Environment", "Previous");
    EXPECT_EQ(Shown("Environment"), "Staging");
    TapIn("SwitchEnvironment", "Button");
    WaitForRestart("the environment");
    EXPECT_TRUE(Bg::consts().IsDev());
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetInt("Environment"), 1);
    const auto& urls = Bg::initParams().params.urls;
    EXPECT_EQ(urls.SelectedName(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex), "dev");
    j.WaitFor("DEV MODE");
    j.CheckLog();
}

TEST_F(QaJourneyTest, TheAlbumCheatsListAloneAndWorkOnTheCurrentAlbumsSetsByTheirPlace) {
    auto& j = StartTesting("qa_albums", 20);
    j.WaitUntil(
        [] {
            return Bg::C().Find<BgCollectiblesController>() &&
                   Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(true);
        },
        "the current album", engine::Seconds(30));
    const auto album = Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(true);
    ASSERT_GE(album->sets.size(), 2u);
    OpenPanel();

    // "Collectibles" leaves the album cheats alone in the panel.
    // The first row, above the list's middle, where no scrolling brings it.
    for (int step = 0; step < 2; ++step) {
        auto next = FindRow("CurrentCheatCategory")->FindChild("Next");
        ASSERT_TRUE(next);
        j.TapAt(j.ScreenCentre(*next));
    }
    EXPECT_EQ(Shown("CurrentCheatCategory"), "Collectibles");
    std::set<std::string> listed;
    for (const auto& category : DebugOptions::Current()->Categories())
        listed.insert(category.name);
    EXPECT_EQ(listed, (std::set<std::string>{"Cheats To Display", "Collectibles-Sets", "Collectibles-Albums",
                                             "Collectibles-Packs", "Collectibles-Stars"}));

    // The second set by its place: its own id goes out.
    TapIn("SetId", "Plus");
    TapIn("FullSet", "Button");
    EXPECT_EQ(Sent("X2", fmt::format("3,{{{},{}}}", album->id, album->sets[1]->id)), 1u);
    WaitForRestart("the full set");

    // Jokers: as many as the packs amount, before the rarity.
    OpenPanel();
    TypeInto("PacksAmount", "3");
    TapIn("GiveJokers", "Button");
    EXPECT_EQ(Sent("X2", fmt::format("13,{{{},3,1}}", album->id)), 1u);
    WaitForRestart("the jokers");
    j.CheckLog();
}

// The list glides on after a flick; a press while it glides stops it and works no control; the wheel turns it too.
TEST_F(QaJourneyTest, TheOptionsListGlidesStopsOnAPressAndTurnsWithTheWheel) {
    auto& j = StartTesting("qa_scrolling");
    OpenPanel();
    const auto list = j.ScreenCentre(*j.Find("OptionsViewport"));
    const auto scroll = j.Find("OptionsList")->GetComponent<engine::ui::ScrollView>();
    const auto rowsAt = [&] { return scroll->Content()->AnchoredPosition().y; };
    // Every option's value as the panel shows it, and every message out, so that a control worked shows.
    const auto state = [&] {
        std::vector<std::string> values;
        for (const auto& category : DebugOptions::Current()->Categories())
            for (const auto& [container, option] : category.options)
                if (option->get)
                    values.push_back(DebugOptionRow::Show(*option, option->get()));
        const auto cheats = std::ranges::count_if(j.LogLines(), [](const std::string& line) {
            return line.contains("SEND ") && line.contains("[Message: code=X");
        });
        return std::pair{values, cheats};
    };

    // A flick up: the rows go on after the finger lifts.
    const float resting = rowsAt();
    j.DragAt(list, list + glm::vec2(0, 240), 3);
    const float lifted = rowsAt();
    EXPECT_GT(lifted, resting);
    j.RunFrames(3);
    EXPECT_GT(rowsAt(), lifted) << "the list glides";
    ASSERT_TRUE(scroll->CatchesPress());

    // A tap while it glides, wherever it lands: the list stops and nothing else happens.
    const auto before = state();
    j.TapAt(list);
    const float stopped = rowsAt();
    j.RunFrames(10);
    EXPECT_EQ(rowsAt(), stopped);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(DebugOptions::Current()->Categories().empty());

    // At rest, a tap works its control again.
    TapIn("Balance", "Plus");
    EXPECT_NE(state().first, before.first);

    // A drag that starts on a control and lifts over another row works neither, however the list then glides.
    const auto afterTap = state();
    auto plus = FindRow("Balance")->FindChild("Plus");
    const auto from = j.ScreenCentre(*plus);
    j.DragAt(from, from + glm::vec2(0, -120), 12);
    j.WaitUntil([&scroll] { return !scroll->CatchesPress(); }, "the list to come to rest", engine::Seconds(5));
    EXPECT_EQ(state(), afterTap);

    // The wheel: a notch towards the person brings the rows below into view, a notch away the rows above.
    const float beforeWheel = rowsAt();
    j.Wheel("OptionsViewport", -2);
    EXPECT_NEAR(rowsAt(), beforeWheel + 2 * engine::ui::ScrollView::WheelStep, 0.01);
    j.Wheel("OptionsViewport", 1);
    EXPECT_NEAR(rowsAt(), beforeWheel + engine::ui::ScrollView::WheelStep, 0.01);
    // Far past the top, it stops at the first row.
    j.Wheel("OptionsViewport", 1000);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    j.CheckLog();
}

// The badge of the test server stays clear of the lobby's variant tabs, on a wide screen and on a 4:3 one.
TEST_F(QaJourneyTest, TheQaBadgeLeavesTheVariantTabsClear) {
    auto& j = StartTesting("qa_badge_lobby");
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        app->GetWindow().SetSize(size);
        j.Wait(engine::Seconds(0.5));
        const auto badge = j.Find("DevModePanel");
        for (const char* tab : {"Block", "Draw"})
            EXPECT_FALSE(j.ScreenRect(*badge).Overlaps(j.ScreenRect(*Bg::V().lobby()->FindDescendant(tab))))
                << tab << " " << size.x;
        j.Picture(fmt::format("qa_badge_lobby_{}x{}", size.x, size.y));
    }
}

/// A tester whose every login opens the sandbox's promotion.
class QaPromotionJourneyTest : public QaJourneyTest {
protected:
    bool PromotionAtLogin() const override { return true; }
};

// The promotion greets the login; the start again that a cheat makes opens it no more.
TEST_F(QaPromotionJourneyTest, ACheatsRestartOpensNoPromotion) {
    // As `StartTesting`, but the lobby takes no taps until the promotion is answered.
    Main::SetTestBuild(true);
    SetUpReturningPlayer("qa_promotion", 12, "Tester");
    auto& j = Start("qa_promotion");
    const auto promotion = [] { return Bg::V().BgPopupsLayer->GetComponentInChildren<PromotionPopup>(); };
    j.WaitUntil([&] { return promotion() && promotion()->TemplateInstance(); }, "the login's promotion",
                engine::Seconds(20));
    j.Wait(engine::Seconds(1));
    j.Tap("NoThanks");
    j.WaitUntil([&] { return !promotion(); }, "the promotion to close");
    WaitForLobby();

    OpenPanel();
    TypeInto("Balance", "7777");
    j.Tap("Change Balance");
    WaitForRestart("the balance");
    j.Wait(engine::Seconds(5));
    EXPECT_FALSE(promotion());
    EXPECT_THAT(j.LogLines(), ::testing::Contains(::testing::HasSubstr("are held back")));
    j.Picture("lobby_after_cheat");
    j.CheckLog();
}

TEST_F(QaJourneyTest, ABuildForPlayersHasNoPanelAndNoCheats) {
    auto& j = StartAtLevel("qa_players", 12, "Player");
    EXPECT_FALSE(j.FindVisible("OptionsSwitch"));
    EXPECT_FALSE(Bg::C().Find<DebugOptions>());
    EXPECT_FALSE(DebugOptions::Current());
    for (const char* code : {"X1", "X2", "X3"})
        EXPECT_THROW(Bg::C().commander().GetCommand(code), std::out_of_range) << code;
}

} // namespace
} // namespace zuviva
