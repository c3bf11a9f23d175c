// The tile quest between matches: the seed may raise the account to the quest's level, brings the next stage to its
// target through the sandbox's console when no stage is ready, and claims the ready stage at the quest's press while
// a cut, a delayed reply or a restart may strike the claim; the stage's prize must then be paid once, and the quest
// that the app shows must be the server's, after the claim and after each match.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "SoakMatch.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Selectable.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/tile/TileQuestMachine.h"
#include "features/quest/tile/TileQuestPopup.h"
#include "features/quest/tile/TileQuestRail.h"
#include "features/quest/views/QuestStageContainers.h"
#include "sandbox/console/Console.h"
#include "sandbox/quest/QuestService.h"

namespace zuviva::soak {

using engine::Seconds;
using sandbox::QuestService;

namespace {

engine::Ref<TileQuestPopup> QuestPopup() {
    for (const auto& popup : engine::Scene::FindComponents<TileQuestPopup>())
        if (popup && popup->GetNode()->ActiveInHierarchy() && !popup->IsClosing())
            return popup;
    return {};
}

std::shared_ptr<QuestModel> AppQuest() {
    return Bg::HasC() && Bg::C().Find<DiceQuestController>() ? Bg::C().Find<DiceQuestController>()->GetCurrentQuest()
                                                             : nullptr;
}

/// The state of each stage that the app holds, as the server writes it: "C" reached, "A" paid, empty before.
std::vector<std::string> AppStates(const QuestModel& quest) {
    std::vector<std::string> states(QuestService::StageCount);
    if (quest.questStages)
        for (const auto& stage : *quest.questStages)
            if (stage && stage->index >= 1 && stage->index <= QuestService::StageCount)
                states[static_cast<std::size_t>(stage->index - 1)] = stage->state.value_or("");
    return states;
}

/// The first stage in that state, from 0; none when no stage is.
std::optional<int> FirstStage(const std::vector<std::string>& states, std::string_view state) {
    for (std::size_t stage = 0; stage < states.size(); ++stage)
        if (states[stage] == state)
            return static_cast<int>(stage);
    return std::nullopt;
}

/// The tile quest's part in a match.
class QuestPart : public SoakFeature {
public:
    using SoakFeature::SoakFeature;
    void Visit() override;
    void Check() override;
    /// A level-up to the quest's level builds its views in the lobby, which stay.
    LeftBehind MayLeave(int before, int after) const override {
        return {.objects = before < QuestService::MinLevel && after >= QuestService::MinLevel};
    }

private:
    bool ClaimQuestStage();
    /// Claims a ready stage of the tile quest at its press; true once the server has paid it.
    bool ClaimAtThePress(int stage, bool strike);
};

} // namespace

/// A stage of the tile quest claimed by its player: the seed may first raise the account to the quest's level. When
/// no stage waits for its claim, the console gives the quest the points of the next stage's target, as the player's
/// rounds at the quest's tables would. The ready stage is claimed at the quest's press, and claimed again when a fault
/// lost the first claim. The server must have paid the stage's coins once, and the app must show the server's quest.
void QuestPart::Visit() {
    if (!RaiseLevel(QuestService::MinLevel, 0.6))
        return;
    // Now and then the next stage too, once the press has moved on to it.
    for (int claims = Chance(0.3) ? 2 : 1; claims > 0; --claims)
        if (!ClaimQuestStage())
            return;
}

/// Claims the first stage that waits for its claim, or brings the next one to its target first, now and then the
/// stages after it too; false when the quest is over for the player.
bool QuestPart::ClaimQuestStage() {
    const auto standing = Server().Get<sandbox::QuestService>().StandingOf(Account());
    if (!standing)
        return false;
    auto stage = FirstStage(standing->states, "C");
    if (!stage) {
        stage = FirstStage(standing->states, "");
        if (!stage)
            return false;
        Note("quest stage reached");
        const int reached = Pick(*stage, std::min(*stage + 2, QuestService::StageCount - 1));
        sandbox::Console(Server()).Run(fmt::format("quest {}", QuestService::Targets[reached] + Pick(0, 20)));
        J().WaitUntil(
            [&] {
                const auto quest = AppQuest();
                return quest && AppStates(*quest)[static_cast<std::size_t>(*stage)] == "C";
            },
            "the stage reached in the app", Seconds(30));
    }
    const std::int64_t before = Server().FindAccount(Account())->balance;
    Note("quest claim");
    bool paid = ClaimAtThePress(*stage, true);
    if (!paid) {
        // The fault took the claim with it: the player opens the quest again and claims once more.
        Note("quest claimed again");
        paid = ClaimAtThePress(*stage, false);
    }
    if (!paid)
        Fail(fmt::format("quest stage {} was not paid after two claims", *stage + 1));
    const std::int64_t after = Server().FindAccount(Account())->balance;
    if (after != before + QuestService::StagePrizes[*stage])
        Fail(fmt::format("quest stage {} paid {} coins, its prize is {}", *stage + 1, after - before,
                         QuestService::StagePrizes[*stage]));
    J().WaitUntil([&] { return Bg::M().player->balance() == Server().FindAccount(Account())->balance; },
                  "the stage's coins in the app", Seconds(60));
    Check();
    return true;
}

/// Opens the quest by the lobby's banner and claims the stage at the press, from 0; with `strike`, a delayed reply,
/// a cut or a restart may strike the claim. True once the server has paid the stage.
bool QuestPart::ClaimAtThePress(int stage, bool strike) {
    const auto paid = [&] {
        const auto standing = Server().Get<sandbox::QuestService>().StandingOf(Account());
        // The last stage paid ends the quest for the player.
        return !standing || standing->states[static_cast<std::size_t>(stage)] == "A";
    };
    const auto collectOn = [] {
        const auto popup = QuestPopup();
        return popup && !popup->IsInputLocked() && popup->MachineUI()->Button()->IsInteractable();
    };
    J().Tap("Quest");
    J().WaitUntil([] { return static_cast<bool>(QuestPopup()); }, "the tile quest popup", Seconds(30));
    J().WaitUntil(
        [&] {
            const auto popup = QuestPopup();
            return collectOn() && popup->CurrentStage() && popup->CurrentStage()->StageNumber == stage + 1;
        },
        fmt::format("quest stage {} at the press", stage + 1), Seconds(20));
    J().Wait(Seconds(1));
    const int fault = strike ? Pick(0, 9) : 9;
    if (fault <= 1) {
        Note("quest claim delayed");
        AllowFaultErrors(Fault::Delays);
        Server().SetFault(
            "B4",
            {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds(Pick(500, 6000)), .times = 1});
    }
    J().Tap("CLAIM");
    if (fault == 2) {
        // The line goes while the claim is under way. The quest stays over the hidden lobby, and a claim that was
        // answered before the cut shows its prize there once the line is back.
        J().RunFrames(Pick(0, 20));
        Drop("a quest claim");
        J().WaitUntil([] { return Bg::V().IsLobbyDisplayed() || QuestPopup(); }, "the lobby or the quest after the cut",
                      Seconds(120));
        J().Wait(Seconds(3));
        if (J().FindVisible("COLLECT")) {
            J().Tap("COLLECT");
            J().WaitUntil([] { return !QuestPopup() || !QuestPopup()->IsInputLocked(); },
                          "the prize collected after the cut", Seconds(30));
        }
    } else if (fault == 3) {
        // The app goes before the prize lands.
        J().RunFrames(Pick(0, 20));
        Restart();
    } else {
        J().WaitFor("COLLECT", Seconds(30));
        J().Wait(Seconds(1));
        J().Tap("COLLECT");
        J().WaitUntil([&] { return paid() && (!QuestPopup() || !QuestPopup()->IsInputLocked()); },
                      "the stage's prize collected", Seconds(30));
    }
    Server().ClearFaults();
    // The player leaves the quest by its close button once the press is at rest.
    if (QuestPopup()) {
        J().WaitUntil(
            [] {
                const auto popup = QuestPopup();
                const auto close = popup ? popup->GetNode()->FindDescendant("Close") : nullptr;
                const auto button = close ? close->GetComponent<engine::ui::Button>() : nullptr;
                return !popup || (!popup->IsInputLocked() && button && button->IsInteractable());
            },
            "the quest's close button", Seconds(30));
        if (QuestPopup()) {
            J().Tap("Close");
            J().WaitUntil([] { return !QuestPopup(); }, "the quest popup to close", Seconds(10));
        }
    }
    SettleLobby();
    return paid();
}

/// The app's tile quest holds the server's points and the state of each stage. What a match or a claim brings may
/// still be on its way, so the app is given a while to catch up.
void QuestPart::Check() {
    const sandbox::Account* account = Server().FindAccount(Account());
    if (!account || account->level < QuestService::MinLevel)
        return;
    const auto standing = Server().Get<sandbox::QuestService>().StandingOf(Account());
    if (!standing)
        return;
    std::int64_t points = 0;
    std::vector<std::string> states;
    const auto same = [&] {
        const auto quest = AppQuest();
        points = quest ? quest->currentQuestPoints : -1;
        states = quest ? AppStates(*quest) : std::vector<std::string>{};
        return quest && points == standing->points && states == standing->states;
    };
    for (int second = 0; second < 30 && !same(); ++second)
        J().Wait(Seconds(1));
    if (!same())
        Fail(fmt::format("the app's quest has {} points and stages [{}], the server's {} and [{}]", points,
                         fmt::join(states, ", "), standing->points, fmt::join(standing->states, ", ")));
}

/// The tile quest comes last.
FeatureSoak QuestSoak() {
    return {.order = 50, .make = &Make<QuestPart>};
}

} // namespace zuviva::soak
