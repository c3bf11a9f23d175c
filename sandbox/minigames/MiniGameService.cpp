/*
 * Answers the mini-game's four message codes and keeps one progress record per account id. Play
 * moves that record through states held as letters: "P" waits for an entry fee, "L" waits out a
 * cool-down, "I" is picking, "D" has met the skull and "C" has cleared the last stage. StagePrizes
 * derives the next box from the record and the pack switch, without chance, so the box one reply
 * shows is the one the next pick pays. StartTier closes the circle after Collect or Quit. No timer
 * ends a cool-down: CoolDownEnd does when "NA" or "NB" asks.
 */
#include "sandbox/minigames/MiniGameService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "sandbox/Account.h"
#include "sandbox/albums/AlbumService.h"

namespace sandbox {
namespace {

// The client sends these numbers in field 1 of "NC" and a successful reply echoes them, so
// renumbering breaks the protocol.
enum Action { PayWithTickets = 0, PayWithGems = 1, PlayNextStage = 2, Revive = 3, Collect = 4, Quit = 5 };
// Sent in field 0 of "X4". AddTickets and AddGems set the holding to the amount in field 2; they
// do not add to it.
enum CheatKind { Purge = 0, AddTickets = 1, AddGems = 2, SkipTier = 3, SkipStage = 4 };
// Field 0 of the "NC" and "X4" replies.
enum Status { Ok = 0, UnknownAction = 2, InsufficientFee = 3, InvalidFlow = 4 };

} // namespace

void MiniGameService::AddGood(Goods& goods, const Good& good) {
    // The client credits one coins good only, so coins, gems and tickets each stay one good.
    if (good.type == "C" || good.type == "G" || good.type == "T")
        for (auto& held : goods)
            if (held.type == good.type) {
                // With 500 coins held, 1000 more make one entry of 1500; the new good's id is
                // dropped.
                held.quantity += good.quantity;
                return;
            }
    // Other types, such as a card pack, get an entry of their own even when one of that type is
    // held.
    goods.push_back(good);
}

MiniGameService::MiniGameService(MatchHost& host) : _host(host) {}

// The first call sets the date and later calls return it, so the start does not drift from one
// "NA" reply to the next.
std::int64_t MiniGameService::StartDate() const {
    // The plan began the day before the sandbox's clock was first asked.
    if (!_startDate)
        _startDate = Seconds() - 86400;
    return *_startDate;
}

void MiniGameService::SetPlan(Plan plan) {
    _plan = plan;
    // Only players with a record are touched, and of those only the ones between tiers: "I", "D"
    // and "C" carry on under the new plan. A player without a record gets the right state from
    // ProgressOf.
    for (auto& [id, progress] : _progress) {
        if (plan == Plan::Lobby && progress.state == "P") {
            progress.state = "L";
            progress.coolDownEnd = Seconds() + CoolDownSeconds;
        } else if (plan != Plan::Lobby && progress.state == "L") {
            progress.state = "P";
            progress.coolDownEnd = 0;
        }
    }
}

bool MiniGameService::Handles(const std::string& code) const {
    return code == "NA" || code == "NB" || code == "NC" || code == "X4";
}

std::int64_t MiniGameService::EndDate() const {
    // Zero stands for no override. The start lies one day before the clock was first asked, so the
    // 30 days end 29 days after that moment.
    return _endOverride != 0 ? _endOverride : StartDate() + PlanDays * 86400;
}

MiniGameService::Progress& MiniGameService::ProgressOf(const Account& account) {
    // A known player's record is left alone; a new one starts as "P", which a Lobby plan must turn
    // into a cool-down. Map entries do not move, so the reference holds until a Purge erases the
    // record.
    const auto [at, added] = _progress.try_emplace(account.id);
    if (added && _plan == Plan::Lobby) {
        at->second.state = "L";
        at->second.coolDownEnd = Seconds() + CoolDownSeconds;
    }
    return at->second;
}

std::int64_t MiniGameService::Gems(const Account& account) const {
    const auto found = account.goods.find("G");
    // Looking up with find, not [], keeps a mere read from adding a "G" entry to the account.
    return found == account.goods.end() ? 0 : found->second;
}

void MiniGameService::SetGems(Account& account, std::int64_t gems) {
    // Takes the new total, not a difference, so callers work it out from Gems first.
    account.goods["G"] = gems;
    _host.SaveAccounts();
}

void MiniGameService::OnMessage(Account& account, const Message& message) {
    if (message.code == "NA") {
        _host.Send(account.id, ActivePlan(account));
    } else if (message.code == "NB") {
        _host.Send(account.id, PlanProgress(account));
    } else if (message.code == "NC") {
        // -1 matches no action, so Play refuses it with UnknownAction.
        Play(account, static_cast<int>(message[1].Number(-1)));
    } else if (message.code == "X4") {
        Cheat(account, message);
    }
}

std::int64_t MiniGameService::CoolDownEnd(Progress& progress) const {
    // The wait is over in the very second it ends. Though const, the method changes the caller's
    // record, so PlanProgress has to call it before reading the state.
    if (progress.state == "L" && progress.coolDownEnd <= Seconds())
        progress.state = "P";
    return progress.state == "L" ? progress.coolDownEnd : 0;
}

Message MiniGameService::ActivePlan(Account& account) {
    const Item content = Item::Block({"minigames/narrator_1.json", Item::Block({"minigames/minigame_1"}),
                                      Item::Block({"minigames/lobby_icon.png"})});
    // The plan and the progress name the same cool-down, so that the lobby's button never shows one as over.
    const std::int64_t coolDown = CoolDownEnd(ProgressOf(account));
    return Message{
        "NA",
        {0, Item::Block({static_cast<int>(_plan), PlanId, StartDate(), EndDate(), content, TicketCap, coolDown})}};
}

std::vector<int> MiniGameService::RevivesLeftCosts(const Progress& progress) const {
    const auto costs = ReviveCosts();
    // Drops the costs already used: of {0, 50}, no revival leaves both, one leaves {50} and two
    // leave an empty list, which Revive refuses. The min keeps the start inside the list.
    return {costs.begin() + std::min<std::size_t>(progress.revivesUsed, costs.size()), costs.end()};
}

std::pair<MiniGameService::Goods, std::vector<MiniGameService::Goods>>
MiniGameService::StagePrizes(const Progress& progress) const {
    // A fixed tier that shows every kind of box: coins, the skull, a skip, win-all and the last stage's coins.
    const bool revived = progress.revivesUsed > 0;
    // The first tier pays 500 coins, shows the skull on stage 1 and, after a free revival, the
    // skip there, which leads to stage 3. Win-all adds 1000 coins and 20 gems, stage 4 adds 2000
    // coins and the jackpot 5000: 8500 coins and 20 gems in all. Stages 2 and 4 share the default.
    // The picked box must hold at least one good, as PlayNextStage reads its front.
    switch (progress.stage) {
    case 0:
        // After the first tier, more tickets than the cap holds, so that collecting them stops at the cap.
        if (progress.tier > 0)
            return {{{"T", TicketCap + 1, -1}}, {{{"C", 300, -1}}, {{"BF", 1, SkullId}}}};
        if (_packPrize)
            return {{{"C", 500, -1}, {"K", 1, -1}}, {{{"G", 10, -1}}, {{"BF", 1, SkullId}}}};
        return {{{"C", 500, -1}}, {{{"G", 10, -1}}, {{"BF", 1, SkullId}}}};
    case 1:
        // Revive keeps the stage and only raises revivesUsed, so the same stage has to answer
        // differently, or the player would meet the skull again.
        if (!revived)
            return {{{"BF", 1, SkullId}}, {{{"C", 800, -1}}, {{"T", 1, -1}}}};
        return {{{"BF", 1, SkipId}}, {{{"C", 800, -1}}, {{"BF", 1, SkullId}}}};
    case 3:
        return {{{"BF", 1, WinAllId}}, {{{"C", 1000, -1}}, {{"G", 20, -1}}}};
    default:
        return {{{"C", 2000, -1}}, {{{"C", 1500, -1}}, {{"T", 2, -1}}}};
    }
}

Item MiniGameService::ToItem(const Goods& goods) {
    std::vector<Item> items;
    for (const auto& good : goods) {
        if (good.type == "K") {
            // A pack: its count, cards, rarity, cards of that rarity, album, id, bonus cards, mania and joker flag.
            items.push_back(
                Item::Block({good.type, good.quantity, 3, PackRarity, 1, AlbumService::AlbumId, good.id, 0, 0, 0}));
            continue;
        }
        // For a "BF" good the id tells the skull, the skip and win-all apart.
        items.push_back(Item::Block({good.type, good.quantity, good.id}));
    }
    return Item::Block(std::move(items));
}

Item MiniGameService::StageBlock(const Progress& progress) const {
    const auto [won, others] = StagePrizes(progress);
    std::vector<Item> otherItems;
    for (const auto& goods : others)
        otherItems.push_back(ToItem(goods));
    // StagePrizes gives two other boxes for each stage, which with the picked one make three.
    return Item::Block({ToItem(won), Item::Block(std::move(otherItems))});
}

MiniGameService::Goods MiniGameService::Jackpot() const {
    return {{"C", 5000, -1}};
}

Item MiniGameService::Prompts(const Progress& progress) const {
    const auto prompt = [](std::string sentence, std::string open, std::string close) {
        return Item::Block({std::move(sentence), std::move(open), std::move(close)});
    };
    if (progress.state == "P") {
        // The second prompt names the entry the start button shows: free, a ticket, or gems once none is left.
        const char* entry = _plan == Plan::Lobby ? "9" : progress.tickets >= TicketFee ? "2" : "8";
        return Item::Block({prompt("1", "1", "1"), prompt(entry, "1", "0")});
    }
    if (progress.state == "L")
        return Item::Block({prompt("3", "1", "0")});
    if (progress.state == "I") {
        // The praise follows a find; a tier's first chests, and those after a revival, only ask for a pick.
        if (!progress.lastPickFound)
            return Item::Block({prompt("4", "1", "0")});
        return Item::Block({prompt("5", "1", "0"), prompt("4", "1", "0")});
    }
    if (progress.state == "D")
        return Item::Block({prompt("6", "4", "0")});
    if (progress.state == "C")
        return Item::Block({prompt("7", "4", "0")});
    return Item::Block();
}

// Drops the tier's goods without paying them, so Collect credits and copies them first, while Quit
// forfeits them. Tickets are kept, and the raised tier number switches stage 0 to its ticket
// prize.
void MiniGameService::StartTier(Progress& progress) {
    progress.lastPickFound = false;
    progress.stage = 0;
    progress.maxStage = 0;
    progress.revivesUsed = 0;
    progress.tierGoods.clear();
    ++progress.tier;
    if (_plan == Plan::Lobby) {
        progress.state = "L";
        progress.coolDownEnd = Seconds() + CoolDownSeconds;
    } else {
        progress.state = "P";
    }
}

Message MiniGameService::PlanProgress(Account& account) {
    Progress& progress = ProgressOf(account);
    const std::int64_t coolDown = CoolDownEnd(progress);
    // In "D" revivesUsed has not risen yet, so the picked box shown is still the skull.
    Item stagePrizes = progress.state == "I" || progress.state == "D" ? StageBlock(progress) : Item::Block();
    std::vector<Item> costs;
    for (int cost : RevivesLeftCosts(progress))
        costs.emplace_back(cost);
    const Item tickets = Item::Block({"T", progress.tickets, TicketFee});
    const Item gems = Item::Block({"G", Gems(account), GemFee});
    // Stages count from 0 in the record and from 1 in the reply: a new tier sends 1 for both the
    // highest and the current stage.
    return Message{"NB",
                   {0, PlanId, static_cast<int>(_plan), progress.state, Stages, progress.maxStage + 1,
                    progress.stage + 1, Item::Block({3}), coolDown, tickets, gems, Item::Block(std::move(costs)),
                    std::move(stagePrizes), ToItem(progress.tierGoods), ToItem(Jackpot()), Prompts(progress), PlanId,
                    static_cast<int>(ReviveCosts().size())}};
}

void MiniGameService::Play(Account& account, int action) {
    Progress& progress = ProgressOf(account);
    // It returns nothing, so "return refuse(...)" ends Play. Each action makes its checks before
    // its first change, so a refused one costs the player nothing.
    const auto refuse = [&](int status) {
        engine::LogWarning("Sandbox: mini-game action {} refused in state {} with status {}", action, progress.state,
                           status);
        _host.Send(account.id, Message{"NC", {status}});
    };
    Item prizes = Item::Block();
    switch (action) {
    case PayWithTickets: {
        const bool free = _plan == Plan::Lobby;
        // The status follows the plan, not the check that failed: a Ticket plan answers
        // InsufficientFee for a wrong state too.
        if (progress.state != "P" || (!free && progress.tickets < TicketFee))
            return refuse(free ? InvalidFlow : InsufficientFee);
        if (!free) {
            progress.tickets -= TicketFee;
            _host.NoteGoods(account.id, "tickets", -TicketFee);
        }
        progress.state = "I";
        prizes = StageBlock(progress);
        break;
    }
    case PayWithGems: {
        // Gems also buy the way out of a running cool-down. Its end time may stay in the record,
        // since CoolDownEnd answers 0 outside "L".
        if ((progress.state != "P" && progress.state != "L") || Gems(account) < GemFee)
            return refuse(InsufficientFee);
        SetGems(account, Gems(account) - GemFee);
        _host.NoteGoods(account.id, "gems", -GemFee);
        progress.state = "I";
        prizes = StageBlock(progress);
        break;
    }
    case PlayNextStage: {
        if (progress.state != "I")
            return refuse(InvalidFlow);
        const auto [won, others] = StagePrizes(progress);
        const Good& picked = won.front();
        if (picked.type == "BF" && picked.id == SkullId) {
            // The stage and the goods won so far stay, so that a revival can go on from here.
            progress.state = "D";
            progress.lastPickFound = false;
            break;
        }
        progress.lastPickFound = true;
        int steps = 1;
        if (picked.type == "BF" && picked.id == WinAllId) {
            // Pays what the other boxes hold, leaving out the "BF" markers, which are not goods to
            // collect.
            for (const auto& goods : others)
                for (const auto& good : goods)
                    if (good.type != "BF")
                        AddGood(progress.tierGoods, good);
        } else if (picked.type == "BF" && picked.id == SkipId) {
            // The skip itself does not join the goods. Its quantity of 1 makes two steps, from
            // stage 1 to stage 3.
            steps += static_cast<int>(picked.quantity);
        } else {
            for (const auto& good : won)
                AddGood(progress.tierGoods, good);
        }
        // Tested before the move, on the stage just picked from: with five stages it holds at
        // index 4, once that stage's own box has been added.
        if (progress.stage + 1 >= Stages) {
            // The client hands over the tier's goods only: the jackpot joins them on the last stage.
            for (const auto& good : Jackpot())
                AddGood(progress.tierGoods, good);
            progress.state = "C";
            progress.maxStage = Stages - 1;
            break;
        }
        // Two steps from stage 3 would give 5; the clamp holds the index at 4.
        progress.stage = std::min(progress.stage + steps, Stages - 1);
        progress.maxStage = std::max(progress.maxStage, progress.stage);
        // Built after the move, so the reply carries the boxes of the next pick.
        prizes = StageBlock(progress);
        break;
    }
    case Revive: {
        // This copy is taken before revivesUsed rises, so its front stays the price of this
        // revival: 0 for the first, 50 for the second.
        const auto costs = RevivesLeftCosts(progress);
        if (progress.state != "D" || costs.empty())
            return refuse(InvalidFlow);
        if (Gems(account) < costs.front())
            return refuse(InsufficientFee);
        SetGems(account, Gems(account) - costs.front());
        _host.NoteGoods(account.id, "gems", -costs.front());
        ++progress.revivesUsed;
        progress.state = "I";
        prizes = StageBlock(progress);
        break;
    }
    case Collect: {
        // Collecting in mid-tier needs at least one good, so a tier just entered cannot be closed
        // empty. After the skull only Revive or Quit leads on.
        if (progress.state != "C" && !(progress.state == "I" && !progress.tierGoods.empty()))
            return refuse(InvalidFlow);
        std::int64_t coins = 0;
        std::int64_t gems = 0;
        std::int64_t tickets = 0;
        for (const auto& good : progress.tierGoods) {
            if (good.type == "C")
                coins += good.quantity;
            else if (good.type == "G")
                gems += good.quantity;
            else if (good.type == "T")
                tickets += good.quantity;
            else if (good.type == "K")
                for (std::int64_t pack = 0; pack < good.quantity; ++pack)
                    _host.GrantKept(account.id, "pack", PackRarity);
        }
        // Comes before SetGems, whose save then covers the new balance too; SetGems runs even when
        // no gems were won.
        account.balance += coins;
        SetGems(account, Gems(account) + gems);
        // The reply gives the balance before the tickets won: the client adds them up to the cap.
        const std::int64_t ticketsBefore = progress.tickets;
        progress.tickets = std::min(TicketCap, progress.tickets + tickets);
        _host.NoteGoods(account.id, "coins", coins);
        _host.NoteGoods(account.id, "gems", gems);
        // Notes what the cap let through: with 0 tickets held and 6 won, 5.
        _host.NoteGoods(account.id, "tickets", progress.tickets - ticketsBefore);
        const Goods collected = progress.tierGoods;
        StartTier(progress);
        // Collect builds its own reply because the record already describes the next tier: the
        // state "C" is written out, and the goods come from the copy. The count of revivals left
        // is the new tier's.
        _host.Send(account.id, Message{"NC",
                                       {Ok, PlanId, static_cast<int>(_plan), Collect, "C",
                                        static_cast<int>(RevivesLeftCosts(progress).size()), ticketsBefore,
                                        Gems(account), ToItem(collected), Item::Block(), Item::Block(), PlanId}});
        return;
    }
    case Quit:
        if (progress.state != "D")
            return refuse(InvalidFlow);
        StartTier(progress);
        break;
    default:
        return refuse(UnknownAction);
    }
    // After Quit this reads the new tier. The prizes are an empty block after the skull, the last
    // stage or Quit.
    _host.Send(account.id,
               Message{"NC",
                       {Ok, PlanId, static_cast<int>(_plan), action, progress.state,
                        static_cast<int>(RevivesLeftCosts(progress).size()), progress.tickets, Gems(account),
                        ToItem(progress.tierGoods), std::move(prizes), Prompts(progress), PlanId}});
}

void MiniGameService::Cheat(Account& account, const Message& message) {
    Progress& progress = ProgressOf(account);
    switch (message[0].Number(-1)) {
    case Purge:
        // The reference taken above dangles from here on, so nothing may use it after the erase.
        // The next message builds a new record with one ticket.
        _progress.erase(account.id);
        break;
    case AddTickets:
        // 9 becomes 5 and -2 becomes 0.
        progress.tickets = std::clamp<std::int64_t>(message[2].Number(0), 0, TicketCap);
        break;
    case AddGems:
        SetGems(account, std::max<std::int64_t>(message[2].Number(0), 0));
        break;
    case SkipTier:
        StartTier(progress);
        break;
    case SkipStage:
        // The amount is an index from 0, so 7 lands on stage 4. The state does not change, and
        // maxStage never falls.
        progress.stage = std::clamp(static_cast<int>(message[2].Number(0)), 0, Stages - 1);
        progress.maxStage = std::max(progress.maxStage, progress.stage);
        break;
    default:
        _host.Send(account.id, Message{"X4", {UnknownAction}});
        return;
    }
    _host.Send(account.id, Message{"X4", {Ok}});
}

} // namespace sandbox
