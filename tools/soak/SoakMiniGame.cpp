// The mini-game between matches: the seed may raise the account to its level, then opens the game by its footer
// button, pays the entry (with a ticket, or with gems that the sandbox's console gives when no ticket is left), picks
// a box, sometimes meets the skull and revives, and collects what is at stake. A cut or a late reply may strike a
// pick, and the app may start again before the goods are collected. The goods must then be the server's.

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "SoakMatch.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/minigames/app/ZuvivaAdapter.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameConfig.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "features/minigames/views/MiniGameGoods.h"
#include "sandbox/console/Console.h"
#include "sandbox/minigames/MiniGameService.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva::soak {

using engine::Seconds;

namespace {

MiniGameModel& Model() {
    return *MiniGameModel::Instance();
}

/// The game's root while it shows in its overlay; none otherwise.
engine::Ref<engine::Node> Game() {
    const auto controller = MiniGamesController::Instance();
    const auto popup = controller ? controller->MiniGamePopupRef() : nullptr;
    const auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
    const auto frame = Bg::C().popups->ActivePopup().As<ZuvivaQuorvaleOverlayWrapper>();
    return root && root->ActiveInHierarchy() && frame && frame->Content() == root ? root : engine::Ref<engine::Node>{};
}

bool GameGone() {
    const auto controller = MiniGamesController::Instance();
    return !controller || !controller->MiniGamePopupRef();
}

bool CollectOpen() {
    const auto root = Game();
    const auto collect = root ? root->GetComponentInChildren<MiniGameCollectView>() : nullptr;
    return collect && collect->IsOpen();
}

constexpr int MINI_GAME_LEVEL = 8;

/// The mini-game's part in a match.
class MiniGamePart : public SoakFeature {
public:
    explicit MiniGamePart(SoakMatch& match) : SoakFeature(match) { ForgetEarlierMiniGame(); }
    void Visit() override;
    void CheckShownGoods() override;
    void ReadGoods(Goods& goods) override;
    /// The mini-game's entries and collections.
    void ReadPayment(std::string_view code, const std::vector<std::string>& params, Purses& shown) const override;

private:
    /// Forgets what the mini-game's model, which outlasts an app, holds from an earlier seed's app.
    static void ForgetEarlierMiniGame();
    void OpenMiniGame();
    void PlayMiniGame();
    /// Leaves the game as the player would: a tier at stake is collected first.
    void LeaveMiniGame();
    bool PickABox();
    void Revive();
    bool Collect();
};

} // namespace

void MiniGamePart::ForgetEarlierMiniGame() {
    // The app's mini-game model lasts as long as the process, as it should: the app restarts within one window and
    // keeps what it downloaded. The soak though makes a new window, with a new content library, for each seed, so
    // the names of the views and texts that the model has cached are no longer there to build from, and its
    // progress is another account's.
    auto& model = Model();
    model.ViewTemplateDictionary.clear();
    model.assistantText.clear();
    model.State.clear();
}

/// The mini-game of a player of its level: one paid entry, a pick or a few, and the goods collected, while faults
/// strike; each purse must then have changed by what the server paid and took.
void MiniGamePart::Visit() {
    if (!RaiseLevel(MINI_GAME_LEVEL, 0.6))
        return;
    Note("mini-game");
    const auto* account = Server().FindAccount(Account());
    const auto gems = account->goods.contains("G") ? account->goods.at("G") : 0;
    if (Server().Get<sandbox::MiniGameService>().Tickets(Account()) < sandbox::MiniGameService::TicketFee &&
        gems < sandbox::MiniGameService::GemFee) {
        // The console's goods reach the app with a new login: it drops the line for that.
        Note("gems given");
        AllowFaultErrors(Fault::Cut);
        sandbox::Console(Server()).Run("goods G 100");
        J().RunFrames(Pick(1, 60));
        J().WaitUntil([] { return !app_popups::IsDisconnectShown(); }, "the login after the console's goods",
                      Seconds(120));
        WaitForLobby();
        SettleLobby();
    }
    CheckGoods();
    const auto before = TakeGoods();
    const auto fromLine = J().LogLines().size();
    OpenMiniGame();
    PlayMiniGame();
    SettleLobby();
    Match().CheckVisitGoods(before, "the mini-game", {"coins", "gems", "tickets", "packs"});
    Match().CheckPaidAsShown(before, Match().PaidAsShown(fromLine), "the mini-game",
                             {"coins", "gems", "tickets", "packs"});
}

