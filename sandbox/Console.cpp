#include "sandbox/Console.h"

#include <charconv>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "sandbox/Sandbox.h"
#include "sandbox/economy/Progression.h"
#include "sandbox/wire/Message.h"

namespace sandbox {
namespace {

std::optional<long> Number(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string_view Console::Help() {
    return "push TEXT            send one message, e.g. push L7{2}\n"
           "frames A|B||C        send the texts as frames in one write; an empty text is a zero-length frame\n"
           "drop                 close the connections; the devices are off the network until they log in again\n"
           "l7 REASON            0 other device, 1 maintenance, 2 reconnect\n"
           "ban | bancountry     E8 or EA\n"
           "update VERSION FORCE LF\n"
           "lock TABLE MODE WAITING THRESHOLD\n"
           "fault KEY refuse|garble|cut [TIMES]   KEY: a socket code, * for every reply, a file or a REST command\n"
           "fault KEY delay DELAY [TIMES]        DELAY in seconds (0.5), or in milliseconds with ms (500ms)\n"
           "clear                remove every fault\n"
           "expire CODE          the bonus code can no longer be collected\n"
           "purchases refuse|allow   the purchase service refuses the accounts' purchases, or takes them again; the\n"
           "                     app learns of it only at its next login\n"
           "accounts             the logged-in accounts\n"
           "level LEVEL          raise the accounts to LEVEL, with its bonus and \"LB\"; the app shows what it\n"
           "                     opens once it logs in again (see drop)\n"
           "goods TYPE QUANTITY  add goods (C coins, G gems) and drop the connections, so that the app logs in again\n"
           "                     and shows them\n"
           "dice ROLLS           award the accounts board-game rolls, as a match does (\"QB\")\n"
           "roll DIE ...         the board game's next rolls show these dice (1 to 6), in order, before it rolls at\n"
           "                     random again\n"
           "mission ORDER COUNT  move the play mission's challenge ORDER (1 to 3) to COUNT, as matches would; at its\n"
           "                     threshold it is complete, and the app sees it when it next asks for its missions\n"
           "quest POINTS         give the tile quest these points and the stages they reach, and send it (\"D1\"), so\n"
           "                     that the app shows it at once\n"
           "minigame lobby|ticket   the mini-game's plan: lobby is free and waits a cool-down between tiers, which\n"
           "                     starts now for each account; ticket is paid with tickets. Drops the connections, so\n"
           "                     that the app logs in again and shows it\n"
           "deal ID ...          later deals hand out these tiles first, in order (the first seat's seven, then the\n"
           "                     other's); deal alone shuffles again\n";
}

std::string Console::Run(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string command;
    if (!(words >> command))
        return {};
    const auto accounts = _server.ConnectedAccounts();
    const auto toEach = [&](auto action) {
        for (const auto id : accounts)
            action(id);
        return fmt::format("{} to {} account(s)", command, accounts.size());
    };
    std::string rest;
    std::getline(words >> std::ws, rest);

    if (command == "push") {
        try {
            const Message message = Decode(rest);
            return toEach([&](std::int64_t id) { _server.Push(id, message); });
        } catch (const std::exception& error) {
            return fmt::format("not a message: {}", error.what());
        }
    }
    if (command == "frames") {
        std::string bytes;
        std::size_t start = 0;
        while (true) {
            const auto bar = rest.find('|', start);
            bytes += Frame(std::string_view(rest).substr(start, bar == std::string::npos ? bar : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        return toEach([&](std::int64_t id) { _server.PushBytes(id, bytes); });
    }
    if (command == "drop")
        return toEach([&](std::int64_t id) { _server.Drop(id); });
    if (command == "l7") {
        const auto reason = Number(rest);
        if (!reason)
            return "l7 needs a reason";
        return toEach([&](std::int64_t id) { _server.Disconnect(id, static_cast<int>(*reason)); });
    }
    if (command == "ban")
        return toEach([&](std::int64_t id) { _server.Ban(id); });
    if (command == "bancountry")
        return toEach([&](std::int64_t id) { _server.BanCountry(id); });
    if (command == "update" || command == "lock") {
        std::istringstream values{rest};
        std::vector<long> numbers;
        for (std::string word; values >> word;) {
            const auto number = Number(word);
            if (!number)
                return fmt::format("{} takes numbers", command);
            numbers.push_back(*number);
        }
        if (command == "update" && numbers.size() == 2)
            return toEach(
                [&](std::int64_t id) { _server.ForceUpdate(id, static_cast<int>(numbers[0]), numbers[1] != 0); });
        if (command == "lock" && numbers.size() == 4) {
            _server.SetTableLock(static_cast<int>(numbers[0]), static_cast<int>(numbers[1]),
                                 static_cast<int>(numbers[2]), static_cast<int>(numbers[3]));
            return "lock changed";
        }
        return fmt::format("{} takes {} numbers", command, command == "update" ? 2 : 4);
    }
    if (command == "fault") {
        std::istringstream values{rest};
        std::vector<std::string> words;
        for (std::string word; values >> word;)
            words.push_back(word);
        const auto rule = ParseFault(words);
        if (!rule)
            return rule.error();
        _server.SetFault(rule->key, rule->fault);
        return "fault set on " + rule->key;
    }
    if (command == "level") {
        const auto level = Number(rest);
        if (!level || *level < 1 || *level > progression::MaxLevel)
            return fmt::format("level takes a level from 1 to {}", progression::MaxLevel);
        return toEach([&](std::int64_t id) { _server.PushLevelUp(id, static_cast<int>(*level)); });
    }
    if (command == "goods") {
        std::istringstream values{rest};
        std::string type, amount, extra;
        values >> type >> amount >> extra;
        const auto quantity = Number(amount);
        if (type.empty() || !quantity || *quantity <= 0 || !extra.empty())
            return "goods takes a type and a quantity above 0, e.g. goods G 500";
        return toEach([&](std::int64_t id) {
            _server.GrantGoods(id, type, *quantity);
            _server.Drop(id);
        });
    }
    if (command == "dice") {
        const auto rolls = Number(rest);
        if (!rolls || *rolls <= 0 || *rolls > 1000)
            return "dice takes a number of rolls from 1 to 1000";
        return toEach([&](std::int64_t id) { _server.AwardBoardGameRolls(id, static_cast<int>(*rolls)); });
    }
    if (command == "roll") {
        std::vector<int> dice;
        std::istringstream values{rest};
        for (std::string word; values >> word;) {
            const auto die = Number(word);
            if (!die || *die < 1 || *die > 6)
                return "roll takes dice from 1 to 6, e.g. roll 6 6 3";
            dice.push_back(static_cast<int>(*die));
        }
        if (dice.empty())
            return "roll takes dice from 1 to 6, e.g. roll 6 6 3";
        _server.ScriptBoardGameDice(dice);
        return fmt::format("the next {} roll(s) are set", dice.size());
    }
    if (command == "mission") {
        std::istringstream values{rest};
        std::string orderText, countText, extra;
        values >> orderText >> countText >> extra;
        const auto order = Number(orderText);
        const auto count = Number(countText);
        if (!order || *order < 1 || *order > 3 || !count || *count < 0 || *count > 1000 || !extra.empty())
            return "mission takes a challenge from 1 to 3 and a count from 0 to 1000, e.g. mission 1 3";
        return toEach([&](std::int64_t id) {
            _server.SetMissionProgress(id, static_cast<int>(*order), static_cast<int>(*count));
        });
    }
    if (command == "quest") {
        const auto points = Number(rest);
        if (!points || *points < 0 || *points > 1'000'000)
            return "quest takes points from 0 to 1000000";
        return toEach([&](std::int64_t id) {
            _server.SetQuestPoints(id, *points);
            _server.PushQuest(id);
        });
    }
    if (command == "minigame") {
        if (rest != "lobby" && rest != "ticket")
            return "minigame takes lobby or ticket";
        _server.SetMiniGamePlan(rest == "lobby" ? 1 : 2);
        return toEach([&](std::int64_t id) { _server.Drop(id); });
    }
    if (command == "deal") {
        engine::Json tiles = engine::Json::Array();
        std::istringstream ids{rest};
        for (std::string id; ids >> id;)
            tiles.Add(id);
        _server.GiveFixedDeal(tiles);
        return tiles.Items().empty() ? std::string("deals are shuffled")
                                     : fmt::format("deals start with {} fixed tile(s)", tiles.Items().size());
    }
    if (command == "clear") {
        _server.ClearFaults();
        return "faults cleared";
    }
    if (command == "expire") {
        if (rest.empty())
            return "expire needs a bonus code";
        _server.ExpireBonusCode(rest);
        return "bonus code " + rest + " expired";
    }
    if (command == "purchases") {
        if (rest != "refuse" && rest != "allow")
            return "purchases takes refuse or allow";
        return toEach([&](std::int64_t id) {
            if (Account* account = _server.FindAccount(id))
                account->status = rest == "refuse" ? Account::Status::PurchasesBanned : Account::Status::Ok;
        });
    }
    if (command == "help")
        return std::string(Help());
    if (command == "accounts") {
        std::string text;
        for (const auto id : accounts)
            text += (text.empty() ? "" : " ") + std::to_string(id);
        return text.empty() ? "none" : text;
    }
    return std::string("unknown command\n") + std::string(Help());
}

} // namespace sandbox
