/*
 * Runs the lines typed at the sandbox's console and returns the text to print. Run splits a line
 * into a command word and the rest, then looks for the word first in the table of built-in
 * commands and then among those of the service hooks. A handler gets what it needs through the
 * Line: the server, the remaining text and the accounts connected when the line was run. Commands
 * aimed at players go through ToEach with an account id, while others, such as faults, locks and
 * deals, change the server as a whole. Bad arguments come back as a text that says what was
 * expected.
 */
#include "sandbox/Console.h"

#include <charconv>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "sandbox/Sandbox.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/economy/Progression.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

// The whole text has to be one number that fits a long: "12" and "-3" pass, while "12x", "+5", "
// 5" and an empty text give none. Comparing the end pointer is what rejects "12x", since
// from_chars by itself would stop after the 12 and report success.
std::optional<long> ConsoleLine::Number(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

namespace {

// Lets the handlers below call the parser by its short name.
constexpr auto* Number = &ConsoleLine::Number;

/// The words of a line as numbers, or none when one is not a number.
std::optional<std::vector<long>> Numbers(const std::string& text) {
    // A blank text gives an empty list rather than none, so callers check the count as well: "3 4"
    // gives two numbers, "3 x" gives none.
    std::istringstream values{text};
    std::vector<long> numbers;
    for (std::string word; values >> word;) {
        const auto number = Number(word);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace

// Written by hand apart from the table of commands, so a command added there appears in the help
// once a line is added here too.
std::string_view Console::OwnHelp() {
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
           "deal ID ...          later deals hand out these tiles first, in order (the first seat's seven, then the\n"
           "                     other's); deal alone shuffles again\n";
}

namespace {

using Handler = std::string (*)(Console::Line& line);

/// The console's commands: each takes the line and returns what to print.
const std::vector<std::pair<std::string_view, Handler>>& Commands() {
    // Built at the first call and kept. The lambdas capture nothing, which is what lets them
    // convert to plain Handler pointers; whatever a command needs has to come in through the line.
    static const std::vector<std::pair<std::string_view, Handler>> commands{
        {"push",
         [](Console::Line& line) -> std::string {
             // Decoding comes before the first send, so a text that is not a message reaches
             // nobody, and the exception ends as a reply instead of leaving Run.
             try {
                 const Message message = Decode(line.rest);
                 return line.ToEach([&](std::int64_t id) { line.server.Push(id, message); });
             } catch (const std::exception& error) {
                 return fmt::format("not a message: {}", error.what());
             }
         }},
        {"frames",
         [](Console::Line& line) -> std::string {
             std::string bytes;
             std::size_t start = 0;
             while (true) {
                 // "A|B||C" makes four frames, the third of them empty. The piece after the last
                 // bar counts too, so "A|" makes two frames and an empty rest makes one empty
                 // frame.
                 const auto bar = line.rest.find('|', start);
                 bytes +=
                     Frame(std::string_view(line.rest).substr(start, bar == std::string::npos ? bar : bar - start));
                 if (bar == std::string::npos)
                     break;
                 start = bar + 1;
             }
             // The frames were joined beforehand so that each account gets them in a single call.
             return line.ToEach([&](std::int64_t id) { line.server.PushBytes(id, bytes); });
         }},
        {"drop",
         [](Console::Line& line) -> std::string {
             return line.ToEach([&](std::int64_t id) { line.server.Drop(id); });
         }},
        {"l7",
         [](Console::Line& line) -> std::string {
             const auto reason = Number(line.rest);
             if (!reason)
                 return "l7 needs a reason";
             return line.ToEach([&](std::int64_t id) { line.server.Disconnect(id, static_cast<int>(*reason)); });
         }},
        {"ban",
         [](Console::Line& line) -> std::string { return line.ToEach([&](std::int64_t id) { line.server.Ban(id); }); }},
        {"bancountry",
         [](Console::Line& line) -> std::string {
             return line.ToEach([&](std::int64_t id) { line.server.BanCountry(id); });
         }},
        {"update",
         [](Console::Line& line) -> std::string {
             const auto numbers = Numbers(line.rest);
             if (!numbers)
                 return "update takes numbers";
             if (numbers->size() != 2)
                 return "update takes 2 numbers";
             return line.ToEach([&](std::int64_t id) {
                 // The second number is a flag: "update 5 1" forces version 5, "update 5 0" does
                 // not, and any number but 0 counts as yes.
                 line.server.ForceUpdate(id, static_cast<int>((*numbers)[0]), (*numbers)[1] != 0);
             });
         }},
        {"lock",
         [](Console::Line& line) -> std::string {
             const auto numbers = Numbers(line.rest);
             if (!numbers)
                 return "lock takes numbers";
             if (numbers->size() != 4)
                 return "lock takes 4 numbers";
             // The numbers are taken in the order of the help: table, mode, waiting, threshold.
             // The lock belongs to the server, so it is set once, whoever is connected.
             const auto& n = *numbers;
             line.server.SetTableLock(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                                      static_cast<int>(n[3]));
             return "lock changed";
         }},
        {"fault",
         [](Console::Line& line) -> std::string {
             std::istringstream values{line.rest};
             std::vector<std::string> words;
             for (std::string word; values >> word;)
                 words.push_back(word);
             // The words go over unchecked, "* delay 500ms 3" as four of them; ParseFault either
             // makes a rule of them or supplies the text to print.
             const auto rule = ParseFault(words);
             if (!rule)
                 return rule.error();
             line.server.SetFault(rule->key, rule->fault);
             return "fault set on " + rule->key;
         }},
        {"level",
         [](Console::Line& line) -> std::string {
             const auto level = Number(line.rest);
             // The range is checked on the long, before the cast to int could cut it short.
             if (!level || *level < 1 || *level > progression::MaxLevel)
                 return fmt::format("level takes a level from 1 to {}", progression::MaxLevel);
             return line.ToEach([&](std::int64_t id) { line.server.PushLevelUp(id, static_cast<int>(*level)); });
         }},
        {"goods",
         [](Console::Line& line) -> std::string {
             std::istringstream values{line.rest};
             std::string type, amount, extra;
             // The third word is read just to notice it: "goods G 500 x" is refused. A missing
             // quantity stays empty, which Number rejects.
             values >> type >> amount >> extra;
             const auto quantity = Number(amount);
             if (type.empty() || !quantity || *quantity <= 0 || !extra.empty())
                 return "goods takes a type and a quantity above 0, e.g. goods G 500";
             return line.ToEach([&](std::int64_t id) {
                 // The grant goes before the drop, so that the login that follows finds the goods
                 // already there.
                 line.server.GrantGoods(id, type, *quantity);
                 line.server.Drop(id);
             });
         }},
        {"deal",
         [](Console::Line& line) -> std::string {
             // The ids stay text and are not checked here. With none given, the empty list still
             // goes to the server, which is how deal alone returns to shuffling.
             engine::Json tiles = engine::Json::Array();
             std::istringstream ids{line.rest};
             for (std::string id; ids >> id;)
                 tiles.Add(id);
             line.server.GiveFixedDeal(tiles);
             return tiles.Items().empty() ? std::string("deals are shuffled")
                                          : fmt::format("deals start with {} fixed tile(s)", tiles.Items().size());
         }},
        {"clear",
         [](Console::Line& line) -> std::string {
             line.server.ClearFaults();
             return "faults cleared";
         }},
        {"expire",
         [](Console::Line& line) -> std::string {
             if (line.rest.empty())
                 return "expire needs a bonus code";
             // The rest of the line is the code as it stands, including spaces inside it or after
             // it.
             line.server.ExpireBonusCode(line.rest);
             return "bonus code " + line.rest + " expired";
         }},
        {"purchases",
         [](Console::Line& line) -> std::string {
             if (line.rest != "refuse" && line.rest != "allow")
                 return "purchases takes refuse or allow";
             return line.ToEach([&](std::int64_t id) {
                 // An id for which no account is found is passed over. Just the stored status
                 // changes and nothing is sent, hence the wait for the next login that the help
                 // mentions.
                 if (Account* account = line.server.FindAccount(id))
                     account->status = line.rest == "refuse" ? Account::Status::PurchasesBanned : Account::Status::Ok;
             });
         }},
        {"help", [](Console::Line& line) -> std::string { return Console(line.server).Help(); }},
        {"accounts",
         [](Console::Line& line) -> std::string {
             std::string text;
             for (const auto id : line.accounts)
                 text += (text.empty() ? "" : " ") + std::to_string(id);
             return text.empty() ? "none" : text;
         }},
    };
    return commands;
}

} // namespace

std::string Console::Run(std::string_view text) {
    std::istringstream words{std::string(text)};
    std::string command;
    // A blank line prints nothing, not even the unknown-command text.
    if (!(words >> command))
        return {};
    Line line{_server, command, {}, _server.ConnectedAccounts()};
    // Skips the spaces after the command but keeps those further on, since texts for push and
    // frames may contain them. Without arguments the rest stays empty, which handlers test for.
    std::getline(words >> std::ws, line.rest);
    // The built-in commands come first, so a service command with the same name would not be
    // reached.
    for (const auto& [name, handler] : Commands())
        if (name == command)
            return handler(line);
    for (const auto& service : _server.Hooks().Commands())
        if (service.name == command)
            return service.run(line);
    return "unknown command\n" + Help();
}

// The services' texts are appended as they come, with nothing put in between, so each has to bring
// its own line ends.
std::string Console::Help() const {
    std::string help(OwnHelp());
    for (const auto& service : _server.Hooks().Commands())
        help += service.help;
    return help;
}

} // namespace sandbox