/// Taps the footer's button, once it names the plan, and waits for the game in its overlay.
void MiniGamePart::OpenMiniGame() {
    const auto label = [] {
        const auto button = Bg::V().lobby() ? Bg::V().lobby()->FindDescendant("Minigame") : engine::Ref<engine::Node>{};
        const auto text = button ? button->Find("Texts/Label") : engine::Ref<engine::Node>{};
        return text ? text->GetComponent<engine::ui::Text>()->Value() : std::string{};
    };
    J().WaitUntil([&] { return label() == Bg::M().Get<MiniGameConfig>()->minigameName; },
                  "the plan on the footer button", Seconds(30));
    // The button takes taps on its icon; its label below lets them through.
    J().Wait(Seconds(1.2));
    J().TapAt(J().ScreenCentre(*Bg::V().lobby()->FindDescendant("Minigame")->Find("Icon")));
    J().WaitUntil([] { return static_cast<bool>(Game()); }, "the mini-game", Seconds(30));
    J().Wait(Seconds(0.5));
}

/// From where the player stands in the tier: pays the entry, picks once or twice, revives after a skull, and
/// collects what is at stake; a cut may take the game down on the way, or leave it open to go on from.
void MiniGamePart::PlayMiniGame() {
    // The first pick of a tier wins; the second of a tier not yet revived meets the skull.
    int picks = Chance(0.3) ? 2 : 1;
    bool collected = false;
    for (int step = 0; step < 12; ++step) {
        if (!Game())
            return;
        const std::string state = Model().State;
        if (state == "P" && collected) {
            J().Wait(Seconds(1));
            CheckGoods();
            J().Tap("Close");
            J().WaitUntil(GameGone, "the game to close", Seconds(10));
            return;
        }
        if (state == "P") {
            if (!J().FindVisible("START"))
                J().Tap("Tap");
            J().WaitFor("START");
            J().Tap("START");
            J().WaitUntil([] { return Model().State == "I"; }, "the paid entry", Seconds(20));
        } else if (state == "I" && (picks > 0 || Model().TierGoods.Goods.empty())) {
            --picks;
            if (!PickABox())
                continue;
        } else if (state == "I") {
            if (Chance(0.1)) {
                // The app starts again with the goods at stake: the next visit finds them waiting.
                Note("restart at stake");
                Restart();
                return;
            }
            J().Wait(Seconds(1));
            J().Tap("Close");
            J().WaitFor("COLLECT NOW", Seconds(10));
            J().Tap("COLLECT NOW");
            collected = Collect();
        } else if (state == "D") {
            Note("skull");
            Revive();
        } else if (state == "C") {
            collected = Collect();
        } else {
            Fail("the mini-game stands in state " + state);
        }
    }
    Fail("the mini-game's tier did not end in a dozen steps");
}

void MiniGamePart::LeaveMiniGame() {
    for (int step = 0; step < 8 && Game(); ++step) {
        const std::string state = Model().State;
        if (state == "P") {
            J().Wait(Seconds(1));
            J().Tap("Close");
            J().WaitUntil(GameGone, "the game to close", Seconds(10));
            return;
        }
        if (state == "I" && !Model().TierGoods.Goods.empty()) {
            J().Wait(Seconds(1));
            J().Tap("Close");
            J().WaitFor("COLLECT NOW", Seconds(10));
            J().Tap("COLLECT NOW");
            Collect();
        } else if (state == "C") {
            Collect();
        } else if (state == "D") {
            Revive();
        } else if (!PickABox()) {
            return;
        }
    }
    if (Game())
        Fail("the mini-game did not let the player leave");
}

/// Revives by the game-over panel's button, paying the price that the panel shows beside it ("FREE" for none).
void MiniGamePart::Revive() {
    J().WaitFor("REVIVE", Seconds(10));
    const int price = Model().GetRevivalCost();
    J().Tap("REVIVE");
    J().WaitUntil([] { return Model().State == "I"; }, "the revival", Seconds(20));
    Match().PaidOnScreen()["gems"] -= price;
}

