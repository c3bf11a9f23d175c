#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/saga/QuestInfoPopups.h"
#include "features/quest/saga/SagaQuestPopup.h"
#include "ims/model/IMSInteractionZone.h"
#include "ims/popups/IMSActionPopup.h"
#include "sandbox/Sandbox.h"
#include "sandbox/quest/QuestService.h"
#include "tests/support/Journey.h"
#include "ui/assets/TemplateRef.h"
#include "ui/views/loading/Preloader.h"

namespace zuviva {
namespace {

/// The saga quest in the whole app against a sandbox whose quest is a saga: its popup from the lobby banner, the
/// way of stages, the rules, and the completed quest's collect.
class SagaQuestJourneyTest : public testing::SandboxJourney {
protected:
    std::set<std::string> Switches() const override { return {"saga-quest"}; }

    static engine::Ref<DynamicQuestPopup> Popup() {
        for (const auto& popup : engine::Scene::FindComponents<DynamicQuestPopup>())
            if (popup && popup->GetNode()->ActiveInHierarchy() && !popup->IsClosing())
                return popup;
        return {};
    }
    static std::string Text(const engine::Ref<DynamicQuestPopup>& popup, std::string_view path) {
        const auto node = popup ? popup->GetNode()->Find(path) : nullptr;
        const auto text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->Value() : std::string();
    }
    std::int64_t ServerBalance() { return server->FindAccount(AccountId())->balance; }

    /// A player of the quest's level with `points`, logged in again so that the quest comes with them.
    void Reach(engine::Journey& j, std::int64_t points) {
        ASSERT_TRUE(server->SetProgress(AccountId(), 5, 0));
        server->Get<sandbox::QuestService>().SetPoints(AccountId(), points);
        Bg::C().RestartApp();
        j.RunFrames(2);
        WaitForLobby();
        j.WaitFor("Summer Saga");
    }

