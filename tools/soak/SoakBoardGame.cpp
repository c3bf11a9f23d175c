// The board game between matches: opens the lounge by the footer's banner, rolls a few times as the dice fall, then
// steers the dice through the sandbox's console into the prison and out of it, and round the go tile until the go bar
// is full, and turns the gumball machine; it leaves by the exit. A cut may strike mid-walk, a roll's reply may come
// late, and the app may start again before a prize lands. The goods must then be the server's.

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "SoakMatch.h"
#include "common/time/DateUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/tollmere/InstallTollmere.h"
#include "features/tollmere/controllers/BaseTollmereController.h"
#include "features/tollmere/lounge/board/TollmereBoardViews.h"
#include "features/tollmere/lounge/board/TollmereRollDiceButtonView.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "lobby/footer/LobbyBanner.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "sandbox/console/Console.h"
#include "ui/widgets/SimpleNotificationView.h"

namespace zuviva::soak {

using engine::Seconds;

namespace {

engine::Ref<TollmerePopup> Lounge() {
    return Bg::V().BgPopupsLayer ? Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>()
                                 : engine::Ref<TollmerePopup>{};
}

bool LoungeOpen() {
    const auto lounge = Lounge();
    return lounge && lounge->IsDisplayed();
}

std::shared_ptr<BaseTollmereController> Board() {
    return BaseTollmereController::Instance();
}

bool AtRest() {
    const auto board = Board();
    return board && !board->IsTurnRunning() && board->isInteractable();
}

/// The tiles that move the piece on from where it lands: a banana two further, the teleport to the go tile.
constexpr int BANANA = 4;
constexpr int TELEPORT = 11;

/// The dice that walk the piece from `from` to land on `to`, the fewest there are, landing on neither the prison nor
/// a tile that moves the piece on, unless that is where it goes.
std::vector<int> DiceTo(int from, int to) {
    constexpr int tiles = sandbox::BoardGameService::Tiles;
    const auto avoided = [](int tile) {
        return tile == BANANA || tile == TELEPORT || tile == sandbox::BoardGameService::PrisonTile;
    };
    std::array<int, tiles> came{};
    came.fill(-1);
    std::deque<int> open{from};
    bool found = false;
    while (!open.empty() && !found) {
        const int at = open.front();
        open.pop_front();
        for (int die = 1; die <= 6 && !found; ++die) {
            const int next = (at + die) % tiles;
            if (next != to && (came[next] >= 0 || next == from || avoided(next)))
                continue;
            came[next] = at;
            found = next == to;
            open.push_back(next);
        }
    }
    std::deque<int> dice;
    for (int at = to; found;) {
        dice.push_front((at - came[at] + tiles) % tiles);
        at = came[at];
        found = at != from;
    }
    return {dice.begin(), dice.end()};
}

/// How often each of a cut lounge's errors may show.
constexpr int ERRORS_PER_CUT = 3;

/// The rolls that the footer's board game banner shows on its badge; none while it shows none.
std::optional<std::int64_t> FooterRolls() {
    const auto footers = engine::Scene::FindComponents<LobbyFooterView>();
    const auto banner = footers.empty() ? nullptr : footers.front()->GetBanner(BOARD_GAME_FOOTER_SLOT);
    const auto badge = banner ? banner->GetNode()->GetComponentInChildren<SimpleNotificationView>(true) : nullptr;
    if (!badge || !badge->GetNode()->ActiveInHierarchy())
        return std::nullopt;
    return Count(badge->GetNode()->GetComponentInChildren<engine::ui::Text>(true));
}

/// The lounge's root while it shows; none otherwise.
engine::Ref<engine::Node> LoungeShown() {
    const auto lounge = Lounge();
    return lounge && lounge->IsDisplayed() ? lounge->GetNode() : engine::Ref<engine::Node>{};
}

/// The board game's part in a match.
class BoardGamePart : public SoakFeature {
public:
    using SoakFeature::SoakFeature;
    void Visit() override;
    void CheckShownGoods() override;
    void ReadGoods(Goods& goods) override;
    /// The rolls taken and the prizes of the board game.
    void ReadPayment(std::string_view code, const std::vector<std::string>& params, Purses& shown) const override;

private:
    void OpenLounge();
    void CloseLounge();
    void RollTo(int tile);
    bool RollOnce(int die);
    /// Counts a struck roll whose reply never came as answered by what the app was sent when it came back.
    void CountLostRoll(const Purses& ledgerAtPress, std::size_t lineAtPress);
    void LeavePrison();
    void TurnTheGumballMachine();