/// Collects from the collect screen, and waits for the next tier; true once collected.
bool MiniGamePart::Collect() {
    J().WaitUntil(CollectOpen, "the collect screen", Seconds(15));
    J().Wait(Seconds(0.5));
    J().Tap("COLLECT");
    J().WaitUntil([] { return Model().State == "P" && !CollectOpen(); }, "the next tier", Seconds(15));
    Note("mini-game collected");
    return true;
}

/// Picks a box, while a cut or a late reply may strike; false when the line was cut.
bool MiniGamePart::PickABox() {
    J().WaitUntil(
        [this] {
            const auto root = Game();
            const auto row =
                root ? root->GetComponentInChildren<MiniGamePrizeBoxesView>() : engine::Ref<MiniGamePrizeBoxesView>{};
            return row && !row->IsSelecting() && J().FindVisible("Box1");
        },
        "the boxes", Seconds(15));
    J().Wait(Seconds(0.6));
    const int stage = Model().CurrentStage;
    const int strike = Chance(0.1) ? 1 : Chance(0.1) ? 2 : 0;
    if (strike == 2) {
        Note("pick delayed");
        AllowFaultErrors(Fault::Delays);
        Server().SetFault(
            "NC",
            {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds(Pick(300, 3000)), .times = 1});
    }
    J().Tap(fmt::format("Box{}", Pick(1, sandbox::MiniGameService::BoxesPerStage)));
    if (strike == 1) {
        // The line goes while the box opens; the lobby comes back with the connection, under the game if it
        // stays.
        J().Wait(Seconds(Pick(0, 10) / 10.0));
        Drop("a pick");
        WaitForLobby();
        return false;
    }
    J().WaitUntil([stage] { return Model().CurrentStage != stage || Model().State != "I"; }, "the stage's outcome",
                  Seconds(20));
    Server().ClearFaults();
    return true;
}

/// The mini-game shows its tickets and gems on its top bar, once it has read the player's progress.
void MiniGamePart::CheckShownGoods() {
    if (Server().FindAccount(Account())->level < MINI_GAME_LEVEL)
        return;
    OpenMiniGame();
    CheckGoods();
    LeaveMiniGame();
    SettleLobby();
}

void MiniGamePart::ReadGoods(Goods& goods) {
    goods.held["tickets"] = Server().Get<sandbox::MiniGameService>().Tickets(Account());
    const auto controller = MiniGamesController::Instance();
    const auto popup = controller ? controller->MiniGamePopupRef() : nullptr;
    const auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
    if (root && root->ActiveInHierarchy() && MiniGameModel::Instance() && !MiniGameModel::Instance()->State.empty()) {
        if (const auto shown = CountAt(root, "TopBar/Tickets/Amount"))
            goods.shown["tickets"] = *shown;
        if (const auto shown = CountAt(root, "TopBar/Gems/Amount"))
            goods.shown["gems in the mini-game"] = *shown;
    }
}

void MiniGamePart::ReadPayment(std::string_view code, const std::vector<std::string>& params, Purses& shown) const {
    if (code != "NC" || params.size() <= 8)
        return;
    const auto& model = *MiniGameModel::Instance();
    switch (Number(params[3])) {
    case 0:
        shown["tickets"] -= model.MainCurrency.entryFeeThreshold;
        break;
    case 1:
        shown["gems"] -= model.SecondaryItemCurrency.entryFeeThreshold;
        break;
    // A revive's price is the one that the game-over panel showed when the player revived: the cost list that the
    // game holds now may be a later one, sent at a restart after that revive.
    case 4: {
        // The tickets won fill the purse up to its cap, from the balance that the reply gives before them.
        Purses collected;
        AddGoods(collected, params[8]);
        const auto before = Number(params[6]);
        collected["tickets"] = std::min(model.MainCurrencyMaxCapacity, before + collected["tickets"]) - before;
        for (const auto& [purse, quantity] : collected)
            shown[purse] += quantity;
        break;
    }
    default:
        break;
    }
}

/// The mini-game comes after the board game, and its screen after the lounge among the screens that show goods; its
/// visit checks what it paid.
FeatureSoak MiniGamesSoak() {
    return {.order = 30, .shownOrder = 20, .make = &Make<MiniGamePart>};
}

} // namespace zuviva::soak