    /// Opens the quest from the lobby banner: a saga quest brings the saga popup.
    void OpenPopup(engine::Journey& j) {
        j.Tap("Quest");
        j.WaitUntil([] { return Popup() && Popup()->IsTransitionInEnd(); }, "the saga popup", engine::Seconds(20));
    }
};

TEST_F(SagaQuestJourneyTest, ThePinWalksTheWayTheRulesOpenAndTheCompletedQuestCollectsAllAtTheServersBalance) {
    auto& j = Start("saga_quest");
    WaitForLobby();
    // Three quarters of the first stage: the pin walks three quarters of the way to it, counting up.
    Reach(j, 75);
    OpenPopup(j);
    auto popup = Popup();
    EXPECT_EQ(Text(popup, "Content/Ribbon/Title"), "SUMMER SAGA") << "the lounge bundle's own title";
    EXPECT_TRUE(popup->GetNode()->Find("Content/Route/Four")->ActiveSelf()) << "four stages, the four-stage way";
    // The bundle's art, packed on its atlas or on a page of its own, re-skins the popup by name.
    int reskinned = 0;
    for (const auto& image : popup->GetNode()->GetComponentsInChildren<engine::ui::Image>(true))
        reskinned += image->SpriteName() == "saga_stage_on" || image->SpriteName() == "saga_scenery" ? 1 : 0;
    EXPECT_GT(reskinned, 4) << "the scenery and the stages' lit rings";
    const auto avatar = popup->GetNode()->Find("Content/Route/Avatar");
    const auto setOff = avatar->WorldPosition();
    j.Wait(engine::Seconds(0.4));
    EXPECT_NE(Text(popup, "Content/Route/Avatar/Percent/Label"), "75%") << "still counting";
    j.Wait(engine::Seconds(0.8));
    EXPECT_EQ(Text(popup, "Content/Route/Avatar/Percent/Label"), "75%");
    EXPECT_GT(avatar->WorldPosition().x, setOff.x + 50) << "the pin has walked on";
    j.Picture("running");

    j.TapAt(j.ScreenCentre(*popup->GetNode()->Find("Content/Info")));
    // The sandbox's quest is boosted: its rules are the boost columns.
    j.WaitFor("Every stage you reach pays its prize");
    j.Picture("rules");
    const auto info = [] {
        for (const auto& shown : engine::Scene::FindComponents<QuestInfoPopup>())
            if (shown && shown->GetNode()->ActiveInHierarchy() && !shown->IsClosing())
                return true;
        return false;
    };
    j.TapAt(j.ScreenCentre(*j.FindVisible("QuestInfoPopup")->FindDescendant("Close")));
    j.WaitUntil([&] { return !info(); }, "the rules closed");

    // Rules that cannot be made leave no loading overlay behind, and say why.
    const auto rules = std::exchange(QuestInfoPopup::view, TemplateRef{});
    j.ExpectError("Could not create the view : no template is set for this view");
    j.ExpectError("The quest's rules could not be shown error: std::runtime_error: no template is set for this view");
    j.TapAt(j.ScreenCentre(*popup->GetNode()->Find("Content/Info")));
    j.RunFrames(5);
    QuestInfoPopup::view = rules;
    EXPECT_FALSE(Bg::V().preloader()->IsShown());
    EXPECT_FALSE(info());
    j.TapAt(j.ScreenCentre(*popup->GetNode()->Find("Content/Close")));
    j.WaitUntil([] { return !Popup(); }, "the saga popup closed", engine::Seconds(10));

    // Every stage reached: one tap on the completed panel claims the three that wait and the last one.
    Reach(j, 700);
    const auto before = ServerBalance();
    OpenPopup(j);
    popup = Popup();
    ASSERT_EQ(popup->state(), DynamicQuestPopup::State::Completed);
    const auto collect = popup->GetNode()->Find("Completed/Panel/Collect");
    j.WaitUntil([&] { return collect->ActiveInHierarchy(); }, "the completed panel");
    j.TapAt(j.ScreenCentre(*collect));
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(ServerBalance(), before) << "the collect is dead at first";
    j.Wait(engine::Seconds(2.4));
    j.Picture("completed");
    j.TapAt(j.ScreenCentre(*collect));
    j.WaitUntil([&] { return ServerBalance() == before + 11'000; }, "every prize paid", engine::Seconds(10));
    j.Wait(engine::Seconds(1.5));
    EXPECT_TRUE(Popup()) << "the popup stays for its two seconds";
    j.WaitUntil([] { return !Popup(); }, "the popup closed after the last prize", engine::Seconds(2));
    EXPECT_EQ(Bg::M().player->balance(), ServerBalance()) << "the balance is the server's";
    EXPECT_FALSE(Bg::C().Find<DiceQuestController>()->TriggerQuestCompletionEvent)
        << "the completion trigger was fired by the close";

    // The last claim asked for the quest's completion message, which the close brings up, once.
    const auto asked = std::ranges::count_if(ImsBodies("ims"), [](const engine::Json& body) {
        return body["eId"].AsInt() == 28 && body["qPId"].AsLong() == sandbox::QuestService::QuestId;
    });
    EXPECT_EQ(asked, 1) << "the completion message of this quest";
    const auto message = [] {
        for (const auto& shown : engine::Scene::FindComponents<IMSActionPopup>())
            if (shown && shown->GetNode()->ActiveInHierarchy() && !shown->IsClosing() && shown->Zone() &&
                shown->Zone()->id == "quest-complete")
                return shown;
        return engine::Ref<IMSActionPopup>{};
    };
    j.WaitUntil([&] { return static_cast<bool>(message()); }, "the quest's completion message", engine::Seconds(10));
    j.Wait(engine::Seconds(0.5));
    j.Picture("completion_message");
    j.TapAt(j.ScreenCentre(*message()->GetNode()->FindDescendant("Close")));
    j.WaitUntil([&] { return !message(); }, "the completion message closed");
    j.Wait(engine::Seconds(3));
    EXPECT_FALSE(message()) << "it shows once";
    EXPECT_EQ(LinesWith("Triggering event:28"), 1u);
}

} // namespace
} // namespace zuviva