    /// The roll button's presses that started a turn, so far.
    int _rollsPressed = 0;
};

} // namespace

/// The board game: a few rolls as the dice fall, then into the prison and out, and the go bar filled for the gumball
/// machine, with faults on the way; what the app shows must be the server's, and each change what the server paid.
void BoardGamePart::Visit() {
    Note("board game");
    sandbox::Console console(Server());
    if (Server().Get<sandbox::BoardGameService>().Rolls(Account()) < 40)
        console.Run("dice 40");
    CheckGoods();
    const auto before = TakeGoods();
    const auto fromLine = J().LogLines().size();
    const int pressed = _rollsPressed;
    // A cut or a restart closes the lounge; the roll it struck opens it again, and the route goes on from there.
    OpenLounge();
    for (int roll = Pick(0, 2); roll > 0; --roll)
        RollOnce(0);
    if (!Board()->isInPrison())
        RollTo(sandbox::BoardGameService::PrisonTile);
    LeavePrison();
    // Twice through the teleport to the go tile fills the bar.
    for (int round = 0; round < 3 && !Board()->isGoBarFull(); ++round)
        RollTo(TELEPORT);
    if (!Board()->isGoBarFull())
        Fail("the go bar was not full after three rounds through the teleport");
    TurnTheGumballMachine();
    J().WaitUntil(AtRest, "the lounge at rest", Seconds(30));
    CheckGoods();
    CloseLounge();
    SettleLobby();
    Match().CheckVisitGoods(before, "the board game", {"coins", "rolls", "gems"});
    auto shown = Match().PaidAsShown(fromLine);
    // Each press of the roll button is answered by one roll, and none comes unasked.
    if (const int rolls = _rollsPressed - pressed; shown["rolls answered"] != rolls)
        Fail(fmt::format("the board game: the app was answered {} rolls for {} presses", shown["rolls answered"],
                         rolls));
    Match().CheckPaidAsShown(before, std::move(shown), "the board game", {"coins", "rolls", "gems"});
}

/// Taps the footer's banner and waits for the board, and for a prison that an earlier visit left.
void BoardGamePart::OpenLounge() {
    J().WaitFor("Board Game", Seconds(30));
    J().Tap("Tollmere");
    J().WaitUntil(LoungeOpen, "the lounge", Seconds(30));
    J().WaitUntil(
        [] {
            const auto boards = engine::Scene::FindComponents<TollmereBoardView>();
            return !boards.empty() && boards.front()->TilesAmount() == sandbox::BoardGameService::Tiles;
        },
        "the board's tiles", Seconds(30));
    J().Wait(Seconds(1));
    J().WaitUntil(AtRest, "the lounge at rest", Seconds(30));
}

/// Leaves the lounge by its exit once it is at rest.
void BoardGamePart::CloseLounge() {
    J().WaitUntil(AtRest, "the lounge at rest", Seconds(30));
    J().Tap("Exit");
    J().WaitUntil([] { return !Lounge(); }, "the lounge to close", Seconds(10));
}

/// Rolls the dice that walk the piece to `tile`, each set through the sandbox's console. A roll that a cut or a
/// restart struck may or may not have moved the piece, so the way on is worked out again from where it stands.
void BoardGamePart::RollTo(int tile) {
    for (int struck = 0; struck < 6; ++struck) {
        const auto dice = DiceTo(Board()->playerCurrentTile(), tile);
        const auto spoilt = std::ranges::find_if(dice, [this](int die) { return !RollOnce(die); });
        if (spoilt == dice.end() || Board()->playerCurrentTile() == tile || Board()->isInPrison())
            return;
    }
    Fail(fmt::format("the piece did not reach tile {} through six struck rolls", tile));
}

/// Rolls once by the roll button, with `die` set through the console first (0 lets it fall at random), and plays
/// the turn out, collecting a beaten boss's prize on the way. A cut, a late reply or a restart may strike; after a
/// cut or a restart the player opens the lounge again. False when a cut or a restart struck the turn.
bool BoardGamePart::RollOnce(int die) {
    if (die > 0)
        sandbox::Console(Server()).Run(fmt::format("roll {}", die));
    J().WaitUntil(AtRest, "the lounge at rest before a roll", Seconds(30));
    if (Chance(0.1)) {
        Note("roll delayed");
        AllowFaultErrors(Fault::Delays);
        Server().SetFault(
            "Q5",
            {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds(Pick(300, 3000)), .times = 1});
    }
    const int strike = Chance(0.06) ? 1 : Chance(0.05) ? 2 : 0;
    const auto button = engine::Scene::FindComponents<TollmereRollDiceButtonView>().front().Lock();
    const auto ledgerAtPress = Server().GoodsLedger(Account());
    const auto lineAtPress = J().LogLines().size();
    J().TapAt(J().ScreenCentre(*button->GetNode()));
    J().WaitUntil([] { return !AtRest(); }, "the turn to start", Seconds(10));
    ++_rollsPressed;
    if (strike) {
        // The piece is on its way, or its prize about to land.
        J().Wait(Seconds(Pick(1, 20) / 10.0));
        if (strike == 1) {
            for (int i = 0; i < ERRORS_PER_CUT; ++i) {
                // The lounge goes down with the line, and its offer of rolls is asked for while the line is down.
                J().AllowErrorHolding("[ZuvivaGameController.HandleSpecificDisconnectCases] [TollmerePopup]");
                J().AllowErrorHolding(
                    "Ims RequestEventData Error:IMS_TOLLMEREROLLS_INSUFFICIENT_ID std::runtime_error: "
                    "HTTP status 503");
            }
            Drop("a walk");
            WaitForLobby();
        } else {
            Note("restart mid-walk");
            Restart();
        }
        Server().ClearFaults();
        SettleLobby();
        // The chance that once chose whether to come back is still drawn, so that the rest of the seed stays.
        Chance(0.5);
        OpenLounge();
        CountLostRoll(ledgerAtPress, lineAtPress);
        return false;
    }
    for (int second = 0; second < 40 && !AtRest(); ++second) {
        J().Wait(Seconds(1));
        // A beaten boss, or the whole plan, waits for its prize to be collected.
        if (J().FindVisible("BOSS BEATEN!") || J().FindVisible("PLAN COMPLETE!")) {
            Note("boss beaten");
            J().Tap("Collect");
        }
    }
    if (!AtRest())
        Fail(fmt::format("the turn of a {} did not end", die));
    Server().ClearFaults();
    return true;
}

/// A roll whose reply went down with the line or the app: the server took it or never heard it. Taken, the app learns
/// its outcome from the progress that it is sent when it comes back, and shows what the server holds; the roll is then
/// answered, once, by that progress. What the server paid for it must be what the app shows once it is back: one roll
/// taken and, once, the prize of the tile where the board now shows the piece, doubled while the board shows its double
/// prize, or one of the wheel's slices on the wheel's tile. Unheard, it was no press that the server saw.
void BoardGamePart::CountLostRoll(const Purses& ledgerAtPress, std::size_t lineAtPress) {
    if (Match().ShownPayments(lineAtPress)["rolls answered"] > 0)
        return;
    const auto ledger = Server().GoodsLedger(Account());
    if (ledger == ledgerAtPress) {
        // The press never reached the server: it went with the line or the app, and paid nothing.
        Note("roll unheard");
        --_rollsPressed;
        return;
    }
    Note("roll answered at the comeback");
    CheckGoods();
    static constexpr std::array<std::string_view, 3> purses{"coins", "gems", "rolls"};
    const auto change = [&](std::string_view purse) {
        const auto was = ledgerAtPress.find(std::string(purse));
        const auto is = ledger.find(std::string(purse));
        return (is == ledger.end() ? 0 : is->second) - (was == ledgerAtPress.end() ? 0 : was->second);
    };
    Purses paid;
    for (const auto purse : purses)
        paid[std::string(purse)] = change(purse);
    // A pack that the tile gives goes to the album, which this visit does not count.
    const auto payment = [](const GoodsListPtr& prize, int factor) {
        Purses pays{{"coins", 0}, {"gems", 0}, {"rolls", -1}};
        static const std::map<std::string, std::string, std::less<>> kinds{
            {"C", "coins"}, {"G", "gems"}, {"MR", "rolls"}};
        for (const auto& good : prize ? prize->Goods : std::vector<std::shared_ptr<QuorvaleGood>>{})
            if (const auto kind = good ? kinds.find(good->TypeCode) : kinds.end(); kind != kinds.end())
                pays[kind->second] += good->Quantity * factor;
        return pays;
    };
    const auto board = Board();
    const auto progress = board->progress();
    const int tile = board->playerCurrentTile();
    const auto [type, goods] = board->GetTileType(tile);
    std::vector<GoodsListPtr> prizes{nullptr};
    if (type == eTileType::realGood)
        prizes = {goods};
    else if (type == eTileType::wheel && progress && !progress->spinGoods.empty())
        prizes = progress->spinGoods;
    // The prize was doubled if the double ran when the server took the roll: running now, it ran then, unless this
    // roll started it on its own tile, which pays nothing. One that ended since the press may have run then too: a
    // cut and the comeback after it take well under two minutes.
    std::vector<int> factors{board->isDoublePrizeActive() ? 2 : 1};
    constexpr std::int64_t cutAndComeback = 120;
    if (!board->isDoublePrizeActive() && progress && progress->doublePrizeEndDate >= 1 &&
        DateUtils::UnixTimestamp() - progress->doublePrizeEndDate < cutAndComeback)
        factors.push_back(2);
    std::vector<Purses> shown;
    for (const auto& prize : prizes)
        for (const int factor : factors)
            shown.push_back(payment(prize, factor));
    if (std::ranges::find(shown, paid) == shown.end())
        Fail(fmt::format("one cut roll paid {} on the server, while the app, back, shows its piece on tile {} ({}), "
                         "whose prize comes to {}",
                         paid, tile, TileTypeName(type), fmt::join(shown, " or ")));
    for (const auto& [purse, quantity] : ledger) {
        const auto before = ledgerAtPress.find(purse);
        Match().PaidOnScreen()[purse] += quantity - (before == ledgerAtPress.end() ? 0 : before->second);
    }
    ++Match().PaidOnScreen()["rolls answered"];
}

/// Out of the prison by its gems when they pay its price, else by rolling until a six or the price at nothing.
void BoardGamePart::LeavePrison() {
    if (!Board()->isInPrison())
        return;
    Note("prison");
    J().WaitFor("PRISON", Seconds(10));
    // A struck roll may not have reached the server, so it counts for nothing towards the way out.
    for (int roll = 0, tries = 0; roll < 8 && tries < 20 && Board()->isInPrison(); ++tries) {
        if (Board()->gemBalance() >= Board()->prisonGemCost() && Chance(0.4)) {
            Note("prison paid");
            // The price that the prison's pay button shows.
            Match().PaidOnScreen()["gems"] -= Board()->prisonGemCost();
            J().Tap("Pay");
            J().WaitUntil([] { return !Board()->isInPrison(); }, "the paid way out", Seconds(10));
        } else if (RollOnce(0)) {
            ++roll;
        }
    }
    if (Board()->isInPrison())
        Fail("the prison kept the player after a six or its price at nothing");
    J().WaitUntil([this] { return !J().FindVisible("PRISON"); }, "the prison screen to close", Seconds(10));
    J().WaitUntil(AtRest, "the lounge at rest after the prison", Seconds(30));
}

/// The go bar's chest opens the gumball machine; its handle pays the prize and closes it.
void BoardGamePart::TurnTheGumballMachine() {
    Note("gacha");
    J().WaitUntil(AtRest, "the lounge at rest before the machine", Seconds(30));
    // The go bar's own chest: the board world has a chest of that name too. The first go points that reach the bar
    // bring a hint over it, which holds the chest shut until the player taps it away or it times out; a restart
    // before then brings it again with the next go points.
    const auto bar = Lounge()->GetNode()->FindDescendant("GoBar");
    const auto chest = bar->Find("Chest");
    const auto hint = bar->Find("Tooltip");
    const auto chestOpens = [&chest] {
        const auto button = chest->GetComponent<engine::ui::Button>();
        return button && button->IsInteractable();
    };
    // The go points of the last walk fly to the bar first.
    J().Wait(Seconds(1.5));
    for (int second = 0; second < 10 && !(chestOpens() && !hint->ActiveInHierarchy()); ++second) {
        if (hint->ActiveInHierarchy()) {
            Note("go hint");
            J().TapAt(J().ScreenCentre(*hint));
        }
        J().Wait(Seconds(1));
    }
    J().TapAt(J().ScreenCentre(*chest));
    J().WaitFor("GUMBALL PRIZE", Seconds(10));
    J().Wait(Seconds(0.5));
    J().Tap("Handle");
    J().WaitUntil([this] { return !J().FindVisible("GUMBALL PRIZE"); }, "the machine to close after its prize",
                  Seconds(15));
    J().WaitUntil(AtRest, "the lounge at rest after the machine", Seconds(30));
}

/// The lounge shows the rolls on its roll button and the gems in its prison.
void BoardGamePart::CheckShownGoods() {
    OpenLounge();
    CheckGoods();
    CloseLounge();
    SettleLobby();
}

void BoardGamePart::ReadGoods(Goods& goods) {
    goods.held["rolls"] = Server().Get<sandbox::BoardGameService>().Rolls(Account());
    if (const auto rolls = FooterRolls())
        goods.shown["rolls on the footer"] = *rolls;
    if (const auto lounge = LoungeShown()) {
        if (const auto rolls = CountAt(lounge, "Lounge/Roll/RollCount"))
            goods.shown["rolls in the lounge"] = *rolls;
        const auto prison = lounge->FindDescendant("Prison");
        if (const auto prisonGems = CountAt(prison, "Screen/Box/Gems/Value"))
            goods.shown["gems in the prison"] = *prisonGems;
    }
}

void BoardGamePart::ReadPayment(std::string_view code, const std::vector<std::string>& params, Purses& shown) const {
    if (code == "Q5" && params.size() > 4) {
        // A roll that was taken shows its die, and the prize of the tile it lands on.
        --shown["rolls"];
        ++shown["rolls answered"];
        AddGoods(shown, params[4]);
    } else if ((code == "Q6" && params.size() > 3) || (code == "Q7" && params.size() > 2)) {
        AddGoods(shown, params[code == "Q6" ? 3 : 2]);
    }
}

/// The board game comes after the album, and its lounge first among the screens that show goods; its visit checks
/// what it paid.
FeatureSoak TollmereSoak() {
    return {.order = 20, .shownOrder = 10, .make = &Make<BoardGamePart>};
}

} // namespace zuviva::soak
